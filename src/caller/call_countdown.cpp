/*
 * Delays an incoming call and shows the time left. Awake works out the delay and Wait starts it:
 * ringAt_ holds the moment to ring and is negative when nothing is pending, which Update, cancel
 * and ringNow test first. Ring is reached through Invoke at the end of the delay or directly from
 * ringNow. Both cancel and ringNow drop the pending Invoke together with the device's
 * notification.
 */
#include "caller/call_countdown.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "caller/caller_card.h"
#include "platform/device_service.h"

namespace cs {

void CallCountdown::Register(TypeBuilder<CallCountdown>& type) {
  type.Field("caller", &CallCountdown::caller)
      .Field("incoming", &CallCountdown::incoming)
      .Field("waiting", &CallCountdown::waiting)
      .Field("standby", &CallCountdown::standby)
      .Field("answered", &CallCountdown::answered)
      .Field("countdown", &CallCountdown::countdown)
      .Operation("cancel", &CallCountdown::cancel)
      .Operation("ringNow", &CallCountdown::ringNow)
      .Operation("ringIn", &CallCountdown::ringIn)
      .Operation("answerOnReload", &CallCountdown::answerOnReload)
      .Method("Ring", &CallCountdown::Ring);
}

std::string CountdownText(int seconds) {
  char buffer[48];
  // 75 gives "Calling in 1:15", and 5 gives "Calling in 0:05".
  std::snprintf(buffer, sizeof buffer, "Calling in %d:%02d", seconds / 60, seconds % 60);
  return buffer;
}

void CallCountdown::Awake() {
  engine().service<DeviceService>().KeepScreenOn();
  if (engine().settings().Text(kAnswerOnLoadSetting) == "1") {
    // Cleared at once, so the request answers this load only.
    engine().settings().Set(kAnswerOnLoadSetting, "");
    // Before the ringing screen's own creation hooks: it never rings.
    engine().SetActive(*incoming, false);
    engine().SetActive(*answered, true);
    return;
  }
  // The registry builds only CallerCards under that type name.
  auto* card = static_cast<CallerCard*>(caller->FindComponent("CallerCard"));
  if (card == nullptr) {
    engine().LogError("CallCountdown: '" + caller.Object().Path() + "' carries no CallerCard");
    return;
  }
  title_ = std::string(IncomingText(card->profile().call)) + " — " + card->profile().name;
  const auto& vibration = BuiltInRingtone(card->profile()).vibration;
  rhythm_.assign(vibration.begin(), vibration.end());
  int seconds = kDelays[card->profile().delay].seconds;
  if (const std::string& ringIn = engine().settings().Text(kRingInSetting); !ringIn.empty()) {
    // Text that does not start with a number leaves seconds at the card's delay, since from_chars
    // changes the value only on success.
    std::from_chars(ringIn.data(), ringIn.data() + ringIn.size(), seconds);
    engine().settings().Set(kRingInSetting, "");
  }
  // Without a delay the ringing screen is left as the scene has it.
  if (seconds <= 0) return;
  // Before the ringing screen's own creation hooks: it does not ring yet.
  engine().SetActive(*incoming, false);
  Wait(seconds);
}

void CallCountdown::Wait(int seconds) {
  engine().SetActive(*waiting, true);
  ringAt_ = engine().time() + seconds;
  // No countdown value is -1, so the Update below writes the text at once, even when it equals the
  // last one shown.
  shown_ = -1;
  Invoke("Ring", static_cast<float>(seconds));
  engine().service<DeviceService>().NotifyIncoming(seconds, title_, rhythm_);
  Update();
}

void CallCountdown::Update() {
  if (ringAt_ < 0) return;
  // Rounded up: 2.8 s left shows 3, and 0 appears only when the time is reached.
  const int left = static_cast<int>(std::ceil(ringAt_ - engine().time()));
  if (left == shown_ || left < 0) return;
  shown_ = left;
  countdown->text = CountdownText(left);
}

void CallCountdown::Ring() {
  ringAt_ = -1;
  engine().SetActive(*waiting, false);
  if (standby->activeSelf()) engine().SetActive(*standby, false);
  engine().SetActive(*incoming, true);
}

void CallCountdown::cancel() {
  if (ringAt_ < 0) return;
  ringAt_ = -1;
  CancelInvoke("Ring");
  engine().service<DeviceService>().CancelIncoming();
}

void CallCountdown::ringNow() {
  if (ringAt_ < 0) return;
  CancelInvoke("Ring");
  engine().service<DeviceService>().CancelIncoming();
  Ring();
}

void CallCountdown::ringIn(const std::string& seconds) {
  int value = 0;
  const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  // The whole text must be a positive number: "5s", an empty text, 0 and a value too large for an
  // int are refused, and a wait already running goes on.
  if (error != std::errc{} || end != seconds.data() + seconds.size() || value <= 0) {
    engine().LogError("CallCountdown.ringIn: '" + seconds + "' is not a whole number of seconds");
    return;
  }
  // Otherwise the earlier Ring would still come at its old time.
  if (ringAt_ >= 0) CancelInvoke("Ring");
  Wait(value);
}

double CallCountdown::secondsToRing() const {
  // An overdue ring reads as 0, so -1 can only mean that none is pending.
  return ringAt_ < 0 ? -1 : std::max(0.0, ringAt_ - engine().time());
}

void CallCountdown::answerOnReload() {
  engine().settings().Set(kAnswerOnLoadSetting, "1");
}

}  // namespace cs
