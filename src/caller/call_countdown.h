// How the call begins. With a delay chosen, a quiet waiting screen counts down ("Calling in
// 0:10") and the call rings when the delay is over, on the wall clock: a page that is hidden
// when it comes due rings with a system notification. "Ring now" rings at once; a missed call
// can be called again after a while. A restarted call begins answered, without ringing.
// Keeps the screen on from the scene's start to the call's end.
//
// The delay is the caller's of `caller`'s CallerCard, which must come first on its object,
// unless the call was started with a delay of its own (kRingInSetting).
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallCountdown : public Component {
 public:
  static void Register(TypeBuilder<CallCountdown>& type);

  void Awake() override;
  void Update() override;

  // Calls the call off while it waits: it will not ring.
  void cancel();
  // Rings at once while it waits.
  void ringNow();
  // Waits `seconds` (a whole number) on the waiting screen, then rings.
  void ringIn(const std::string& seconds);
  // The next load of this scene begins with the call answered.
  void answerOnReload();
  // Seconds until the waiting call rings (0 when due); -1 while it is not waiting.
  double secondsToRing() const;

  Ref<GameObject> caller;    // carries the CallerCard whose caller chose the delay
  Ref<GameObject> incoming;  // the ringing screen
  Ref<GameObject> waiting;   // the waiting screen
  Ref<GameObject> standby;   // the black standby, which the ring wakes from
  Ref<GameObject> answered;  // the answered call
  Ref<Text> countdown;

 private:
  void Wait(int seconds);
  void Ring();

  std::string title_;        // the notification's
  std::vector<int> rhythm_;  // the ringtone's vibration
  double ringAt_ = -1;       // engine time the call rings at; -1 while not waiting
  int shown_ = -1;           // the whole seconds on the countdown
};

// "Calling in M:SS" for whole seconds left.
std::string CountdownText(int seconds);

// The setting that makes the call scene's next load begin answered ("1"); the load clears it.
inline constexpr std::string_view kAnswerOnLoadSetting = "call.answerOnLoad";
// The setting that gives the call scene's next load a delay of its own, in whole seconds ("0"
// rings at once) in place of the caller's; the load clears it.
inline constexpr std::string_view kRingInSetting = "call.ringIn";

}  // namespace cs
