// One piece of work for a component (a hook, a delayed call, a routine step, a button's call,
// an event handler), run so that an error it raises goes no further: the error is written to
// the log as "TYPE on 'OBJECT PATH' (WORK): WHAT" and the caller goes on with its next piece.
#pragma once

#include <exception>
#include <string_view>

namespace cs {

class Component;
class Trace;

// Writes the error line of `work` on `component`.
void ReportWorkError(Trace& trace, const Component& component, std::string_view work,
                     std::string_view what);

template <class F>
void RunGuarded(Trace& trace, Component& component, std::string_view work, F&& f) {
  try {
    f();
  } catch (const std::exception& error) {
    ReportWorkError(trace, component, work, error.what());
  }
}

}  // namespace cs
