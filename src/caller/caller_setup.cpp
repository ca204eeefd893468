/*
 * Keeps the call set-up form and the stored callers in step. Input events only set bits in
 * `entered_`; Update, or an operation that runs first, has TakeInput turn those bits into changes
 * on a copy of the profile, and Take puts the copy in place and saves it. The operations on the
 * list or the video call TakeInput before they act, so that pending input is taken first.
 * `callers_` is the shared state: profile() is its caller used last, and that is the caller which
 * Show, ShowPicture and ShowCallers display.
 */
#include "caller/caller_setup.h"

#include <tuple>
#include <utility>

#include "caller/caller_picture.h"
#include "caller/caller_presets.h"
#include "caller/profile_store.h"
#include "platform/device_service.h"
#include "platform/media_limits.h"
#include "platform/storage_service.h"

namespace cs {

// Only the references to other objects and the operations are registered; the private state takes
// its defaults from the class and its callers from Start.
void CallerSetup::Register(TypeBuilder<CallerSetup>& type) {
  type.Field("nameField", &CallerSetup::nameField)
      .Field("removeVideoButton", &CallerSetup::removeVideoButton)
      .Field("picture", &CallerSetup::picture)
      .Field("photo", &CallerSetup::photo)
      .Field("video", &CallerSetup::video)
      .Field("ringtone", &CallerSetup::ringtone)
      .Field("ringtoneFile", &CallerSetup::ringtoneFile)
      .Field("message", &CallerSetup::message)
      .Field("reply", &CallerSetup::reply)
      .Field("delay", &CallerSetup::delay)
      .Field("callType", &CallerSetup::callType)
      .Field("status", &CallerSetup::status)
      .Field("previewName", &CallerSetup::previewName)
      .Field("previewPicture", &CallerSetup::previewPicture)
      .Field("previewStatus", &CallerSetup::previewStatus)
      .Field("callers", &CallerSetup::callers)
      .Field("confirmDelete", &CallerSetup::confirmDelete)
      .Field("confirmText", &CallerSetup::confirmText)
      .Operation("removeVideo", &CallerSetup::removeVideo)
      .Operation("addCaller", &CallerSetup::addCaller)
      .Operation("duplicateCaller", &CallerSetup::duplicateCaller)
      .Operation("askDelete", &CallerSetup::askDelete)
      .Operation("deleteCaller", &CallerSetup::deleteCaller);
}

void CallerSetup::Start() {
  // A refused write keeps the stored caller: the form shows it again, so that entering the
  // change anew (once there is room) is a change that is saved.
  Subscribe(engine().service<StorageService>().failed, "storage.failed",
            [this](const std::string&, const std::string& why) {
              // The methods here change `callers_` before they call SaveCallers, so it holds the
              // refused change until it is read back.
              callers_ = LoadCallers(engine());
              Show();
              Tell(why);
            });
  Subscribe(engine().service<StorageService>().unplayable, "storage.unplayable",
            [this](const std::string& key) {
              // A key other than the shown caller's is ignored, since `videoPlays_` speaks only of
              // the video of the caller shown.
              if (key != profile().video.key) return;
              // Kept in memory only: it turns true again when another caller is shown, one is
              // added or deleted, or a new video is picked.
              videoPlays_ = false;
              ShowPicture();
              Tell(media::kVideoUnplayable);
            });
  // Pairs each control's object with its bit. The handler below captures the array by value
  // because this local one ends with Start.
  const std::pair<GameObject*, Entered> inputs[] = {{&callers.Object(), kCaller},
                                                    {&nameField.Object(), kName},
                                                    {&picture.Object(), kPicture},
                                                    {&photo.Object(), kPhoto},
                                                    {&video.Object(), kVideo},
                                                    {&ringtone.Object(), kRingtone},
                                                    {&message.Object(), kMessage},
                                                    {&reply.Object(), kReply},
                                                    {&delay.Object(), kDelay},
                                                    {&callType.Object(), kCallType},
                                                    {&ringtoneFile.Object(), kRingtoneFile}};
  // Only notes which control changed. Several events before the next TakeInput add up to one
  // reading of the controls, with their latest values.
  Subscribe(engine().entered, "input", [this, inputs](const GameObject* object) {
    for (auto [input, control] : inputs) {
      if (input == object) entered_ |= control;
    }
  });
  // Show reads profile(), which needs the callers loaded.
  callers_ = LoadCallers(engine());
  Show();
}

void CallerSetup::Tell(std::string_view line) {
  status->text = std::string(line);
}

void CallerSetup::ShowPicture() {
  // A voice call shows the caller's picture, never their video.
  ShowCallerPicture(*previewPicture, profile(), videoPlays_ && !profile().call.voice);
  // "Remove video" only where there is one to remove.
  const bool hasVideo = !profile().video.key.empty();
  // The button is switched only when its state differs, as this runs after every change taken, not
  // just after those to the video.
  GameObject& remove = removeVideoButton.Object();
  if (remove.activeSelf() != hasVideo) engine().SetActive(remove, hasVideo);
  previewStatus->text = IncomingText(profile().call);
}

namespace {

// The index of the caller used last in the list.
int LastUsedIndex(const CallerList& list) {
  // The index is the distance from the first element, so LastUsed has to refer to an element of
  // `callers` itself, not to a copy.
  return static_cast<int>(&list.LastUsed() - list.callers.data());
}

// `name` followed by " (copy)", within the longest name.
std::string CopyName(const std::string& name) {
  // All ASCII, so its size of 7 bytes is also its length in characters.
  constexpr std::string_view kCopy = " (copy)";
  std::string copy;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < name.size(); ++at) {
    // A UTF-8 continuation byte has 10 as its top bits. In "é" (C3 A9), C3 & C0 is C0 and starts a
    // character, while A9 & C0 is 80 and continues it. The cut thus falls before a starting byte
    // and splits no character.
    const bool starts = (static_cast<unsigned char>(name[at]) & 0xC0) != 0x80;
    if (starts && ++characters > CallerProfile::kMaxName - kCopy.size()) break;
    copy += name[at];
  }
  return copy + std::string(kCopy);
}

}  // namespace

