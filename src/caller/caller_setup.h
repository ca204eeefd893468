// The "Set up the call" screen: fills its controls from the stored caller, and saves the
// caller whenever the user changes one (in the update after the change), with a live preview
// of the incoming call.
//
// The callers the user keeps are the options of `callers`, the one shown chosen: choosing
// another shows it and makes it the one the call rings with. A new caller starts from one of
// the presets; a duplicate shares its original's picture and video; a deletion is asked for
// first (`confirmDelete`), and the only caller is kept.
//
// A change that cannot be taken (an empty name, a refused file, the photo or the own ringtone
// chosen before one was picked) shows why on `status` and leaves the stored caller as it was; so
// does a write the storage refuses, after which the form shows the stored caller again. While the
// form shows a name it could not take, a later change that is saved says that name's problem in
// place of "Saved". Bytes typed that are not UTF-8 text are replaced by U+FFFD, and `status` says
// so. A video that fails only once it plays stays stored (another device may play it); the preview
// shows the picture instead and `status` says so. The first delay the user picks asks whether
// the app may notify, and `status` says why.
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
  // Adds a caller from the preset of that index ("0" to "3"), shown at once.
  void addCaller(const std::string& preset);
  // Adds a copy of the caller shown, shown at once.
  void duplicateCaller();
  // Asks whether to delete the caller shown.
  void askDelete();
  // Deletes the caller shown; the next one is shown.
  void deleteCaller();

  Ref<Choice> callers;
  Ref<GameObject> confirmDelete;  // the question, with its buttons
  Ref<Text> confirmText;
  Ref<TextField> nameField;
  Ref<Button> removeVideoButton;  // shown only while the caller has a video
  Ref<Choice> picture;            // the avatars, then "Photo"
  Ref<FilePicker> photo;
  Ref<FilePicker> video;
  Ref<Choice> ringtone;          // the built-in tones, then "Custom", the caller's own
  Ref<FilePicker> ringtoneFile;  // the caller's own ringtone
  Ref<TextField> message;
  Ref<TextField> reply;
  Ref<Choice> delay;
  Ref<Choice> callType;  // video, then voice
  Ref<Text> status;
  Ref<Text> previewName;
  Ref<RawImage> previewPicture;
  Ref<Text> previewStatus;

 private:
  // The controls the user changed, as bits of `entered_`, in the order of the form.
  enum Entered : unsigned {
    kCaller = 1u << 0,
    kName = 1u << 1,
    kPicture = 1u << 2,
    kPhoto = 1u << 3,
    kVideo = 1u << 4,
    kRingtone = 1u << 5,
    kMessage = 1u << 6,
    kReply = 1u << 7,
    kDelay = 1u << 8,
    kCallType = 1u << 9,
    kRingtoneFile = 1u << 10,
  };
  // Takes what the user has entered since: another caller chosen, or the form's changes.
  void TakeInput();
  // Reads the controls the user changed into `next`; what it refuses it leaves out, with the
  // reason on `status`.
  void ReadEntered(unsigned entered, CallerProfile& next);
  // Makes `next` the caller, saves it and shows it; `status` says so.
  void Take(CallerProfile next);
  void Show();
  // Shows the callers as the options of `callers`.
  void ShowCallers();
  // Takes a caller added to the list: written, and shown with `line` on `status`.
  void Changed(std::string_view line);
  void ShowPicture();
  // Replaces what is not UTF-8 text in the field's value; the note for `status` says so.
  void TakeValidText(TextField& field);
  // Writes the profile; `status` says "Saved" (or the note) unless the write is refused.
  void Save();
  void Tell(std::string_view line);

  // The caller the form shows: the one used last.
  CallerProfile& profile() { return callers_.LastUsed().profile; }

  CallerList callers_;
  unsigned entered_ = 0;    // the controls the user changed since the input was last taken
  std::string note_;        // what "Saved" is said with, when a change was mended
  bool videoPlays_ = true;  // false once the stored video failed while playing
  bool askedToNotify_ = false;
};

// Why no caller can be added.
inline constexpr std::string_view kListFull =
    "You have 20 callers, as many as the app keeps. Delete one to add another.";

// Why a delayed call asks to notify.
inline constexpr std::string_view kNotifyReason =
    "Saved. Allow notifications so the call can still ring if you switch apps.";

}  // namespace cs
