// Web wall clock: the browser's Date, with the time zone it gives the page.
// Implements: all of ClockService. Lacks: nothing.
#pragma once

#include "platform/clock_service.h"

namespace cs {

class WebClock : public ClockService {
 protected:
  WallTime DoNow() override;
};

}  // namespace cs
