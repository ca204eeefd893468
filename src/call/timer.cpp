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
  // From 0 to 2^53 the whole seconds' integer minutes and seconds are exactly
  // floor(seconds / 60) and floor(fmod(seconds, 60)) (the division cannot round up to the next
  // whole minute there), so they are counted in integers, without the library calls.
  if (seconds >= 0 && seconds < 0x1p53) {
    const auto whole = static_cast<std::uint64_t>(seconds);
    const auto second = static_cast<char>(whole % 60);
    char digits[24];
    char* end = digits;
    if (whole < 600) *end++ = '0';  // a single digit of minutes
    end = std::to_chars(end, std::end(digits), whole / 60).ptr;
    *end++ = ':';
    *end++ = static_cast<char>('0' + second / 10);
    *end++ = static_cast<char>('0' + second % 10);
    text.append(digits, end);
    return;
  }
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
