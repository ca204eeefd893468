// A class-wide SDK event: subscribers are called in subscription order on every raise.
// An event may carry its name (the SDK's), which component subscriptions write to the trace.
//
// A component subscribes through Component::Subscribe, whose handler checks that the component
// still exists and runs it under the engine's guard, so a destroyed component's subscription
// stays registered but does nothing. Once its owner is freed as well, subscriptions drop it, so
// scene after scene of subscribers cannot pile up over a long session. Subscribing costs O(1)
// amortised: the freed owners' handlers at the end (a scene's, when the next one subscribes)
// go at once, at a cost of one step each; the others with a sweep of the whole list each time
// it has doubled since the last, so it holds at most twice the live handlers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>

namespace cs {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(const Args&...)>;

  Event() = default;
  explicit Event(std::string_view name) : name_(name) {}
  std::string_view name() const { return name_; }

  // `owner`, when given, is what the handler serves: once it is freed the handler is dropped.
  void Subscribe(Handler handler, std::weak_ptr<const void> owner = {}) {
    if (raising_ == 0) DropFreed();
    const bool owned = !owner.expired();
    handlers_.push_back(Subscription{std::move(handler), std::move(owner), owned});
  }

  // Calls every handler subscribed before the raise began; a handler may subscribe more
  // (a deque keeps the running handler in place while it grows).
  void Raise(const Args&... args) const {
    struct Depth {  // subscriptions are only dropped between raises
      int& raising;
      ~Depth() { --raising; }
    } depth{++raising_};
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) handlers_[i].handler(args...);
  }

  std::size_t subscriberCount() const { return handlers_.size(); }

 private:
  struct Subscription {
    Handler handler;
    std::weak_ptr<const void> owner;
    bool owned = false;
    bool freed() const { return owned && owner.expired(); }
  };

  void DropFreed() {
    while (!handlers_.empty() && handlers_.back().freed()) handlers_.pop_back();
    if (handlers_.size() >= sweepAt_) {
      std::erase_if(handlers_, [](const Subscription& s) { return s.freed(); });
      sweepAt_ = std::max(kSmallestSweep, 2 * handlers_.size());
    }
  }

  static constexpr std::size_t kSmallestSweep = 16;
  std::string_view name_;
  std::deque<Subscription> handlers_;
  std::size_t sweepAt_ = kSmallestSweep;  // the size that starts the next sweep
  mutable int raising_ = 0;
};

}  // namespace cs
