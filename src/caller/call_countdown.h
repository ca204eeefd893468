// The scheduled call: with a delay chosen, a quiet waiting screen counts down ("Calling in
// 0:10") and the call rings when the delay is over. Keeps the screen on while it waits and
// during the call. The delay is the caller's of `caller`'s CallerCard, which must come
// first on its object.
#pragma once

#include <string>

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

  Ref<GameObject> caller;    // carries the CallerCard whose caller chose the delay
  Ref<GameObject> incoming;  // the ringing screen
  Ref<GameObject> waiting;   // the waiting screen
  Ref<Text> countdown;

 private:
  void Ring();

  double ringAt_ = -1;  // engine time the call rings at; -1 while not waiting
  int shown_ = -1;      // the whole seconds on the countdown
};

// "Calling in M:SS" for whole seconds left.
std::string CountdownText(int seconds);

}  // namespace cs