// Options are in the order of `callers_.callers`, because TakeInput uses the selected option as an
// index into that list. Rebuilt after each change taken, as a new name alters an option too.
void CallerSetup::ShowCallers() {
  callers->options.clear();
  for (const Caller& caller : callers_.callers) callers->options.push_back(caller.profile.name);
  callers->selected = LastUsedIndex(callers_);
}

// Refills the form from profile() and leaves `status` alone, so the line to show there is up to
// the method that calls this.
void CallerSetup::Show() {
  ShowCallers();
  nameField->value = profile().name;
  // The option after the avatars, at index kAvatarCount, is the photo. An avatar number beyond the
  // list shows as the last avatar.
  picture->selected = profile().usesPhoto() ? static_cast<int>(CallerProfile::kAvatarCount)
                                            : std::min(profile().avatar, int(kAvatars.size()) - 1);
  ringtone->selected = profile().ringtone;
  message->value = profile().callMessage();
  reply->value = profile().reply;
  delay->selected = profile().delay;
  callType->selected = profile().call.voice ? 1 : 0;
  previewName->text = profile().name;
  ShowPicture();
}

// Writes the mended text back into the field, so that the later steps of ReadEntered read the same
// text the user sees. Text that was valid leaves `note_` untouched.
void CallerSetup::TakeValidText(TextField& field) {
  std::string valid = ValidText(field.value);
  if (valid == field.value) return;
  field.value = std::move(valid);
  note_ = "Saved. Some characters were not text and show as \uFFFD.";
}

