#include "engine/delayed_calls.h"

#include <algorithm>

namespace cs {

void DelayedCalls::Schedule(double due, std::weak_ptr<Component> target,
                            const OperationInfo& method, std::string label) {
  calls_.insert(Call{due, nextOrder_++, std::move(target), &method, std::move(label)});
}

std::size_t DelayedCalls::Cancel(const Component* target, std::string_view label) {
  return std::erase_if(calls_, [&](const Call& call) {
    return call.label == label && call.target.lock().get() == target;
  });
}

bool DelayedCalls::PopDue(double now, std::uint64_t orderLimit, Call& out) {
  for (auto it = calls_.begin(); it != calls_.end() && it->due <= now; ++it) {
    if (it->order >= orderLimit) continue;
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
