// Pending delayed calls, ordered by due time, then by request order.
//
// Scheduling, running and cancelling are O(log n) in the number pending (cancelling also
// linear in the calls it matches): many components may each cancel and reschedule while
// many calls are pending.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/registry.h"

namespace cs {

class Component;

class DelayedCalls {
 public:
  struct Call {
    double due = 0;
    std::uint64_t order = 0;
    std::weak_ptr<Component> target;
    const Component* scheduledOn = nullptr;  // target's address, a key only: never dereferenced
    const OperationInfo* method = nullptr;
    std::string label;  // "Type.method", for the trace and errors
    bool operator<(const Call& other) const {
      return due != other.due ? due < other.due : order < other.order;
    }
  };

  void Schedule(double due, std::weak_ptr<Component> target, const OperationInfo& method,
                std::string label);
  // Removes the pending calls of `label` on `target`; returns how many.
  std::size_t Cancel(const Component* target, std::string_view label);

  // Takes the earliest call that is due at `now` and was requested before `orderLimit`.
  bool PopDue(double now, std::uint64_t orderLimit, Call& out);
  // Whether the earliest pending call is due at `now`.
  bool AnyDue(double now) const { return !calls_.empty() && calls_.begin()->due <= now; }
  // The earliest pending call's due time; infinity when none is pending.
  double nextDue() const {
    return calls_.empty() ? std::numeric_limits<double>::infinity() : calls_.begin()->due;
  }
  std::uint64_t nextOrder() const { return nextOrder_; }
  std::size_t size() const { return calls_.size(); }
  // Pending calls of one label, for diagnostics (the mediation debugger's pending retries).
  std::size_t CountPending(std::string_view label) const;

 private:
  // The pending calls by the component they were scheduled on, their label and their request
  // order (unique: running one call finds its entry at once, however many share the rest).
  using Key = std::tuple<const Component*, std::string, std::uint64_t>;
  using Index = std::map<Key, std::set<Call>::iterator>;

  std::set<Call> calls_;
  Index index_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace cs