// `next` comes in as a copy of the stored profile, so whatever is refused here simply keeps its
// stored value. Nothing is saved in this method. A picked file goes before the choice it belongs
// to: a new photo before `picture`, a new sound before `ringtone`.
void CallerSetup::ReadEntered(unsigned entered, CallerProfile& next) {
  for (auto [field, control] :
       {std::pair{&nameField, kName}, std::pair{&message, kMessage}, std::pair{&reply, kReply}}) {
    if (entered & control) TakeValidText(**field);
  }
  // A name that cannot be used stays in the field with what is wrong with it, and the preview
  // shows it as it is (Start call refuses it); the caller keeps the last good one.
  if (entered & kName) {
    std::optional<std::string> problem = NameProblem(nameField->value);
    nameField->error = problem.value_or("");
    if (problem) {
      Tell(*problem);
      previewName->text = nameField->value;
    } else {
      next.name = nameField->value;
    }
  }
  // A photo just picked also selects the photo option, so the choice in `picture` is not read in
  // the same pass.
  if (entered & kPhoto) {
    if (!photo->picked.error.empty()) {
      Tell(photo->picked.error);
    } else {
      next.photo = {photo->picked.media, photo->picked.width, photo->picked.height};
      next.avatar = static_cast<int>(CallerProfile::kAvatarCount);
      picture->selected = next.avatar;
    }
  } else if (entered & kPicture) {
    // For example, a caller on avatar 2 who chooses the photo option without a photo goes back to
    // 2. If nothing else changed, `next` still equals the profile, TakeInput saves nothing and the
    // reason stays on `status`.
    if (picture->selected == static_cast<int>(CallerProfile::kAvatarCount) &&
        next.photo.key.empty()) {
      Tell("Pick a photo first.");
      picture->selected = next.avatar;
    } else {
      // The stored photo is kept, so the photo option can be chosen again later without a new
      // pick.
      next.avatar = picture->selected;
    }
  }
  if (entered & kVideo) {
    if (!video->picked.error.empty()) {
      Tell(video->picked.error);
    } else {
      next.video = {video->picked.media, video->picked.width, video->picked.height};
      // A new video gets its own chance to play, whatever happened to the one before.
      videoPlays_ = true;
    }
  }
  if (entered & kRingtoneFile) {
    if (!ringtoneFile->picked.error.empty()) {
      Tell(ringtoneFile->picked.error);
    } else {
      next.sounds.ringtone = {ringtoneFile->picked.media, ringtoneFile->picked.milliseconds};
      // Sets the choice along with the sound, so that the form and `next` agree.
      next.ringtone = ringtone->selected = kOwnRingtone;
    }
  } else if (entered & kRingtone) {
    if (ringtone->selected == kOwnRingtone && next.sounds.ringtone.key.empty()) {
      Tell("Pick a sound first.");
      ringtone->selected = next.ringtone;
    } else {
      next.ringtone = ringtone->selected;
    }
  }
  if (entered & kDelay) next.delay = delay->selected;
  if (entered & kCallType) {
    // Has to come before callMessage() below, which is asked for the words that go with the new
    // call type.
    next.call.voice = callType->selected == 1;
    // The default words follow the call type; the user's own stay.
    if (!(entered & kMessage)) message->value = next.message = next.callMessage();
  }
  for (auto [field, control, text] :
       {std::tuple{&message, kMessage, &next.message}, std::tuple{&reply, kReply, &next.reply}}) {
    // The limit counts characters, not bytes, so accented letters use up no more of it than plain
    // ones.
    if ((entered & control) && CharacterCount((*field)->value) <= CallerProfile::kMaxText) {
      *text = (*field)->value;
    }
  }
}

void CallerSetup::Save() {
  Tell(note_.empty() ? "Saved" : note_);  // a refusal, reported during the write, takes its place
  note_.clear();
  SaveCallers(engine(), callers_);
}

void CallerSetup::Update() {
  TakeInput();
}

