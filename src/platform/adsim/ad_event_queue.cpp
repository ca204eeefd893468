/*
 * Keeps pending events in a map sorted by due time, then posting number, and delivers from the
 * front.
 */
#include "platform/adsim/ad_event_queue.h"

namespace cs {

void AdEventQueue::Post(double due, std::function<void()> deliver) {
  pending_.emplace(std::make_pair(due, next_++), std::move(deliver));
}

void AdEventQueue::DeliverDue(double now) {
  // Events posted during delivery get numbers from this limit up and are skipped until the next
  // call.
  const std::uint64_t limit = next_;
  for (;;) {
    auto it = pending_.begin();
    while (it != pending_.end() && it->first.first <= now && it->first.second >= limit) ++it;
    if (it == pending_.end() || it->first.first > now) return;
    std::function<void()> deliver = std::move(it->second);
    // Erased before the call, so the event is already gone if `deliver` posts more or raises.
    pending_.erase(it);
    deliver();
  }
}

}  // namespace cs
