// The calls the app staged, newest first, as a phone's recents list keeps them: who called,
// when, for how long and how the call went. At most 100; the oldest goes first.
//
// Kept as one versioned JSON record, read whole or not at all (any fault gives no list and a
// reason).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

struct RecentCall {
  enum class Outcome { Answered, Declined, Missed };
  std::string callerId;      // the caller's id in the list of callers
  std::string name;          // the caller's name when they called
  std::int64_t start = 0;    // when it rang: seconds since 1970-01-01 UTC
  int utcOffsetMinutes = 0;  // the phone's time zone then
  int seconds = 0;           // how long the answered call lasted
  Outcome outcome = Outcome::Answered;
  friend bool operator==(const RecentCall&, const RecentCall&) = default;
};

struct RecentCalls {
  static constexpr int kVersion = 1;
  static constexpr std::size_t kMaxCalls = 100;

  std::vector<RecentCall> calls;  // newest first

  // Puts `call` first, dropping the oldest beyond kMaxCalls.
  void Add(RecentCall call);
  friend bool operator==(const RecentCalls&, const RecentCalls&) = default;
};

// "answered", "declined" or "missed".
const char* OutcomeName(RecentCall::Outcome outcome);

std::string RecentCallsToRecord(const RecentCalls& recents);
// The calls of a record; on any fault, nothing and the reason in `problem`.
std::optional<RecentCalls> RecentCallsFromRecord(std::string_view record, std::string& problem);

// How the recents list shows when a call rang, seen at `now` (both in the call's time zone):
// "09:30" today, "Yesterday 09:30", "Mon 09:30" within the week, else "4 Jan 2027".
std::string WhenText(std::int64_t start, int utcOffsetMinutes, std::int64_t now);
// "1:05" for 65 seconds, "1:02:03" past an hour.
std::string DurationText(int seconds);

}  // namespace cs
