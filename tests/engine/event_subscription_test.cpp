// SDK events keep no subscription whose owner is gone for good, however many come and go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/event.h"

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

}  // namespace
}  // namespace cs
