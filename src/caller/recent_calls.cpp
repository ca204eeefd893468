/*
 * Turns the list of recent calls into a JSON record and back, and words a call's time and length
 * for display. Reading goes through helpers that throw RecordFault at the first wrong member;
 * RecentCallsFromRecord catches it, so one bad call refuses the whole record. The date code works
 * on whole days since 1970 and needs no time zone data, since each call carries its own offset
 * from UTC.
 */
#include "caller/recent_calls.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "caller/caller_profile.h"
#include "caller/record_reading.h"

namespace cs {

namespace {

using nlohmann::json;

constexpr std::array<RecentCall::Outcome, 3> kOutcomes{
    RecentCall::Outcome::Answered, RecentCall::Outcome::Declined, RecentCall::Outcome::Missed};

std::int64_t Whole(const json& object, const char* name, std::int64_t low, std::int64_t high) {
  const json& value = Member(object, name);
  // The type is tested first because `get` would quietly cut a fraction, and on a string would
  // throw an exception that RecentCallsFromRecord does not catch.
  if (!value.is_number_integer() || value.get<std::int64_t>() < low ||
      value.get<std::int64_t>() > high) {
    throw RecordFault{std::string("'") + name + "' is not a number in range"};
  }
  return value.get<std::int64_t>();
}

std::string Text(const json& object, const char* name, std::size_t maxCharacters) {
  const json& value = Member(object, name);
  if (!value.is_string() || CharacterCount(value.get<std::string>()) > maxCharacters) {
    throw RecordFault{std::string("'") + name + "' is not a text of at most " +
                      std::to_string(maxCharacters) + " characters"};
  }
  return value.get<std::string>();
}

RecentCall CallFromJson(const json& entry) {
  if (!entry.is_object()) throw RecordFault{"a call is not a JSON object"};
  RecentCall call;
  call.callerId = Text(entry, "caller", 11);
  call.name = Text(entry, "name", CallerProfile::kMaxName);
  call.start = Whole(entry, "start", 0, std::int64_t{1} << 40);
  call.utcOffsetMinutes = static_cast<int>(Whole(entry, "utcOffset", -16 * 60, 16 * 60));
  // The upper bound of 2^30 fits an int, so the cast loses nothing.
  call.seconds = static_cast<int>(Whole(entry, "seconds", 0, 1 << 30));
  const json& outcome = Member(entry, "outcome");
  for (RecentCall::Outcome o : kOutcomes) {
    // Compared with the same names RecentCallsToRecord writes; a value that is not a string equals
    // none of them and is refused.
    if (outcome == OutcomeName(o)) {
      call.outcome = o;
      return call;
    }
  }
  throw RecordFault{"'outcome' is not answered, declined or missed"};
}

// Days since 1970-01-01 of a civil date's day number, and back (the proleptic Gregorian
// calendar).
struct Date {
  int year, month, day;
};
Date DateOfDay(std::int64_t days) {
  // Counts from 1 March of year 0 instead, so a leap day falls at the end of a year. Day 0 becomes
  // 719468: era 4, year 369 of the era, day 306 of that year, which is 1 January 1970.
  days += 719468;
  // Division cuts toward zero, so negative days are shifted first to round down.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days gathered so far, so that dividing by 365 gives a year from 0 to 399.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months counted from March: 0 is March, 10 January, 11 February.
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the year begun the March before, hence the added one.
  return {static_cast<int>(yearOfEra + era * 400 + (month <= 2)), month, day};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Takes one off when there is a remainder and the signs differ: -60 by 86400 gives -1, where `/`
  // gives 0.
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

void RecentCalls::Add(RecentCall call) {
  calls.insert(calls.begin(), std::move(call));
  // New calls go in at the front, so the cut at the end drops the one added longest ago.
  if (calls.size() > kMaxCalls) calls.resize(kMaxCalls);
}

const char* OutcomeName(RecentCall::Outcome outcome) {
  switch (outcome) {
    case RecentCall::Outcome::Answered:
      return "answered";
    case RecentCall::Outcome::Declined:
      return "declined";
    case RecentCall::Outcome::Missed:
      return "missed";
  }
  return "";
}

std::string RecentCallsToRecord(const RecentCalls& recents) {
  json calls = json::array();
  for (const RecentCall& call : recents.calls) {
    calls.push_back({{"caller", call.callerId},
                     {"name", call.name},
                     {"start", call.start},
                     {"utcOffset", call.utcOffsetMinutes},
                     {"seconds", call.seconds},
                     {"outcome", OutcomeName(call.outcome)}});
  }
  // Text that is not valid UTF-8 gets replacement characters; by default `dump` would throw on it.
  return json{{"version", RecentCalls::kVersion}, {"calls", std::move(calls)}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
}

std::optional<RecentCalls> RecentCallsFromRecord(std::string_view record, std::string& problem) {
  try {
    const json document = ParseRecord(record, RecentCalls::kVersion);
    const json& calls = Member(document, "calls");
    if (!calls.is_array() || calls.size() > RecentCalls::kMaxCalls) {
      throw RecordFault{"'calls' is not a list of at most 100 calls"};
    }
    RecentCalls recents;
    for (const json& entry : calls) recents.calls.push_back(CallFromJson(entry));
    return recents;
  } catch (const RecordFault& fault) {
    problem = fault.what;
    return std::nullopt;
  }
}

std::string WhenText(std::int64_t start, int utcOffsetMinutes, std::int64_t now) {
  static constexpr const char* kDays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Both times use the call's own offset, so "today" is the day where the call was made. A start
  // of 1800 with an offset of -60 gives -1800: day -1, minute 1410, "23:30".
  const std::int64_t local = start + utcOffsetMinutes * 60;
  const std::int64_t day = FloorDiv(local, 86400);
  const std::int64_t today = FloorDiv(now + utcOffsetMinutes * 60, 86400);
  const std::int64_t minute = FloorDiv(local - day * 86400, 60);
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(minute / 60),
                static_cast<int>(minute % 60));
  if (day == today) return clock;
  if (day == today - 1) return std::string("Yesterday ") + clock;
  // Two to six days back; at seven the weekday would be today's own. A day after today gets a full
  // date.
  if (day < today && day > today - 7) {
    // Day 0 was a Thursday, which heads the table. The second modulo keeps earlier days in range:
    // -1 gives 6, "Wed".
    return std::string(kDays[((day % 7) + 7) % 7]) + " " + clock;
  }
  const Date date = DateOfDay(day);
  return std::to_string(date.day) + " " + kMonths[date.month - 1] + " " + std::to_string(date.year);
}

std::string DurationText(int seconds) {
  char text[24];
  // 3725 gives "1:02:05", 65 gives "1:05".
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  }
  return text;
}

}  // namespace cs
