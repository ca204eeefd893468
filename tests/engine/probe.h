// Test-only components: Probe records its hooks and calls into a shared log; Idle does
// nothing at all.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/controls.h"
#include "engine/registry.h"
#include "engine/routine.h"
#include "support/test_engine.h"

namespace cs::testing {

class Probe : public Component {
 public:
  // Entries read "FRAME:OBJECT.WHAT", e.g. "2:A.Update".
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  // The log without the entries whose WHAT is `what` (e.g. "Update").
  static std::vector<std::string> Except(std::string_view what);

  static void Register(TypeBuilder<Probe>& type);

  void Awake() override;
  void Start() override { Record("Start"); }
  void Update() override;

  // Extra work a test gives the next Updates.
  std::function<void(Probe&)> onUpdate;

  // The protected component services, for tests.
  void Schedule(std::string_view method, float delay) { Invoke(method, delay); }
  void Cancel(std::string_view method) { CancelInvoke(method); }
  void Begin(std::string_view routine) { StartRoutine(routine); }
  template <class A>
  void Begin(std::string_view routine, A argument) {
    StartRoutine(routine, std::move(argument));
  }
  void End(std::string_view routine) { StopRoutine(routine); }

  // Scene fields.
  Ref<GameObject> target;
  Ref<Text> label;
  std::string tag;
  float number = 0;
  std::int32_t count = 0;
  bool touch = false;  // Update and the event handler read `target`
  Vec3 scale;
  Rgba tint;
  std::shared_ptr<AudioClip> clip;

 private:
  void Record(const std::string& what);
  void Ping() { Record("Ping"); }
  void Say(const std::string& text) { Record("Say(" + text + ")"); }
  void Reveal() { Record("Reveal"); }
  void Touch() { Record("Touch " + target->name()); }
  // Schedules itself again with no delay, as a self-rescheduling method does.
  void Again() {
    Record("Again");
    Invoke("Again", 0);
  }
  Routine Count();
  Routine Wait(float seconds);
  Routine TouchLater();
};

class Idle : public Component {
 public:
  static void Register(TypeBuilder<Idle>&) {}
};

inline void RegisterProbes(Registry& registry) {
  registry.Add<Probe>("Probe");
  registry.Add<Idle>("Idle");
}

// A headless app with the probes registered and an empty probe log.
// Expected log or trace texts, in order.
using Lines = std::vector<std::string>;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : app(RegisterProbes) { Probe::Log().clear(); }
  Probe& ProbeAt(const std::string& path) { return app.ComponentAt<Probe>(path, "Probe"); }
  std::vector<std::string> Errors() const { return app.Texts(TraceKind::Error); }

  TestEngine app;
};

}  // namespace cs::testing
