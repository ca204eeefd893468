/*
 * Joins a registry, the headless backend and a recording sink into one engine and drives it for
 * tests. The types are registered before the engine is built on them. Loading only asks for a
 * scene, so a test runs a frame before Object can find what is in it. Texts, Lines and Count read
 * the entries the sink has gathered since it was last cleared.
 */
#include "support/test_engine.h"

#include <algorithm>

namespace cs::testing {

TestEngine::TestEngine(const std::function<void(Registry&)>& types)
    : backend_(CALLSTAGE_ASSET_DIR) {
  if (types) types(registry_);
  engine_ = std::make_unique<Engine>(registry_, backend_, sink_);
  engine_->SetSceneDirectory(std::string(CALLSTAGE_SOURCE_DIR) + "/scenes");
}

void TestEngine::LoadScene(const std::string& name, const std::string& json) {
  engine_->AddSceneText(name, json);
  engine_->LoadScene(name);
}

void TestEngine::LoadAppScene(const std::string& name) {
  engine_->LoadScene(name);
}

void TestEngine::Frames(int count, float deltaTime) {
  for (int i = 0; i < count; ++i) engine_->Frame(deltaTime);
}

GameObject& TestEngine::Object(const std::string& path) {
  GameObject* object = engine_->FindPath(path);
  // Throwing ends the test with the path in its message, where a null reference would be undefined
  // behaviour.
  if (object == nullptr) throw std::runtime_error("no object at " + path);
  return *object;
}

std::vector<std::string> TestEngine::Texts(TraceKind kind) const {
  std::vector<std::string> texts;
  for (const TraceEntry& e : sink_.entries) {
    if (e.kind == kind) texts.push_back(e.text);
  }
  return texts;
}

std::vector<std::string> TestEngine::Lines() const {
  std::vector<std::string> lines;
  for (const TraceEntry& e : sink_.entries) {
    lines.push_back(std::string(TraceKindName(e.kind)) + " " + e.text);
  }
  return lines;
}

std::size_t TestEngine::Count(TraceKind kind, const std::string& text) const {
  return static_cast<std::size_t>(
      std::count_if(sink_.entries.begin(), sink_.entries.end(),
                    [&](const TraceEntry& e) { return e.kind == kind && e.text == text; }));
}

}  // namespace cs::testing
