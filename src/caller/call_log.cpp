/*
 * Turns what the screens show into one record per call. Update compares the ringing, answered and
 * missed screens with the current phase. Begin notes the caller and the start time, and Log writes
 * the entry and goes back to idle. An idle phase takes up whichever call screen it finds showing,
 * so after `declined` or `ended` that screen has to be gone by the next Update, or a second call
 * begins.
 */
#include "caller/call_log.h"

#include <cmath>

#include "caller/caller_card.h"
#include "caller/recents_store.h"
#include "platform/clock_service.h"

namespace cs {

void CallLog::Register(TypeBuilder<CallLog>& type) {
  type.Field("caller", &CallLog::caller)
      .Field("incoming", &CallLog::incoming)
      .Field("answered", &CallLog::answered)
      .Field("missed", &CallLog::missed)
      .Operation("declined", &CallLog::declined)
      .Operation("ended", &CallLog::ended);
}

void CallLog::Begin(Phase phase) {
  // The registry builds only CallerCards under that type name.
  const auto* card = static_cast<const CallerCard*>(caller->FindComponent("CallerCard"));
  if (card == nullptr) {
    engine().LogError("CallLog: '" + caller.Object().Path() + "' carries no CallerCard");
    return;
  }
  const WallTime now = engine().service<ClockService>().Now();
  // The name is copied into the entry here; the zero seconds and the outcome are placeholders that
  // Log overwrites when the call is over.
  call_ = {card->callerId(),
           card->profile().name,
           now.seconds,
           now.utcOffsetMinutes,
           0,
           RecentCall::Outcome::Answered};
  answeredAt_ = engine().time();
  phase_ = phase;
}

void CallLog::Log(RecentCall::Outcome outcome, int seconds) {
  phase_ = Phase::Idle;
  call_.outcome = outcome;
  call_.seconds = seconds;
  // A caller a link brought and the user did not save leaves nothing behind.
  if (call_.callerId.empty()) return;
  LogRecentCall(engine(), call_);
}

void CallLog::Update() {
  switch (phase_) {
    case Phase::Idle:
      if (incoming->activeSelf()) {
        Begin(Phase::Ringing);
      } else if (answered->activeSelf()) {
        Begin(Phase::Answered);
      }
      break;
    case Phase::Ringing:
      if (answered->activeSelf()) {
        phase_ = Phase::Answered;
        answeredAt_ = engine().time();
      } else if (missed->activeSelf()) {
        Log(RecentCall::Outcome::Missed, 0);
      }
      break;
    case Phase::Answered:
      if (!answered->activeSelf()) ended();
      break;
  }
}

void CallLog::declined() {
  if (phase_ == Phase::Ringing) Log(RecentCall::Outcome::Declined, 0);
}

void CallLog::ended() {
  if (phase_ != Phase::Answered) return;
  // Whole seconds, rounded down: 59.9 seconds after answering is logged as 59.
  Log(RecentCall::Outcome::Answered, static_cast<int>(std::floor(engine().time() - answeredAt_)));
}

}  // namespace cs
