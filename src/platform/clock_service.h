// The wall clock: the date and the time of day where the phone is, for what the app records
// (when a call was staged).
#pragma once

#include <cstdint>

#include "platform/services.h"

namespace cs {

struct WallTime {
  std::int64_t seconds = 0;  // since 1970-01-01 00:00 UTC
  int utcOffsetMinutes = 0;  // the phone's time zone: local time is UTC plus this
};

class ClockService : public Service {
 public:
  using Interface = ClockService;                     // what it is offered as
  static constexpr std::string_view kName = "clock";  // in messages

  // Read afresh on every call, traced as `clock.now SECONDS OFFSET`.
  WallTime Now() {
    const WallTime now = DoNow();
    trace().Call("clock.now", {now.seconds, now.utcOffsetMinutes});
    return now;
  }

 protected:
  virtual WallTime DoNow() = 0;
};

}  // namespace cs
