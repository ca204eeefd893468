// Web log: every trace entry to the browser console, in the trace's words.
//
// Implements: TraceSink. Log lines go to console.log, warnings to console.warn, errors to
// console.error, platform calls and events to console.debug; the page's developer panel
// keeps the latest lines on screen. A run of entries that repeat the one before (same kind
// and text, as from a component that logs on every frame) is written once, and its length
// with the run's last time when the run ends: a console line costs the page about as much
// as the rest of a frame.
// Lacks: nothing.
#pragma once

#include "base/trace.h"

namespace cs {

class WebTraceSink : public TraceSink {
 public:
  void Write(const TraceEntry& entry) override;

 private:
  TraceEntry last_;  // the latest entry, of the run being counted
  int repeats_ = 0;  // entries of that run not written yet
  bool started_ = false;
};

}  // namespace cs
