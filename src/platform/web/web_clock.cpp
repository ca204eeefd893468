/*
 * Builds the wall time from the page's milliseconds, floored to whole seconds.
 */
#include "platform/web/web_clock.h"

#include <cmath>

#include "platform/web/page_calls.h"

namespace cs {

WallTime WebClock::DoNow() {
  return {static_cast<std::int64_t>(std::floor(js_clock_now() / 1000)), js_clock_utc_offset()};
}

}  // namespace cs
