// Logs every staged call in the recent calls: who called, when it rang, and how it went. A
// call that rings is answered, declined (`declined`) or missed (its missed-call screen shows);
// an answered call is logged when it ends (its screen goes, or `ended` before the scene
// reloads) with how long it lasted. A call begun
// answered (a restart, a call back after a missed call) is logged as answered too.
//
// The caller is the one of `caller`'s CallerCard; a caller a link brought who is not kept is
// not logged.
#pragma once

#include "caller/recent_calls.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallLog : public Component {
 public:
  static void Register(TypeBuilder<CallLog>& type);

  void Update() override;

  // The ringing call was declined.
  void declined();
  // The answered call ends (before a reload of the scene, which its screen's going would not
  // show).
  void ended();

  Ref<GameObject> caller;    // carries the CallerCard of the caller who calls
  Ref<GameObject> incoming;  // the ringing screen
  Ref<GameObject> answered;  // the answered call
  Ref<GameObject> missed;    // the missed-call screen

 private:
  enum class Phase { Idle, Ringing, Answered };
  // A call begins now: it rings, or it is answered.
  void Begin(Phase phase);
  void Log(RecentCall::Outcome outcome, int seconds);

  Phase phase_ = Phase::Idle;
  RecentCall call_;
  double answeredAt_ = 0;  // engine time
};

}  // namespace cs
