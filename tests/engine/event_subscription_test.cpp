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
