/*
 * Swaps the waiting screen and the black standby: enter shows the standby, and a double tap or
 * Back returns through Leave.
 */
#include "caller/standby.h"

#include "platform/device_service.h"

namespace cs {

void Standby::Register(TypeBuilder<Standby>& type) {
  type.Field("screen", &Standby::screen)
      .Field("waiting", &Standby::waiting)
      .Operation("enter", &Standby::enter)
      .Operation("tap", &Standby::tap);
}

void Standby::Start() {
  engine().service<DeviceService>().CaptureBack();
  Subscribe(engine().service<DeviceService>().back, "back", [this] {
    if (screen->activeInHierarchy()) Leave();
  });
}

void Standby::enter() {
  if (!waiting->activeSelf()) return;
  // Forgets a tap from an earlier standby, which could otherwise pair with the first tap of this
  // one.
  lastTap_ = -1;
  engine().SetActive(*waiting, false);
  engine().SetActive(*screen, true);
}

void Standby::tap() {
  const double now = engine().time();
  if (lastTap_ >= 0 && now - lastTap_ <= kDoubleTapSeconds) {
    Leave();
    return;
  }
  // A tap that comes too late starts a new pair: after taps at 10.0 and 11.0, one at 11.5 leaves.
  lastTap_ = now;
}

void Standby::Leave() {
  engine().SetActive(*screen, false);
  engine().SetActive(*waiting, true);
}

}  // namespace cs
