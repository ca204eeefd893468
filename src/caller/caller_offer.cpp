/*
 * Shows the caller a link brought and lets the user ring with them, save them or leave.
 * OfferSharedCaller reads the link, holds the caller as the guest and loads the scene, where Awake
 * takes its own copy into guest_. That copy lets a refused save put the guest back, whether the
 * refusal comes during the write or later.
 */
#include "caller/caller_offer.h"

#include "caller/call_start.h"
#include "caller/caller_link.h"
#include "caller/caller_picture.h"
#include "caller/guest_caller.h"
#include "caller/profile_store.h"
#include "platform/storage_service.h"

namespace cs {

void CallerOffer::Register(TypeBuilder<CallerOffer>& type) {
  type.Field("name", &CallerOffer::name)
      .Field("picture", &CallerOffer::picture)
      .Field("callType", &CallerOffer::callType)
      .Field("saveButton", &CallerOffer::saveButton)
      .Field("status", &CallerOffer::status)
      .Operation("ring", &CallerOffer::ring)
      .Operation("save", &CallerOffer::save)
      .Operation("notNow", &CallerOffer::notNow);
}

void CallerOffer::Awake() {
  std::optional<CallerProfile> guest = GuestCaller(engine());
  if (!guest) {
    engine().LogWarning("No shared caller to show: the menu shows instead");
    engine().LoadScene("menu");
    return;
  }
  guest_ = std::move(*guest);
  name->text = guest_.name;
  ShowCallerPicture(*picture, guest_, false);
  callType->text = guest_.call.voice ? "Voice call" : "Video call";
}

void CallerOffer::Start() {
  // A refused write keeps nothing: the caller is still the guest, to ring with or save again.
  Subscribe(engine().service<StorageService>().failed, "storage.failed",
            [this](const std::string& key, const std::string& why) {
              // Refusals of other keys, or with no save begun here, are not this screen's to
              // report.
              if (!saving_ || key != kProfileKey) return;
              saving_ = false;
              HoldGuestCaller(engine(), guest_);
              engine().SetActive(*saveButton, true);
              status->text = why;
            });
}

void CallerOffer::ring() {
  StartCall(engine());
}

void CallerOffer::save() {
  // A successful save drops the guest, so a second press would otherwise add the same caller
  // again.
  if (!GuestCaller(engine())) return;  // saved already
  CallerList callers = LoadCallers(engine());
  if (!callers.Add(guest_)) {
    status->text =
        "You keep 20 callers, the most there can be: delete one in the set-up to "
        "save this caller.";
    engine().LogInfo("Save caller: " + status->text);
    return;
  }
  // The guest is dropped and saving_ set before the write, because a refusal may arrive inside
  // SaveCallers: its handler clears saving_ and holds the guest again, which a later drop would
  // undo.
  DropGuestCaller(engine());
  saving_ = true;
  SaveCallers(engine(), callers);
  // A refusal at once has shown its reason and held the guest again.
  if (!saving_) return;
  engine().SetActive(*saveButton, false);
  status->text = guest_.name + " is saved among your callers.";
}

void CallerOffer::notNow() {
  DropGuestCaller(engine());
  engine().LoadScene("menu");
}

std::optional<std::string> OfferSharedCaller(Engine& engine, std::string_view link) {
  std::string problem;
  std::optional<SharedCaller> shared = ParseCallerLink(link, problem);
  if (!shared) return problem;
  CallerProfile& profile = shared->profile;
  if (!shared->picture.empty()) {
    // The photo is chosen only if the storage gave a key; otherwise the avatar from the card
    // stays.
    profile.photo.key = engine.service<StorageService>().HoldPicture(shared->picture);
    profile.photo.width = shared->pictureWidth;
    profile.photo.height = shared->pictureHeight;
    if (!profile.photo.key.empty()) profile.avatar = static_cast<int>(CallerProfile::kAvatarCount);
  }
  // The guest must be held before the scene loads, since Awake goes back to the menu without one.
  HoldGuestCaller(engine, profile);
  engine.LoadScene(kCallerOfferScene);
  return std::nullopt;
}

}  // namespace cs
