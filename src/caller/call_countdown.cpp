#include "caller/call_countdown.h"

#include <cmath>
#include <cstdio>

#include "caller/caller_card.h"
#include "platform/device_service.h"

namespace cs {

void CallCountdown::Register(TypeBuilder<CallCountdown>& type) {
  type.Field("caller", &CallCountdown::caller)
      .Field("incoming", &CallCountdown::incoming)
      .Field("waiting", &CallCountdown::waiting)
      .Field("countdown", &CallCountdown::countdown)
      .Operation("cancel", &CallCountdown::cancel)
      .Method("Ring", &CallCountdown::Ring);
}

std::string CountdownText(int seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "Calling in %d:%02d", seconds / 60, seconds % 60);
  return buffer;
}

void CallCountdown::Awake() {
  engine().service<DeviceService>().KeepScreenOn();
  // The registry builds only CallerCards under that type name.
  auto* card = static_cast<CallerCard*>(caller->FindComponent("CallerCard"));
  if (card == nullptr) {
    engine().LogError("CallCountdown: '" + caller.Object().Path() + "' carries no CallerCard");
    return;
  }
  const int seconds = kDelays[card->profile().delay].seconds;
  if (seconds <= 0) return;
  // Before the ringing screen's own creation hooks: it does not ring yet.
  engine().SetActive(*incoming, false);
  engine().SetActive(*waiting, true);
  ringAt_ = engine().time() + seconds;
  Invoke("Ring", static_cast<float>(seconds));
  Update();
}

void CallCountdown::Update() {
  if (ringAt_ < 0) return;
  const int left = static_cast<int>(std::ceil(ringAt_ - engine().time()));
  if (left == shown_ || left < 0) return;
  shown_ = left;
  countdown->text = CountdownText(left);
}

void CallCountdown::Ring() {
  ringAt_ = -1;
  engine().SetActive(*waiting, false);
  engine().SetActive(*incoming, true);
}

void CallCountdown::cancel() {
  if (ringAt_ < 0) return;
  ringAt_ = -1;
  CancelInvoke("Ring");
}

}  // namespace cs
