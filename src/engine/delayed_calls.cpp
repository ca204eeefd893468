/*
 * Keeps each pending call in a set sorted by due time and request order, with a map from
 * component, label and order to its place in that set. Every insertion and removal must change
 * both, or the map would hold dangling iterators.
 */
#include "engine/delayed_calls.h"

#include <algorithm>

namespace cs {

void DelayedCalls::Schedule(double due, std::weak_ptr<Component> target,
                            const OperationInfo& method, std::string label) {
  const Component* scheduledOn = target.lock().get();
  const std::uint64_t order = nextOrder_++;
  const auto call =
      calls_.insert(Call{due, order, std::move(target), scheduledOn, &method, label}).first;
  index_.emplace(Key{scheduledOn, std::move(label), order}, call);
}

std::size_t DelayedCalls::Cancel(const Component* target, std::string_view label) {
  const std::string name(label);
  // Orders are handed out below `nextOrder_`, so the range from 0 up to it covers every request of
  // this label on this address.
  const auto end = index_.lower_bound(Key{target, name, nextOrder_});
  std::size_t cancelled = 0;
  for (auto entry = index_.lower_bound(Key{target, name, 0}); entry != end;) {
    // A freed component's address may have been reused: only the live target's calls go.
    if (entry->second->target.lock().get() == target) {
      calls_.erase(entry->second);
      entry = index_.erase(entry);
      ++cancelled;
    } else {
      ++entry;
    }
  }
  return cancelled;
}

bool DelayedCalls::PopDue(double now, std::uint64_t orderLimit, Call& out) {
  for (auto it = calls_.begin(); it != calls_.end() && it->due <= now; ++it) {
    // A due call requested too late is passed over, not removed, and the search goes on to later
    // ones.
    if (it->order >= orderLimit) continue;
    // The index entry goes first, while the call's key fields can still be read through `it`.
    index_.erase(Key{it->scheduledOn, it->label, it->order});
    auto node = calls_.extract(it);
    out = std::move(node.value());
    return true;
  }
  return false;
}

std::size_t DelayedCalls::CountPending(std::string_view label) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.label == label; }));
}

}  // namespace cs
