// A class-wide SDK event: subscribers are called in subscription order on every raise.
//
// Subscriptions are never removed. A component subscribes through Component::Subscribe, whose
// handler checks that the component still exists and runs it under the engine's guard, so a
// destroyed component's subscription stays registered but does nothing.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace cs {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(const Args&...)>;

  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }

  // Calls every handler subscribed before the raise began; a handler may subscribe more
  // (a deque keeps the running handler in place while it grows).
  void Raise(const Args&... args) const {
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) handlers_[i](args...);
  }

  std::size_t subscriberCount() const { return handlers_.size(); }

 private:
  std::deque<Handler> handlers_;
};

}  // namespace cs
