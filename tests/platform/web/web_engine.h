// An engine on the web backend, natively, with the page played by FakePage (fake_page.h):
// scenes given as text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/trace.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "platform/web/fake_page.h"
#include "platform/web/web_backend.h"

namespace cs::testing {

class WebEngine {
 public:
  WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  Engine& engine() { return *engine_; }
  WebBackend& backend() { return backend_; }
  // Where a test adds the component types its scenes use.
  Registry& registry() { return registry_; }
  // Loads a scene given as JSON text; it is built, and drawn, on the next frame.
  void LoadScene(const std::string& json);
  GameObject& Object(const std::string& path);
  // One engine frame of a fiftieth of a second; the page calls it made alone.
  std::vector<std::string> Frame();

 private:
  struct Sink : TraceSink {
    void Write(const TraceEntry& entry) override { entries.push_back(entry); }
    std::vector<TraceEntry> entries;
  };

  Registry registry_;
  WebBackend backend_;
  Sink sink_;
  std::unique_ptr<Engine> engine_;
};

// A case's description as a test name: every character not a letter or digit made '_'.
std::string TestName(std::string what);

}  // namespace cs::testing
