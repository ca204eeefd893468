// SDK events keep no subscription whose owner is gone for good, however many come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "base/event.h"

namespace cs {
namespace {

TEST(EventSubscription, AFreedOwnersHandlerIsDroppedByTheNextSubscription) {
  Event<int> event;
  auto kept = std::make_shared<int>(0);
  std::vector<int> calls;
  event.Subscribe([&](int v) { calls.push_back(v); });  // no owner: stays for good
  event.Subscribe([&](int v) { calls.push_back(10 + v); }, kept);
  for (int scene = 0; scene < 100; ++scene) {
    auto owner = std::make_shared<int>(scene);
    event.Subscribe([&](int v) { calls.push_back(100 + v); }, owner);
  }
  EXPECT_EQ(event.subscriberCount(), 3u);  // the last scene's owner is freed but not yet dropped
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 11, 101}));
}

TEST(EventSubscription, FreedOwnersAmongLiveOnesAreDroppedAsTheListGrows) {
  // Each round subscribes two owners and frees the first: the freed handlers sit between live
  // ones, yet the list never holds more than twice the live handlers (and a few).
  Event<int> event;
  std::vector<std::shared_ptr<int>> kept;
  std::vector<int> calls;
  for (int round = 0; round < 1000; ++round) {
    auto freed = std::make_shared<int>(round);
    event.Subscribe([](int) {}, freed);
    kept.push_back(std::make_shared<int>(round));
    event.Subscribe([&calls, round](int) { calls.push_back(round); }, kept.back());
    ASSERT_LE(event.subscriberCount(), 2 * kept.size() + 16) << round;
  }
  // The live handlers stay, in subscription order.
  event.Raise(0);
  ASSERT_EQ(calls.size(), kept.size());
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], static_cast<int>(i));
}

TEST(EventSubscription, AHandlerMaySubscribeWhileTheEventIsRaised) {
  Event<int> event;
  std::vector<int> calls;
  {
    auto gone = std::make_shared<int>(0);
    event.Subscribe([&](int v) { calls.push_back(v); }, gone);
  }
  auto owner = std::make_shared<int>(0);
  event.Subscribe(
      [&](int v) {
        calls.push_back(10 + v);
        event.Subscribe([&](int w) { calls.push_back(20 + w); }, owner);
      },
      owner);
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{11, 12, 22}));
}

// A subscription made by a handler while the last handler's owner is already freed: the raise
// calls exactly the handlers there when it began (the freed owner's too, a component
// subscription's own check skips it), and the new one from the next raise on.
TEST(EventSubscription, ARaiseCallsTheHandlersThereWhenItBegan) {
  Event<int> event;
  std::vector<int> calls;
  auto owner = std::make_shared<int>(0);
  event.Subscribe(
      [&](int v) {
        calls.push_back(10 + v);
        if (v == 1) event.Subscribe([&](int w) { calls.push_back(30 + w); }, owner);
      },
      owner);
  auto last = std::make_shared<int>(0);
  event.Subscribe([&](int v) { calls.push_back(20 + v); }, last);
  last.reset();
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{11, 21}));
  calls.clear();
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{12, 22, 32}));
}

// A handler may subscribe many more while the event is raised, growing the list past its
// storage: the raise still calls exactly the handlers there when it began, in order.
TEST(EventSubscription, AHandlerSubscribingManyDuringARaiseLeavesTheRaiseAsItBegan) {
  for (int before : {1, 7, 100}) {
    Event<int> event;
    std::vector<int> calls;
    for (int i = 0; i < before; ++i) {
      event.Subscribe([&, i](int) {
        calls.push_back(i);
        if (i != 0) return;
        for (int added = 0; added < 5000; ++added) {
          event.Subscribe([&calls](int) { calls.push_back(-1); });
        }
      });
    }
    event.Raise(0);
    std::vector<int> expected(static_cast<std::size_t>(before));
    for (int i = 0; i < before; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(calls, expected) << before << " handlers before the raise";
  }
}

// Owners coming and going by the thousand, a few alive at a time (freed in the order they
// came, so the freed handlers sit before live ones): the list stays within twice the live
// handlers and a few, and the live ones are called in subscription order.
TEST(EventSubscription, ManyOwnersComingAndGoingKeepTheListSmall) {
  for (std::size_t alive : {std::size_t{1}, std::size_t{10}, std::size_t{100}}) {
    Event<int> event;
    std::deque<std::pair<int, std::shared_ptr<int>>> owners;
    std::vector<int> calls;
    for (int round = 0; round < 5000; ++round) {
      owners.emplace_back(round, std::make_shared<int>(round));
      event.Subscribe([&calls, round](int) { calls.push_back(round); }, owners.back().second);
      if (owners.size() > alive) owners.pop_front();
      ASSERT_LE(event.subscriberCount(), 2 * owners.size() + 16)
          << alive << " alive, round " << round;
    }
    // The freed owners' handlers still in the list are called too (it is a component
    // subscription's handler that checks its owner): only the live ones are checked here.
    event.Raise(0);
    std::vector<int> live;
    for (const auto& [round, owner] : owners) live.push_back(round);
    EXPECT_TRUE(std::includes(calls.begin(), calls.end(), live.begin(), live.end())) << alive;
    EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end())) << alive;
  }
}

}  // namespace
}  // namespace cs
