/*
 * Takes the device's link once at the start and again at each opening, and passes it to Follow,
 * which offers a shared caller or starts a call. Refusals of both kinds end in Refuse.
 */
#include "caller/quick_start.h"

#include "caller/call_start.h"
#include "caller/caller_link.h"
#include "caller/caller_offer.h"
#include "caller/guest_caller.h"
#include "caller/profile_store.h"
#include "caller/quick_start_link.h"
#include "platform/device_service.h"

namespace cs {

void QuickStart::Register(TypeBuilder<QuickStart>& type) {
  type.Field("notice", &QuickStart::notice).Field("message", &QuickStart::message);
}

// The guest is dropped before a link is followed; still held, they would ring in place of the
// caller the link names.
void QuickStart::Start() {
  // A caller a link brought rings only until the menu shows again.
  DropGuestCaller(engine());
  DeviceService& device = engine().service<DeviceService>();
  Subscribe(device.linkOpened, "linkOpened",
            [this] { Follow(engine().service<DeviceService>().TakeLink()); });
  Follow(device.TakeLink());
}

void QuickStart::Follow(const std::string& link) {
  if (link.empty()) return;
  if (IsCallerLink(link)) {
    if (std::optional<std::string> problem = OfferSharedCaller(engine(), link)) Refuse(*problem);
    return;
  }
  std::string problem;
  std::optional<QuickStartLink> call = ParseQuickStartLink(link, problem);
  // UseCaller runs only for a named caller and writes the list before StartCall; an unknown id
  // clears `call` to join the refusal below.
  if (call && !call->caller.empty() && !UseCaller(engine(), call->caller)) {
    problem = "This link names a caller who is not on this phone: nothing was started.";
    call.reset();
  }
  if (!call) {
    Refuse(problem);
    return;
  }
  if (notice->activeSelf()) engine().SetActive(*notice, false);
  StartCall(engine(), call->seconds);
}

void QuickStart::Refuse(const std::string& problem) {
  engine().LogWarning(problem);
  message->text = problem;
  engine().SetActive(*notice, true);
}

}  // namespace cs
