// The recent calls: their record, how they read, and the calls the call screen logs.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "caller/call_connect.h"
#include "caller/recent_calls.h"
#include "caller/recents_store.h"
#include "caller_harness.h"
#include "platform/device_service.h"

namespace cs::testing {
namespace {

using nlohmann::json;
using Outcome = RecentCall::Outcome;

TEST(RecentCalls, ARecordReadsBackAndAFaultyOneGivesNoCallsAndAReason) {
  RecentCalls recents;
  // The later start goes in second, so the record must keep the order as well as the fields. The ë
  // checks that a name outside ASCII survives the trip through JSON.
  recents.Add({"c1", "Mom", 1799055000, 60, 65, Outcome::Answered});
  recents.Add({"c4", "Zoë", 1799055100, -300, 0, Outcome::Missed});
  std::string problem;
  const auto read = RecentCallsFromRecord(RecentCallsToRecord(recents), problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(*read, recents);
  EXPECT_EQ(read->calls.front().name, "Zoë");

  const json good = json::parse(RecentCallsToRecord(recents));
  // Works on a copy of the good record, so each case carries one fault and no case sees the change
  // another made.
  auto with = [&](const std::function<void(json&)>& change) {
    json record = good;
    change(record);
    return record.dump();
  };
  const struct {
    const char* what;
    std::string record;
    // A part of the reason, looked up inside the whole message; for a bad field it is the field's
    // quoted name.
    const char* reason;
  } cases[] = {
      {"not JSON", "{\"version\": 1, \"calls\": [", "not a JSON object"},
      {"a newer version", with([](json& r) { r["version"] = 2; }), "newer version"},
      {"no calls", with([](json& r) { r.erase("calls"); }), "'calls' is missing"},
      {"101 calls", with([](json& r) {
         // One entry more than a record may hold. The first is an empty object and the rest are
         // copies of it, yet the reason has to name 'calls', the list itself, not a field its
         // entries lack.
         r["calls"] = json::array();
         for (int i = 0; i < 101; ++i)
           r["calls"].push_back(r["calls"].size() ? r["calls"][0] : json::object());
       }),
       "'calls'"},
      {"an outcome of its own", with([](json& r) { r["calls"][0]["outcome"] = "hung up"; }),
       "'outcome'"},
      {"a negative length", with([](json& r) { r["calls"][1]["seconds"] = -1; }), "'seconds'"},
      {"a start as text", with([](json& r) { r["calls"][0]["start"] = "today"; }), "'start'"},
      {"a name too long", with([](json& r) { r["calls"][0]["name"] = std::string(41, 'a'); }),
       "'name'"},
  };
  // `problem` is carried from case to case and no two cases expect the same reason, so a refusal
  // that left the earlier text in place would fail here.
  for (const auto& c : cases) {
    EXPECT_FALSE(RecentCallsFromRecord(c.record, problem)) << c.what;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
  }
}

TEST(RecentCalls, TheNewestComesFirstAndTheHundredAndFirstDropsTheOldest) {
  RecentCalls recents;
  // The start doubles as a serial number: 0 to 100 go in, 0 is dropped as the oldest, and 100 to 1
  // are left, newest first.
  for (int i = 0; i < 101; ++i) recents.Add({"c1", "Mom", i, 0, 0, Outcome::Declined});
  ASSERT_EQ(recents.calls.size(), RecentCalls::kMaxCalls);
  EXPECT_EQ(recents.calls.front().start, 100);
  EXPECT_EQ(recents.calls.back().start, 1);
}

// When a call rang as the list says it, seen on Monday 2027-01-04 at 09:30 UTC.
TEST(RecentCalls, WhenACallRangReadsAsAPhoneSaysIt) {
  const std::int64_t now = 1799055000;
  // Days are calendar days, not spans of 24 hours: 9 h 30 min before `now` is midnight and still
  // today, and one minute earlier is yesterday. Six days back still reads as a weekday; seven
  // would give today's own weekday again, so the date takes over.
  const struct {
    std::int64_t start;
    // Applied to the call and to `now` alike. At -600 both fall on Sunday 23:30, so the call reads
    // as today's, without "Yesterday".
    int offset;  // minutes
    const char* text;
  } cases[] = {
      {now, 0, "09:30"},
      {now - 9 * 3600 - 30 * 60, 0, "00:00"},
      {now - 9 * 3600 - 31 * 60, 0, "Yesterday 23:59"},
      {now - 2 * 86400, 0, "Sat 09:30"},
      {now - 6 * 86400, 0, "Tue 09:30"},
      {now - 7 * 86400, 0, "28 Dec 2026"},
      {now - 400 * 86400, 0, "30 Nov 2025"},
      {now, 60, "10:30"},        // an hour east of UTC
      {now, -10 * 60, "23:30"},  // in Hawaii, where it is still Sunday
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WhenText(c.start, c.offset, now), c.text) << c.start << " " << c.offset;
  }
  // Minutes get a leading zero only once there are hours before them: 3723 is 3600 + 2 * 60 + 3,
  // hence 1:02:03.
  EXPECT_EQ(DurationText(0), "0:00");
  EXPECT_EQ(DurationText(65), "1:05");
  EXPECT_EQ(DurationText(3723), "1:02:03");
}

// Runs the engine `seconds` on, and a tenth of a second more.
void RunFor(TestApp& app, int seconds) {
  // The extra frame takes the clock past the whole second, which a sum of 0.1f steps need not
  // reach exactly. 12 s become 121 frames, about 12.1 s, still logged as 12.
  app.Frames(seconds * 10 + 1, 0.1f);
}

// Runs the engine through the connecting screen an answered call opens with.
void Connect(TestApp& app) {
  // The cast drops any part of a frame, and the extra frame makes up for it: a length of 2.25 s,
  // say, would run 23 frames.
  app.Frames(static_cast<int>(CallConnect::kConnectSeconds * 10) + 1, 0.1f);
}

// Every staged call is logged with its caller, when it rang, how long and how it went.
TEST(CallLog, EveryStagedCallIsLoggedWithItsOutcome) {
  const struct {
    const char* what;
    std::function<void(TestApp&)> act;
    std::vector<std::pair<Outcome, int>> logged;  // newest first: outcome, seconds
  } cases[] = {
      {"answered for 12 s, then ended",
       [](TestApp& a) {
         // The 12 s expected are those run after Connect; the time on the connecting screen is not
         // part of the call's length.
         a.engine().Press(a.Object("Canvas/Incoming/Answer"));
         Connect(a);
         RunFor(a, 12);
         a.engine().Press(a.Object("Canvas/CallAnsweredPanel/EndCall"));
       },
       {{Outcome::Answered, 12}}},
      {"declined",
       [](TestApp& a) { a.engine().Press(a.Object("Canvas/Incoming/Decline")); },
       {{Outcome::Declined, 0}}},
      {"declined with Back",
       [](TestApp& a) { a.engine().service<DeviceService>().PressBack(); },
       {{Outcome::Declined, 0}}},
      // Hung up before it connected, the call was never taken.
      {"hung up while connecting",
       [](TestApp& a) {
         a.engine().Press(a.Object("Canvas/Incoming/Answer"));
         // A single frame leaves the connecting screen up, so the press below lands on that
         // screen's own end button.
         a.Frames(1);
         a.engine().Press(a.Object("Canvas/Connecting/EndCall"));
       },
       {{Outcome::Declined, 0}}},
      {"missed, then called back for 3 s",
       [](TestApp& a) {
         // Long enough for the ringing to give up. Calling back then makes a second call with an
         // entry of its own, which stands before the missed one, and it goes straight to
         // connecting, with no Answer to press.
         RunFor(a, 46);
         a.engine().Press(a.Object("Canvas/Missed/CallBack"));
         a.Frames(1);
         Connect(a);
         RunFor(a, 3);
         a.engine().Press(a.Object("Canvas/CallAnsweredPanel/EndCall"));
       },
       {{Outcome::Answered, 3}, {Outcome::Missed, 0}}},
      {"answered, restarted and ended",
       [](TestApp& a) {
         a.engine().Press(a.Object("Canvas/Incoming/Answer"));
         Connect(a);
         RunFor(a, 2);
         // Restart closes the first call at 2 s and opens another that is already answered: its
         // second is counted with no Answer and no connecting screen in between.
         a.engine().Press(a.Object("Canvas/CallAnsweredPanel/Restart"));
         a.Frames(2);
         RunFor(a, 1);
         a.engine().Press(a.Object("Canvas/CallAnsweredPanel/EndCall"));
       },
       {{Outcome::Answered, 1}, {Outcome::Answered, 2}}},
      {"still ringing: nothing yet", [](TestApp& a) { RunFor(a, 10); }, {}},
  };
  for (const auto& c : cases) {
    CallerProfile profile;
    profile.name = "Grandma Rosa";
    // A new app for each case, since the list compared below is the whole log and entries from an
    // earlier case would spoil it.
    CallerHarness h("call", &profile);
    c.act(h.app);
    h.app.Frames(2);
    // With nothing logged there may be no record at all; an empty one then stands in, so "still
    // ringing" compares as an empty list.
    const auto record = h.app.engine().service<StorageService>().Read(kRecentsKey);
    std::string problem;
    const auto recents =
        RecentCallsFromRecord(record.value_or(R"({"version":1,"calls":[]})"), problem);
    ASSERT_TRUE(recents) << c.what << ": " << problem;
    std::vector<std::pair<Outcome, int>> logged;
    for (const RecentCall& call : recents->calls) {
      logged.emplace_back(call.outcome, call.seconds);
      EXPECT_EQ(call.callerId, "c1") << c.what;
      EXPECT_EQ(call.name, "Grandma Rosa") << c.what;
      // Only a lower bound, because the clock runs on while the case acts: the call back rings
      // more than 46 s after the missed one.
      EXPECT_GE(call.start, 1799055000) << c.what;
    }
    EXPECT_EQ(logged, c.logged) << c.what;
  }
}

// "Call again" rings with that caller, made the one used last; a caller deleted since cannot.
TEST(RecentsList, CallAgainRingsWithThatCallerOrSaysTheyAreGone) {
  CallerHarness h("setup");
  Engine& e = h.app.engine();
  // A second caller in the list, so the name that rings at the end depends on the entry pressed
  // and is not simply the only one there.
  e.Press(h.app.Object("Canvas/Form/Callers/Add"));
  e.Press(h.app.Object("Canvas/Presets/Preset4"));
  h.app.Frames(1);
  RecentCalls recents;
  recents.Add({"c1", "Alex Morgan", 1799050000, 0, 30, Outcome::Answered});
  // No caller has the id c9, which makes this the deleted one. Added last, it is row 0 of the
  // list.
  recents.Add({"c9", "Gone Caller", 1799051000, 0, 0, Outcome::Missed});
  // Saved before the scene loads, so that the screen finds the two calls when it fills its list.
  SaveRecents(e, recents);
  h.app.LoadAppScene("recents");
  h.app.Frames(1);
  const ListView& list = *h.app.Object("Canvas/List").Get<ListView>();
  ASSERT_EQ(list.entries.size(), 2u);
  // 4000 s before 09:30 is 08:23:20, and the seconds are dropped. A missed call shows no length,
  // while the answered one below has its 0:30 between outcome and time.
  EXPECT_EQ(list.entries[0].text + " | " + list.entries[0].detail, "Gone Caller | Missed · 08:23");
  EXPECT_EQ(list.entries[1].text + " | " + list.entries[1].detail,
            "Alex Morgan | Answered · 0:30 · 08:06");
  e.PressEntry(h.app.Object("Canvas/List"), 0, 0);
  h.app.Frames(2);
  EXPECT_EQ(h.app.Object("Canvas/Status").Get<Text>()->text,
            "Gone Caller is no longer one of your callers.");
  // The refusal above left the list on screen, so the other entry can still be pressed without
  // loading the scene again.
  e.PressEntry(h.app.Object("Canvas/List"), 1, 0);
  h.app.Frames(2);
  EXPECT_EQ(h.app.Object("Canvas/Incoming/CallerName").Get<Text>()->text, "Alex Morgan");
}

}  // namespace
}  // namespace cs::testing
