#include "caller/caller_setup.h"

#include "caller/caller_picture.h"
#include "caller/profile_store.h"
#include "platform/device_service.h"
#include "platform/media_limits.h"
#include "platform/storage_service.h"

namespace cs {

void CallerSetup::Register(TypeBuilder<CallerSetup>& type) {
  type.Field("nameField", &CallerSetup::nameField)
      .Field("picture", &CallerSetup::picture)
      .Field("photo", &CallerSetup::photo)
      .Field("video", &CallerSetup::video)
      .Field("ringtone", &CallerSetup::ringtone)
      .Field("message", &CallerSetup::message)
      .Field("reply", &CallerSetup::reply)
      .Field("delay", &CallerSetup::delay)
      .Field("status", &CallerSetup::status)
      .Field("previewName", &CallerSetup::previewName)
      .Field("previewPicture", &CallerSetup::previewPicture)
      .Operation("removeVideo", &CallerSetup::removeVideo);
}

void CallerSetup::Start() {
  // A refused write keeps the stored caller: the form shows it again, so that entering the
  // change anew (once there is room) is a change that is saved.
  Subscribe(engine().service<StorageService>().failed, "storage.failed",
            [this](const std::string&, const std::string& why) {
              callers_ = LoadCallers(engine());
              Show();
              Tell(why);
            });
  Subscribe(engine().service<StorageService>().unplayable, "storage.unplayable",
            [this](const std::string& key) {
              if (key != profile().video.key) return;
              videoPlays_ = false;
              ShowPicture();
              Tell(media::kVideoUnplayable);
            });
  callers_ = LoadCallers(engine());
  photoPicks_ = photo->picks;
  videoPicks_ = video->picks;
  Show();
}

void CallerSetup::Tell(std::string_view line) {
  status->text = std::string(line);
}

void CallerSetup::ShowPicture() {
  ShowCallerPicture(*previewPicture, profile(), videoPlays_);
}

void CallerSetup::Show() {
  nameField->value = profile().name;
  picture->selected = profile().usesPhoto() ? static_cast<int>(CallerProfile::kAvatarCount)
                                            : std::min(profile().avatar, int(kAvatars.size()) - 1);
  ringtone->selected = profile().ringtone;
  message->value = profile().message;
  reply->value = profile().reply;
  delay->selected = profile().delay;
  previewName->text = profile().name;
  ShowPicture();
}

void CallerSetup::TakeValidText(TextField& field) {
  std::string valid = ValidText(field.value);
  if (valid == field.value) return;
  field.value = std::move(valid);
  note_ = "Saved. Some characters were not text and show as \uFFFD.";
}

void CallerSetup::ReadControls(CallerProfile& next) {
  for (TextField* field : {&*nameField, &*message, &*reply}) TakeValidText(*field);
  if (nameField->value != next.name) {
    if (auto problem = NameProblem(nameField->value)) {
      Tell(*problem);
    } else {
      next.name = nameField->value;
    }
  }
  if (photo->picks != photoPicks_) {
    photoPicks_ = photo->picks;
    if (!photo->picked.error.empty()) {
      Tell(photo->picked.error);
    } else {
      next.photo = {photo->picked.media, photo->picked.width, photo->picked.height};
      next.avatar = static_cast<int>(CallerProfile::kAvatarCount);
      picture->selected = next.avatar;
    }
  } else if (picture->selected != next.avatar) {
    if (picture->selected == static_cast<int>(CallerProfile::kAvatarCount) &&
        next.photo.key.empty()) {
      Tell("Pick a photo first.");
      picture->selected = next.avatar;
    } else {
      next.avatar = picture->selected;
    }
  }
  if (video->picks != videoPicks_) {
    videoPicks_ = video->picks;
    if (!video->picked.error.empty()) {
      Tell(video->picked.error);
    } else {
      next.video = {video->picked.media, video->picked.width, video->picked.height};
      videoPlays_ = true;
    }
  }
  next.ringtone = ringtone->selected;
  next.delay = delay->selected;
  for (auto [field, text] : {std::pair{&message, &next.message}, std::pair{&reply, &next.reply}}) {
    if (CharacterCount((*field)->value) <= CallerProfile::kMaxText) *text = (*field)->value;
  }
}

void CallerSetup::Save() {
  Tell(note_.empty() ? "Saved" : note_);  // a refusal, reported during the write, takes its place
  note_.clear();
  SaveCallers(engine(), callers_);
}

void CallerSetup::Update() {
  CallerProfile next = profile();
  note_.clear();
  ReadControls(next);
  if (next == profile()) return;
  const bool firstDelay = !askedToNotify_ && next.delay != profile().delay && next.delay != 0;
  profile() = std::move(next);
  Tell(note_.empty() ? "Saved" : note_);  // a refusal, reported during the write, takes its place
  if (firstDelay) {
    askedToNotify_ = true;
    Tell(kNotifyReason);
    engine().service<DeviceService>().AskToNotify();
  }
  SaveCallers(engine(), callers_);
  previewName->text = profile().name;
  ShowPicture();
}

void CallerSetup::removeVideo() {
  if (profile().video.key.empty()) return;
  profile().video = {};
  Save();
  ShowPicture();
}

}  // namespace cs
