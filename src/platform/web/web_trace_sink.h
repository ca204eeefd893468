// Web log: every trace entry to the browser console, in the trace's words.
//
// Implements: TraceSink. Log lines go to console.log, warnings to console.warn, errors to
// console.error, platform calls and events to console.debug; the page's developer panel
// keeps the latest lines on screen.
// Lacks: nothing.
#pragma once

#include "engine/trace.h"

namespace cs {

class WebTraceSink : public TraceSink {
 public:
  void Write(const TraceEntry& entry) override;
};

}  // namespace cs
