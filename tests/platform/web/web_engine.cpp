/*
 * Builds an engine over a freshly reset fake page and provides the helpers with which tests load
 * scenes, find objects and run single frames.
 */
#include "platform/web/web_engine.h"

#include <cctype>
#include <stdexcept>

namespace cs::testing {

WebEngine::WebEngine() {
  // Done before the engine is built, so page calls from its construction stay in the log.
  ResetPage();
  engine_ = std::make_unique<Engine>(registry_, backend_, sink_);
}

void WebEngine::LoadScene(const std::string& json) {
  engine_->AddSceneText("test", json);
  engine_->LoadScene("test");
}

GameObject& WebEngine::Object(const std::string& path) {
  GameObject* object = engine_->FindPath(path);
  if (object == nullptr) throw std::runtime_error("no object at " + path);
  return *object;
}

std::vector<std::string> WebEngine::Frame() {
  Page().Take();
  engine_->Frame(0.02f);
  return Page().Take();
}

std::string TestName(std::string what) {
  for (char& c : what) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return what;
}

}  // namespace cs::testing
