/*
 * Start loads the stored calls into recents_, and Show builds one entry for each in the same
 * order, so a pressed entry's number is also its index in recents_.calls. Anything that changes
 * the calls must therefore call Show again, as clearAll does after storing the emptied list.
 */
#include "caller/recents_list.h"

#include "caller/call_start.h"
#include "caller/profile_store.h"
#include "caller/recents_store.h"
#include "platform/clock_service.h"

namespace cs {

void RecentsList::Register(TypeBuilder<RecentsList>& type) {
  type.Field("list", &RecentsList::list)
      .Field("status", &RecentsList::status)
      .Operation("clearAll", &RecentsList::clearAll);
}

void RecentsList::Start() {
  recents_ = LoadRecents(engine());
  // The event passes the object that was entered, so only presses on this list go on to CallAgain.
  Subscribe(engine().entered, "input", [this](const GameObject* object) {
    if (object == &list.Object()) CallAgain(list->pressed.entry);
  });
  Show();
}

void RecentsList::Show() {
  const std::int64_t now = engine().service<ClockService>().Now().seconds;
  list->entries.clear();
  for (const RecentCall& call : recents_.calls) {
    std::string detail = call.outcome == RecentCall::Outcome::Answered   ? "Answered"
                         : call.outcome == RecentCall::Outcome::Declined ? "Declined"
                                                                         : "Missed";
    if (call.outcome == RecentCall::Outcome::Answered) detail += " · " + DurationText(call.seconds);
    detail += " · " + WhenText(call.start, call.utcOffsetMinutes, now);
    list->entries.push_back({call.name, std::move(detail)});
  }
}

void RecentsList::CallAgain(int entry) {
  // A number outside the calls is ignored, which also covers a list that has been emptied.
  if (entry < 0 || entry >= static_cast<int>(recents_.calls.size())) return;
  const RecentCall& call = recents_.calls[entry];
  // The caller must be found and selected by id before StartCall, which is given no caller of its
  // own.
  if (!UseCaller(engine(), call.callerId)) {
    status->text = call.name + " is no longer one of your callers.";
    return;
  }
  StartCall(engine());
}

void RecentsList::clearAll() {
  recents_.calls.clear();
  SaveRecents(engine(), recents_);
  Show();
  status->text = "";
}

}  // namespace cs
