#include <gtest/gtest.h>

#include <string>

#include "engine/delayed_calls.h"
#include "probe.h"

namespace cs::testing {
namespace {

class DelayedCallTest : public EngineTest {
 protected:
  DelayedCallTest() {
    app.engine().AddSceneText("other", R"({"objects": []})");
    app.LoadScene("s", R"({"objects": [
      {"name": "A", "components": [{"type": "Probe"}]},
      {"name": "B", "components": [{"type": "Probe"}]}]})");
    app.Frames(1, 0.25f);
    Probe::Log().clear();
  }
};

TEST_F(DelayedCallTest, RunByDueTimeThenRequestOrder) {
  ProbeAt("A").Schedule("Reveal", 0.5f);  // due 0.75
  ProbeAt("B").Schedule("Ping", 0.25f);   // due 0.5: a public operation is invokable too
  ProbeAt("A").Schedule("Ping", 0.25f);   // due 0.5, requested later
  ProbeAt("A").Schedule("Reveal", 1.0f);  // due 1.25
  app.Frames(1, 0.5f);                    // time 0.75
  EXPECT_EQ(Probe::Except("Update"), (Lines{"2:B.Ping", "2:A.Ping", "2:A.Reveal"}));
  EXPECT_EQ(app.engine().delayedCalls().size(), 1u);
  EXPECT_EQ(app.Count(TraceKind::Call, R"(invoke.schedule "Probe.Reveal" 0.5)"), 1u);
  app.Frames(1, 0.25f);  // 1.0: not yet
  EXPECT_EQ(Probe::Except("Update").size(), 3u);
  app.Frames(1, 0.25f);  // 1.25: due
  EXPECT_EQ(Probe::Except("Update").back(), "4:A.Reveal");
}

TEST_F(DelayedCallTest, UnknownNameIsAnErrorLine) {
  ProbeAt("A").Schedule("Nope", 0);
  ProbeAt("A").Schedule("Say", 0);  // takes an argument: not invokable
  app.Frames(1);
  EXPECT_EQ(Errors(), (Lines{"Probe on 'A' (Invoke): no method named 'Nope'",
                             "Probe on 'A' (Invoke): no method named 'Say'"}));
  EXPECT_EQ(app.engine().delayedCalls().size(), 0u);
}

TEST_F(DelayedCallTest, CancelDropsEveryPendingCallOfThatName) {
  ProbeAt("A").Schedule("Reveal", 0.25f);
  ProbeAt("A").Schedule("Reveal", 0.5f);
  ProbeAt("A").Schedule("Ping", 0.25f);
  ProbeAt("B").Schedule("Reveal", 0.25f);
  ProbeAt("A").Cancel("Reveal");
  app.Frames(3, 0.25f);
  EXPECT_EQ(Probe::Except("Update"), (Lines{"2:A.Ping", "2:B.Reveal"}));
  EXPECT_EQ(app.Count(TraceKind::Call, R"(invoke.cancel "Probe.Reveal")"), 1u);
}

TEST_F(DelayedCallTest, CancelFindsOnlyWhatIsStillPending) {
  // Calls that ran, calls of another component and of another name are not cancelled; a call
  // scheduled after a cancel still runs.
  ProbeAt("A").Schedule("Reveal", 0.25f);
  ProbeAt("A").Schedule("Reveal", 0.75f);
  ProbeAt("B").Schedule("Reveal", 0.75f);
  ProbeAt("A").Schedule("Ping", 0.75f);
  app.Frames(1, 0.25f);  // 0.5: A.Reveal ran
  ProbeAt("A").Cancel("Reveal");
  ProbeAt("A").Cancel("Reveal");
  ProbeAt("A").Schedule("Reveal", 0.5f);  // due 1.0
  EXPECT_EQ(app.engine().delayedCalls().size(), 3u);
  app.Frames(2, 0.25f);  // 1.0: all four due
  EXPECT_EQ(Probe::Except("Update"), (Lines{"2:A.Reveal", "4:B.Reveal", "4:A.Ping", "4:A.Reveal"}));
  EXPECT_EQ(app.engine().delayedCalls().size(), 0u);
}

// A call that has run is no longer pending: a later cancel of its name finds only the calls
// still waiting, round after round of reschedules (an ad retry's pattern, all day long).
TEST_F(DelayedCallTest, ACallThatRanIsLeftOutOfLaterCancels) {
  DelayedCalls calls;
  const OperationInfo method{false, [](Component&, const std::string&) {}};
  Component& target = ProbeAt("A");
  for (int round = 0; round < 1000; ++round) {
    calls.Schedule(round, target.weak_from_this(), method, "Probe.Retry");
    calls.Schedule(round + 0.5, target.weak_from_this(), method, "Probe.Retry");
    DelayedCalls::Call ran;
    ASSERT_TRUE(calls.PopDue(round, calls.nextOrder(), ran)) << round;
    ASSERT_EQ(calls.Cancel(&target, "Probe.Retry"), 1u) << "round " << round;
    ASSERT_EQ(calls.size(), 0u) << round;
  }
}

TEST_F(DelayedCallTest, CallsToDestroyedComponentsAreSkipped) {
  ProbeAt("A").Schedule("Reveal", 0.5f);
  app.engine().LoadScene("other");
  app.Frames(4, 0.25f);
  EXPECT_TRUE(Probe::Except("Update").empty());
  EXPECT_TRUE(Errors().empty());
}

// A call scheduled with no delay from inside a delayed call runs in the next frame, so a method
// that keeps rescheduling itself runs once per frame instead of freezing the frame.
TEST_F(DelayedCallTest, ACallScheduledFromACallWithNoDelayRunsNextFrame) {
  ProbeAt("A").Schedule("Again", 0);
  app.Frames(3, 0.25f);
  EXPECT_EQ(Probe::Except("Update"), (Lines{"2:A.Again", "3:A.Again", "4:A.Again"}));
  EXPECT_EQ(app.engine().delayedCalls().size(), 1u);
}

// Something may still hold a component the scene unload destroyed: its pending call is skipped.
TEST_F(DelayedCallTest, CallsToDestroyedComponentsStillHeldAreSkipped) {
  const std::shared_ptr<Component> held = app.Object("A").components().front();
  ProbeAt("A").Schedule("Reveal", 0.5f);
  app.engine().LoadScene("other");
  app.Frames(4, 0.25f);
  EXPECT_TRUE(Probe::Except("Update").empty());
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(DelayedCallTest, AMissingReferenceEndsOnlyThatCall) {
  ProbeAt("A").Schedule("Touch", 0);
  ProbeAt("B").Schedule("Reveal", 0);
  app.Frames(1);
  EXPECT_EQ(Errors(), (Lines{"Probe on 'A' (Probe.Touch): the reference 'target' is not set"}));
  EXPECT_EQ(Probe::Except("Update"), (Lines{"2:B.Reveal"}));
}

}  // namespace
}  // namespace cs::testing
