#include "call/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/game_object.h"

namespace cs {

namespace {

// The number format "00": a whole number with at least two digits.
std::string TwoDigits(float whole) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, whole < 0 ? "-%02.0f" : "%02.0f", std::fabs(whole));
  return buffer;
}

}  // namespace

void Timer::Register(TypeBuilder<Timer>& type) {
  type.Field("timer", &Timer::timer).Field("CallAnsweredPanel", &Timer::CallAnsweredPanel);
}

std::string FormatCallDuration(float seconds) {
  const float minutes = std::floor(seconds / 60.0f);
  const float withinMinute = std::floor(std::fmod(seconds, 60.0f));
  return TwoDigits(minutes) + ":" + TwoDigits(withinMinute);
}

void Timer::Update() {
  if (!CallAnsweredPanel->activeSelf()) return;
  timer = timer + DeltaTime();
  engine().LogInfo(FormatCallDuration(timer));
  Text* text = gameObject().Get<Text>();
  if (text == nullptr) {
    throw MissingReferenceError("'" + gameObject().Path() + "' has no text control");
  }
  text->text = FormatCallDuration(timer);
}

}  // namespace cs
