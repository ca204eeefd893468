/*
 * Checks when routines start, resume and end, by the frame numbers in the probe log. Routines are
 * started by name through a Probe, and the frames run afterwards resume them in steps of 0.25 s.
 * The running count and the trace show what the log can't: routines that ended silently, and
 * errors.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "probe.h"

namespace cs::testing {
namespace {

class RoutineTest : public EngineTest {
 protected:
  RoutineTest() {
    app.LoadScene("s", R"({"objects": [
      {"name": "A", "components": [{"type": "Probe"}]},
      {"name": "B", "components": [{"type": "Probe"}]}]})");
    // Awake and Start happen in this frame and are then cleared from the log, so each test begins
    // at frame 1, time 0.25.
    app.Frames(1, 0.25f);
    Probe::Log().clear();
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  ProbeAt("A").Begin("Count");
  EXPECT_EQ(Probe::Log(), (Lines{"1:A.Count 1"}));
  EXPECT_EQ(app.engine().runningRoutines(), 1u);
  app.Frames(3, 0.25f);
  EXPECT_EQ(Probe::Except("Update"), (Lines{"1:A.Count 1", "2:A.Count 2", "3:A.Count 3"}));
  EXPECT_EQ(app.engine().runningRoutines(), 0u);
  EXPECT_EQ(app.Count(TraceKind::Call, R"(routine.start "Count")"), 1u);
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstLaterFrameAtOrAfterTheDeadline) {
  struct Case {
    float seconds;
    std::uint64_t framesLater;  // frames of 0.25 s after the one that started the wait
  };
  // A wait of 0.3 s is not over after one frame (0.25) but is after two (0.5). A wait of 0 still
  // takes one frame.
  for (const Case& c : {Case{0, 1}, Case{0.25f, 1}, Case{0.3f, 2}, Case{0.5f, 2}}) {
    Probe::Log().clear();
    bool started = false;
    ProbeAt("A").onUpdate = [&](Probe& self) {
      if (!started) self.Begin("Wait", c.seconds);
      started = true;
    };
    const std::uint64_t first = app.engine().frameCount() + 1;
    app.Frames(4, 0.25f);
    // The callback holds references to `started` and `c`, so it has to go before this pass of the
    // loop ends.
    ProbeAt("A").onUpdate = nullptr;
    EXPECT_EQ(Probe::Except("Update"),
              (Lines{std::to_string(first) + ":A.Wait begin",
                     std::to_string(first + c.framesLater) + ":A.Wait end"}))
        << "seconds " << c.seconds;
  }
}

TEST_F(RoutineTest, StopByNameEndsEveryRoutineOfThatNameOnThatComponent) {
  ProbeAt("A").Begin("Count");
  ProbeAt("A").Begin("Count");
  ProbeAt("A").Begin("Wait", 0.25f);
  ProbeAt("B").Begin("Count");
  Probe::Log().clear();
  ProbeAt("A").End("Count");
  // Both of A's counts are gone; A's wait and B's count remain. The single stop call leaves one
  // trace line, though it ended two routines.
  EXPECT_EQ(app.engine().runningRoutines(), 2u);
  app.Frames(1, 0.25f);
  EXPECT_EQ(Probe::Except("Update"), (Lines{"2:A.Wait end", "2:B.Count 2"}));
  EXPECT_EQ(app.Count(TraceKind::Call, R"(routine.stop "Count")"), 1u);
}

TEST_F(RoutineTest, ARoutineThatRaisesIsEndedAndLogged) {
  ProbeAt("A").Begin("TouchLater");
  ProbeAt("B").Begin("Count");
  app.Frames(3, 0.25f);
  EXPECT_EQ(Errors(), (Lines{"Probe on 'A' (TouchLater): the reference 'target' is not set"}));
  EXPECT_EQ(Probe::Except("Update"),
            (Lines{"1:A.TouchLater begin", "1:B.Count 1", "2:B.Count 2", "3:B.Count 3"}));
  EXPECT_EQ(app.engine().runningRoutines(), 0u);
}

TEST_F(RoutineTest, BadStartsAreErrorLines) {
  ProbeAt("A").Begin("Nope");
  ProbeAt("A").Begin("Wait", std::string("soon"));
  EXPECT_EQ(Errors(), (Lines{"Probe on 'A' (StartRoutine): no routine named 'Nope'",
                             "Probe on 'A' (Wait): wrong argument type for the routine"}));
  EXPECT_EQ(app.engine().runningRoutines(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirScene) {
  app.engine().AddSceneText("other", R"({"objects": []})");
  ProbeAt("A").Begin("Count");
  // The load is only requested here. It takes effect at the start of the next frame, before the
  // count could resume, so "Count 2" is never logged.
  app.engine().LoadScene("other");
  app.Frames(2, 0.25f);
  EXPECT_EQ(app.engine().runningRoutines(), 0u);
  EXPECT_EQ(Probe::Except("Update"), (Lines{"1:A.Count 1"}));
}

// What a backend that sleeps between frames wakes for: the earliest delayed call or timed
// wait, now for a routine that waits for the next frame, and nothing when none is pending.
TEST_F(RoutineTest, NextDueIsTheEarliestTimedWork) {
  EXPECT_EQ(app.engine().scheduler().nextDue(), std::numeric_limits<double>::infinity());
  ProbeAt("A").Schedule("Reveal", 1.0f);
  // Due times are absolute: the clock stands at 0.25, so a delay of 1 s is due at 1.25 and the 0.5
  // s wait below at 0.75.
  EXPECT_EQ(app.engine().scheduler().nextDue(), 1.25);
  ProbeAt("B").Begin("Wait", 0.5f);
  EXPECT_EQ(app.engine().scheduler().nextDue(), 0.75);
  ProbeAt("A").Begin("Count");
  EXPECT_EQ(app.engine().scheduler().nextDue(), 0.25);
  app.Frames(3, 0.25f);  // time 1.0: the count and the wait are over
  EXPECT_EQ(app.engine().runningRoutines(), 0u);
  EXPECT_EQ(app.engine().scheduler().nextDue(), 1.25);
  app.Frames(1, 0.25f);
  EXPECT_EQ(app.engine().scheduler().nextDue(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace cs::testing
