// An engine on the headless backend for tests: the component types a test registers, scenes
// given as text, and every trace entry kept. It needs the engine and the headless backend
// only; TestApp (test_app.h) adds the app's components and configuration.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/trace.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "platform/headless/headless_backend.h"

namespace cs::testing {

class MemorySink : public TraceSink {
 public:
  void Write(const TraceEntry& entry) override { entries.push_back(entry); }
  std::vector<TraceEntry> entries;
};

class TestEngine {
 public:
  // `types` registers the component types the test's scenes use.
  explicit TestEngine(const std::function<void(Registry&)>& types = {});
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  Engine& engine() { return *engine_; }
  HeadlessBackend& backend() { return backend_; }

  // Adds a scene given as JSON text and loads it (it is built on the next frame).
  void LoadScene(const std::string& name, const std::string& json);
  // Loads a scene file from the app's scenes/ folder.
  void LoadAppScene(const std::string& name);
  void Frames(int count, float deltaTime = 1.0f / 60.0f);
  GameObject& Object(const std::string& path);
  template <class C>
  C& ComponentAt(const std::string& path, const std::string& type) {
    Component* component = Object(path).FindComponent(type);
    if (component == nullptr) throw std::runtime_error("no " + type + " on " + path);
    return static_cast<C&>(*component);
  }

  // Trace texts of one kind, in order; and all entries.
  std::vector<std::string> Texts(TraceKind kind) const;
  const std::vector<TraceEntry>& entries() const { return sink_.entries; }
  // "KIND TEXT" for every entry, without times.
  std::vector<std::string> Lines() const;
  void ClearTrace() { sink_.entries.clear(); }
  std::size_t Count(TraceKind kind, const std::string& text) const;

 private:
  Registry registry_;
  HeadlessBackend backend_;
  MemorySink sink_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace cs::testing
