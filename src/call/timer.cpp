#include "call/timer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/game_object.h"

namespace cs {

namespace {

// The number format "00" of a whole number: at least two digits, a minus sign before them.
void AppendTwoDigits(double whole, std::string& text) {
  if (whole < 0) text += '-';
  const double magnitude = std::fabs(whole);
  char digits[320];
  // Whole numbers a 64-bit integer holds are written as one; larger ones (only from an absurd
  // starting value) by printf, exactly as well.
  const char* end =
      magnitude < 1e19
          ? std::to_chars(digits, std::end(digits), static_cast<std::uint64_t>(magnitude)).ptr
          : digits + std::snprintf(digits, sizeof digits, "%.0f", magnitude);
  if (end - digits < 2) text += '0';
  text.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

void Timer::Register(TypeBuilder<Timer>& type) {
  type.Field("timer", &Timer::timer).Field("CallAnsweredPanel", &Timer::CallAnsweredPanel);
}

void FormatCallDuration(double seconds, std::string& text) {
  text.clear();
  AppendTwoDigits(std::floor(seconds / 60.0), text);
  text += ':';
  AppendTwoDigits(std::floor(std::fmod(seconds, 60.0)), text);
}

std::string FormatCallDuration(double seconds) {
  std::string text;
  FormatCallDuration(seconds, text);
  return text;
}

void Timer::Update() {
  if (!CallAnsweredPanel->activeSelf()) return;
  if (timer != static_cast<float>(elapsed_)) elapsed_ = timer;
  elapsed_ += DeltaTime();
  timer = static_cast<float>(elapsed_);
  FormatCallDuration(elapsed_, shown_);
  engine().LogInfo(shown_);
  Text* text = gameObject().Get<Text>();
  if (text == nullptr) {
    throw MissingReferenceError("'" + gameObject().Path() + "' has no text control");
  }
  text->text = shown_;
}

}  // namespace cs
