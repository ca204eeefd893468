/*
 * Reads the caller once in Awake and fills the call's texts, pictures and ringtone from that copy;
 * CallLog, CallScript and others then read the same copy through `profile`. After that two things
 * still change: a video reported unplayable is replaced by the still picture, and Update repeats
 * the vibration for as long as the ringing screen is active.
 */
#include "caller/caller_card.h"

#include "caller/caller_picture.h"
#include "caller/guest_caller.h"
#include "caller/live_look.h"
#include "caller/profile_store.h"
#include "platform/device_service.h"
#include "platform/media_limits.h"
#include "platform/services.h"
#include "platform/storage_service.h"

namespace cs {

namespace {
// Every built-in ringtone rings once every three seconds.
constexpr double kRingSeconds = 3.0;
// An empty pattern, sent once when the ringing screen goes, to end a vibration still under way.
const std::vector<int> kStill;
}  // namespace

void CallerCard::Register(TypeBuilder<CallerCard>& type) {
  type.Field("incoming", &CallerCard::incoming)
      .Field("incomingName", &CallerCard::incomingName)
      .Field("incomingPicture", &CallerCard::incomingPicture)
      .Field("answeredName", &CallerCard::answeredName)
      .Field("missedName", &CallerCard::missedName)
      .Field("endedName", &CallerCard::endedName)
      .Field("callerView", &CallerCard::callerView)
      .Field("callerFit", &CallerCard::callerFit)
      .Field("liveLook", &CallerCard::liveLook)
      .Field("ringer", &CallerCard::ringer)
      .Field("message", &CallerCard::message)
      .Field("reply", &CallerCard::reply);
}

void CallerCard::Awake() {
  if (std::optional<CallerProfile> guest = GuestCaller(engine())) {
    profile_ = std::move(*guest);
    // The empty id marks a caller who is not kept; CallLog skips the entry because of it.
    callerId_.clear();
  } else {
    const CallerList callers = LoadCallers(engine());
    profile_ = callers.LastUsed().profile;
    callerId_ = callers.last;
  }
  incomingName->text = profile_.name;
  answeredName->text = profile_.name;
  missedName->text = profile_.name;
  endedName->text = profile_.name;
  ShowCallerPicture(*incomingPicture, profile_, false);
  ShowLivePicture(!profile_.call.voice);
  Subscribe(engine().service<StorageService>().unplayable, "storage.unplayable",
            [this](const std::string& key) {
              // The service reports a key, which may belong to other media than this caller's
              // video.
              if (key != profile_.video.key) return;
              engine().LogWarning(media::kVideoUnplayable);
              ShowLivePicture(false);
            });
  // The built-in tone is looked up even for a caller with their own ringtone: it gives the
  // vibration rhythm and is the fallback sound.
  const Ringtone& tone = BuiltInRingtone(profile_);
  rhythm_.assign(tone.vibration.begin(), tone.vibration.end());
  AudioService& audio = engine().service<AudioService>();
  std::shared_ptr<AudioClip> clip;
  if (profile_.usesOwnRingtone()) {
    const std::string& key = profile_.sounds.ringtone.key;
    if (engine().service<StorageService>().HasMedia(key)) {
      clip = audio.LoadStoredClip(key);
    } else {
      engine().LogWarning(media::kRingtoneMissing);
    }
  }
  // Covers a recording that is gone as well as one that is stored but does not load. If this fails
  // too, `ringer` keeps the clip it already had.
  if (!clip) clip = audio.LoadClip(tone.clip);
  if (clip) {
    ringer->clip = std::move(clip);
  } else {
    engine().LogWarning(std::string("The ringtone '") + tone.clip +
                        "' is missing: the default rings");
  }
  message->text = profile_.callMessage();
  reply->text = profile_.reply;
}

// Picture, aspect ratio and face height must be set for the same choice of `video`, or the fitter
// would frame one picture by the measures of another. Awake calls this first, and the unplayable
// event calls it again with false.
void CallerCard::ShowLivePicture(bool video) {
  ShowCallerPicture(*callerView, profile_, video);
  callerFit->aspectRatio = CallerPictureRatio(profile_, video);
  callerFit->alignY = CallerPictureFaceHeight(profile_, video);
  // Only a picture without video gets the live look; a video stands still.
  if (auto* look = static_cast<LiveLook*>(liveLook->FindComponent("LiveLook"))) {
    look->playing = !video || profile_.video.key.empty();
  }
}

void CallerCard::Update() {
  const bool ringing = incoming->activeInHierarchy();
  if (!ringing) {
    if (vibrating_) engine().service<DeviceService>().Vibrate(kStill);
    vibrating_ = false;
    return;
  }
  if (vibrating_ && engine().time() < nextRing_) return;
  engine().service<DeviceService>().Vibrate(rhythm_);
  // Later rings are counted from the planned time, not from the frame that noticed it, so frame
  // delays do not add up. Started at 10.0, the next is due at 13.0; if the frame comes at 13.02,
  // the one after is still due at 16.0.
  nextRing_ = (vibrating_ ? nextRing_ : engine().time()) + kRingSeconds;
  vibrating_ = true;
}

}  // namespace cs
