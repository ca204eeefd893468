// A headless engine for tests: the app's components (plus any a test registers), scenes
// given as text, and every trace entry kept.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/headless_backend.h"
#include "engine/registry.h"
#include "engine/trace.h"

namespace cs::testing {

class MemorySink : public TraceSink {
 public:
  void Write(const TraceEntry& entry) override { entries.push_back(entry); }
  std::vector<TraceEntry> entries;
};

class TestApp {
 public:
  // `extra` registers test-only component types beside the app's.
  explicit TestApp(const std::function<void(Registry&)>& extra = {});

  Engine& engine() { return *engine_; }
  HeadlessBackend& backend() { return backend_; }

  // Adds a scene given as JSON text and loads it (it is built on the next frame).
  void LoadScene(const std::string& name, const std::string& json);
  // Loads one of the app's own scenes from scenes/.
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
