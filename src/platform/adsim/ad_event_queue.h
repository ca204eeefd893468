// Events of a simulated ad network waiting for delivery: each one is due at an engine time
// and is delivered at frame step 6 of the first frame at or after that time, never inside the
// call that posted it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace cs {

class AdEventQueue {
 public:
  // `deliver` writes the event's trace line and raises the event.
  void Post(double due, std::function<void()> deliver);

  // Delivers the events due at `now`, by due time then posting order. Events posted while
  // these are delivered wait for the next call, so an answer to an event never arrives in
  // the same frame as the event.
  void DeliverDue(double now);

  std::size_t size() const { return pending_.size(); }

 private:
  std::map<std::pair<double, std::uint64_t>, std::function<void()>> pending_;
  std::uint64_t next_ = 0;
};

}  // namespace cs
