// The web log: a run of repeated entries is written once, and its length with the run's last
// time when a different entry ends it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/web/web_engine.h"
#include "platform/web/web_trace_sink.h"

namespace cs::testing {
namespace {

struct RunCase {
  const char* what;
  std::vector<TraceEntry> entries;
  // Each line reads as the page's log level, the time in seconds to three decimals, the entry's
  // kind and its text; a run's closing line adds the count.
  std::vector<std::string> lines;  // the page's log_line calls
  friend void PrintTo(const RunCase& c, std::ostream* out) { *out << c.what; }
};

class WebTraceSinkTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(WebTraceSinkTest, ARunOfRepeatsIsOneLineAndItsLengthOnceItEnds) {
  // No WebEngine is built here, and the page is shared between tests, so calls left by an earlier
  // one are cleared first.
  ResetPage();
  WebTraceSink sink;
  // With ticks at 1, 2 and 3 and "done" at 4, the first tick is written at once and the next two
  // are held back. "done" then brings out the 3.000 line with "2 more times", followed by its own.
  for (const TraceEntry& entry : GetParam().entries) sink.Write(entry);
  EXPECT_EQ(Page().Take(), GetParam().lines);
}

// kWarnTick has the time and text of kTick2 and differs only in kind, which is enough to end a
// run.
const TraceEntry kTick1{1, TraceKind::Log, "tick"}, kTick2{2, TraceKind::Log, "tick"},
    kTick3{3, TraceKind::Log, "tick"}, kWarnTick{2, TraceKind::Warn, "tick"},
    kDone{4, TraceKind::Log, "done"};

INSTANTIATE_TEST_SUITE_P(
    Runs, WebTraceSinkTest,
    ::testing::Values(
        RunCase{
            "two repeats",
            {kTick1, kTick2, kTick3, kDone},
            {"log_line log 1.000 log tick", "log_line log 3.000 log tick (repeated 2 more times)",
             "log_line log 4.000 log done"}},
        RunCase{
            "one repeat",
            {kTick1, kTick2, kDone},
            {"log_line log 1.000 log tick", "log_line log 2.000 log tick (repeated 1 more time)",
             "log_line log 4.000 log done"}},
        RunCase{"the same text of another kind",
                {kTick1, kWarnTick},
                {"log_line log 1.000 log tick", "log_line warn 2.000 warn tick"}},
        RunCase{"a run not yet ended", {kTick1, kTick2}, {"log_line log 1.000 log tick"}}),
    [](const auto& info) { return TestName(info.param.what); });

}  // namespace
}  // namespace cs::testing
