// The "Set up the call" screen: fills its controls from the stored caller, and saves the
// caller whenever the user changes one, with a live preview of the incoming call.
//
// A change that cannot be taken (an empty name, a refused file, the photo chosen before one
// was picked) shows why on `status` and leaves the stored caller as it was; so does a write
// the storage refuses, after which the form shows the stored caller again. Bytes typed that
// are not UTF-8 text are replaced by U+FFFD, and `status` says so. A video that
// fails only once it plays stays stored (another device may play it); the preview shows the
// picture instead and `status` says so. The first delay the user picks asks whether the app
// may notify, and `status` says why.
#pragma once

#include "caller/caller_list.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallerSetup : public Component {
 public:
  static void Register(TypeBuilder<CallerSetup>& type);

  void Start() override;
  void Update() override;

  // Drops the caller video: the picture is the live picture again.
  void removeVideo();

  Ref<TextField> nameField;
  Ref<Choice> picture;  // the avatars, then "Photo"
  Ref<FilePicker> photo;
  Ref<FilePicker> video;
  Ref<Choice> ringtone;
  Ref<TextField> message;
  Ref<TextField> reply;
  Ref<Choice> delay;
  Ref<Text> status;
  Ref<Text> previewName;
  Ref<RawImage> previewPicture;

 private:
  // Reads the controls into `next`; false (with the reason on `status`) for what it refused.
  void ReadControls(CallerProfile& next);
  void Show();
  void ShowPicture();
  // Replaces what is not UTF-8 text in the field's value; the note for `status` says so.
  void TakeValidText(TextField& field);
  // Writes the profile; `status` says "Saved" (or the note) unless the write is refused.
  void Save();
  void Tell(std::string_view line);

  // The caller the form shows: the one used last.
  CallerProfile& profile() { return callers_.LastUsed().profile; }

  CallerList callers_;
  int photoPicks_ = 0;
  int videoPicks_ = 0;
  std::string note_;        // what "Saved" is said with, when a change was mended
  bool videoPlays_ = true;  // false once the stored video failed while playing
  bool askedToNotify_ = false;
};

// Why a delayed call asks to notify.
inline constexpr std::string_view kNotifyReason =
    "Saved. Allow notifications so the call can still ring if you switch apps.";

}  // namespace cs