// Runs from Update and at the start of each operation, so that a button pressed right after typing
// acts on what was typed.
void CallerSetup::TakeInput() {
  if (entered_ == 0) return;
  // The bits are cleared before any control is read; a bit set from here on waits for the next
  // call.
  const unsigned entered = std::exchange(entered_, 0u);
  // Choosing the caller already shown is no switch and falls through to the form's changes. The
  // range checks come before the index is used below.
  if ((entered & kCaller) && callers->selected != LastUsedIndex(callers_) &&
      callers->selected >= 0 && callers->selected < static_cast<int>(callers_.callers.size())) {
    // Moving `last` is the whole switch, since profile() follows it. Show then refills the
    // controls from that caller, so the other bits are not read.
    callers_.last = callers_.callers[callers->selected].id;
    videoPlays_ = true;
    Show();
    Tell("");
    SaveCallers(engine(), callers_);
    return;
  }
  CallerProfile next = profile();
  note_.clear();
  ReadEntered(entered, next);
  // Input that ends up equal to the stored profile causes no write and no "Saved".
  if (next != profile()) Take(std::move(next));
}

void CallerSetup::Take(CallerProfile next) {
  // Worked out before the move below, while profile() still has the old delay. Going from 0 to 2
  // asks, and a later change to 3 does not; going to 0 never asks.
  const bool firstDelay = !askedToNotify_ && next.delay != profile().delay && next.delay != 0;
  profile() = std::move(next);
  // A refusal, reported during the write, takes the place of this line. While the form shows a
  // name it could not take, that is what is not saved, and the line keeps saying why.
  const auto nameProblem = NameProblem(nameField->value);
  Tell(nameProblem ? *nameProblem : note_.empty() ? std::string_view("Saved") : note_);
  // Comes before the write, so that a refusal still has the last word on `status`.
  if (firstDelay) {
    askedToNotify_ = true;
    Tell(kNotifyReason);
    engine().service<DeviceService>().AskToNotify();
  }
  SaveCallers(engine(), callers_);
  // Reads profile() again rather than the value taken: a refusal during the write has reloaded
  // `callers_`, and the preview then shows the stored caller.
  previewName->text = profile().name;
  ShowCallers();
  ShowPicture();
}

// Taking the input first settles which caller is meant, if another was just chosen, and stores a
// video just picked, so that it is the one removed.
void CallerSetup::removeVideo() {
  TakeInput();
  if (profile().video.key.empty()) return;
  profile().video = {};
  Save();
  ShowPicture();
}

// The last step of adding, duplicating and deleting. `line` is shown before the write so that a
// refusal can replace it.
void CallerSetup::Changed(std::string_view line) {
  videoPlays_ = true;
  Show();
  Tell(line);
  SaveCallers(engine(), callers_);
}

void CallerSetup::addCaller(const std::string& preset) {
  TakeInput();
  // "2" gives '2' - '0' = 2. An empty or longer text gives -1, and a letter such as "a" gives 49;
  // both fail the range check below.
  const int index = preset.size() == 1 ? preset[0] - '0' : -1;
  if (index < 0 || index >= static_cast<int>(kCallerPresets.size())) {
    engine().LogError("CallerSetup.addCaller: there is no preset " + preset);
    return;
  }
  if (!callers_.Add(PresetProfile(kCallerPresets[index]))) {
    Tell(kListFull);
    return;
  }
  // Relies on Add having made the new caller the one used last, so that profile() is now the new
  // one.
  Changed("Added " + profile().name);
}

void CallerSetup::duplicateCaller() {
  TakeInput();
  // A full copy, so the name can be changed without touching the original, which stays in the
  // list.
  CallerProfile copy = profile();
  copy.name = CopyName(copy.name);
  if (!callers_.Add(std::move(copy))) {
    Tell(kListFull);
    return;
  }
  Changed("Added " + profile().name);
}

// Only opens the question; deleteCaller does the work. The input is taken first so that the
// question has the current name.
void CallerSetup::askDelete() {
  TakeInput();
  if (callers_.callers.size() == 1) {
    Tell("This is your only caller: change it instead.");
    return;
  }
  confirmText->text = "Delete " + profile().name + "?";
  confirmDelete->SetActive(true);
}

void CallerSetup::deleteCaller() {
  TakeInput();
  confirmDelete->SetActive(false);
  // Copied before the removal, after which profile() is another caller.
  const std::string name = profile().name;
  if (!callers_.Remove(callers_.last)) return;
  Changed("Deleted " + name);
}

}  // namespace cs
