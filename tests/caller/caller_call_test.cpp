// The caller's call scene as a whole: what the call's own components do in it.
#include <gtest/gtest.h>

#include <string>

#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;
using testing::kPanel;

TEST(CallerCall, WhatNewsIsHiddenOnceAskedUntilRestart) {
  CallerHarness h("call");
  h.app.engine().Press(h.app.Object("Canvas/Incoming/Answer"));
  h.app.engine().Press(h.app.Object(std::string(kPanel) + "/AskAnswer"));
  EXPECT_FALSE(h.app.Object(std::string(kPanel) + "/AskAnswer").activeSelf());
  h.app.engine().Press(h.app.Object(std::string(kPanel) + "/Restart"));
  h.app.Frames(1);
  EXPECT_TRUE(h.app.Object(std::string(kPanel) + "/AskAnswer").activeSelf());
}

}  // namespace
}  // namespace cs
