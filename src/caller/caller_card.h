// Shows the caller in the call (the stored one used last, or a caller a link brought): the name,
// the picture while it rings, the live picture (video, photo or avatar; a voice call never shows
// the video) after answering, the ringtone and the caller's words. While the incoming call shows,
// the phone vibrates in the ringtone's rhythm. A video that fails while playing gives way to the
// picture (the photo when one is chosen), with a warning.
//
// It reads the caller in its creation hook, so the ringtone is set before the ringing
// screen's sound starts.
#pragma once

#include <vector>

#include "caller/caller_list.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallerCard : public Component {
 public:
  static void Register(TypeBuilder<CallerCard>& type);

  void Awake() override;
  void Update() override;

  // The caller read at creation: the one used last, or the caller a link brought, who is not
  // kept (guest_caller.h) and whose id is then empty.
  const CallerProfile& profile() const { return profile_; }
  const std::string& callerId() const { return callerId_; }

  Ref<GameObject> incoming;  // the ringing screen: vibrates while it is active
  Ref<Text> incomingName;
  Ref<RawImage> incomingPicture;
  Ref<Text> answeredName;
  Ref<Text> missedName;
  Ref<Text> endedName;       // on the end-of-call screen
  Ref<RawImage> callerView;  // the caller, full screen after answering
  Ref<AspectRatioFitter> callerFit;
  Ref<GameObject> liveLook;  // the object whose LiveLook plays for a picture without video
  Ref<AudioSource> ringer;
  Ref<Text> message;
  Ref<Text> reply;

 private:
  // The caller's video on `callerView` when `video` and there is one, else the picture.
  void ShowLivePicture(bool video);

  CallerProfile profile_;
  std::string callerId_;
  std::vector<int> rhythm_;  // the ringtone's vibration, kept so a ring allocates nothing
  double nextRing_ = 0;
  bool vibrating_ = false;
};

}  // namespace cs
