/*
 * Records what the engine calls on a component, so that tests can compare whole sequences. Hooks,
 * methods and routines go through Record into one static log shared by all probes, and Register
 * gives the names by which scenes and by-name calls reach them.
 */
#include "probe.h"

namespace cs::testing {

std::vector<std::string> Probe::Except(std::string_view what) {
  std::vector<std::string> kept;
  for (const std::string& entry : Log()) {
    // WHAT starts after the first dot, so "2:A.Update" gives "Update". An object name with a dot
    // in it would be cut too early.
    const std::string_view rest = std::string_view(entry).substr(entry.find('.') + 1);
    if (rest != what) kept.push_back(entry);
  }
  return kept;
}

void Probe::Register(TypeBuilder<Probe>& type) {
  type.Field("target", &Probe::target)
      .Field("label", &Probe::label)
      .Field("tag", &Probe::tag)
      .Field("number", &Probe::number)
      .Field("count", &Probe::count)
      .Field("touch", &Probe::touch)
      .Field("scale", &Probe::scale)
      .Field("tint", &Probe::tint)
      .Field("clip", &Probe::clip)
      .Operation("Ping", &Probe::Ping)
      .Operation("Say", &Probe::Say)
      .Method("Reveal", &Probe::Reveal)
      .Method("Touch", &Probe::Touch)
      .Method("Again", &Probe::Again)
      .RoutineMethod("Count", &Probe::Count)
      .RoutineMethod("Wait", &Probe::Wait)
      .RoutineMethod("TouchLater", &Probe::TouchLater);
}

void Probe::Awake() {
  Record("Awake");
  Subscribe(engine().service<AdMediationSdk>().OnInterstitialLoadedEvent, "OnInterstitialLoaded",
            [this](const std::string& unit) {
              Record("Loaded(" + unit + ")");
              if (touch) Record("target " + target->name());
            });
}

void Probe::Update() {
  Record("Update");
  // With `touch` set and `target` unset this raises, after "Update" is already in the log.
  if (touch) Record("target " + target->name());
  if (onUpdate) onUpdate(*this);
}

void Probe::Record(const std::string& what) {
  Log().push_back(std::to_string(engine().frameCount()) + ":" + gameObject().name() + "." + what);
}

Routine Probe::Count() {
  Record("Count 1");
  co_await NextFrame{};
  Record("Count 2");
  co_await NextFrame{};
  Record("Count 3");
}

Routine Probe::Wait(float seconds) {
  Record("Wait begin");
  co_await WaitSeconds{seconds};
  Record("Wait end");
}

Routine Probe::TouchLater() {
  Record("TouchLater begin");
  // The wait puts the read of `target` in a later frame, so its error arises on a resume and not
  // inside the start call.
  co_await NextFrame{};
  Record("TouchLater " + target->name());
}

}  // namespace cs::testing
