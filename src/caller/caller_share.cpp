/*
 * Turns the stored caller into a link and hands it to the share service. share() fills `card_` and
 * either sends at once or first asks the storage for a smaller photo; the answer arrives at the
 * handler set up in Start, which puts it in the card and calls Send. `shrinking_` marks the wait
 * in between.
 */
#include "caller/caller_share.h"

#include "caller/profile_store.h"
#include "platform/services.h"
#include "platform/storage_service.h"

namespace cs {

void CallerShare::Register(TypeBuilder<CallerShare>& type) {
  type.Field("nameField", &CallerShare::nameField)
      .Field("status", &CallerShare::status)
      .Operation("share", &CallerShare::share);
}

void CallerShare::Start() {
  Subscribe(engine().service<StorageService>().pictureShrunk, "storage.pictureShrunk",
            [this](const std::string& key, const std::string& jpeg) {
              // Answers for other pictures are ignored; only the one share() is waiting for may
              // complete the card.
              if (key != shrinking_) return;
              // Ends the wait, so that the next press of share() starts anew.
              shrinking_.clear();
              card_.picture = jpeg;
              if (jpeg.empty()) {
                status->text =
                    "The photo cannot be made small enough for a link: the link "
                    "shows the caller with an avatar.";
                engine().LogInfo("Share this caller: " + status->text);
              }
              Send();
            });
}

void CallerShare::share() {
  // The field as typed: the set-up may not have read it yet.
  if (std::optional<std::string> problem = NameProblem(nameField->value)) {
    status->text = *problem;
    return;
  }
  if (!shrinking_.empty()) return;  // the link on its way is this one
  const CallerProfile profile = LoadProfile(engine());
  card_ = SharedCallerOf(profile);
  if (profile.usesPhoto()) {
    if (const std::size_t room = PictureRoom(card_); room > 0) {
      // Set before the request, so that the handler knows the key however soon the answer comes.
      shrinking_ = profile.photo.key;
      engine().service<StorageService>().ShrinkPicture(shrinking_, room);
      return;
    }
  }
  Send();
}

void CallerShare::Send() {
  const std::string link = CallerLink(card_);
  if (link.empty()) {
    status->text = "This caller's words are too long to share as a link: shorten the script.";
    engine().LogInfo("Share this caller: " + status->text);
    return;
  }
  engine().service<ShareService>().ShareLink(card_.profile.name + " — a caller for CallStage",
                                             link);
}

}  // namespace cs
