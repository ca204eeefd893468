/*
 * Writes trace entries to the page's log and folds runs of equal ones: the first is written at
 * once, repeats are only counted, and the next different entry writes out the count before itself.
 */
#include "platform/web/web_trace_sink.h"

#include <string>

#include "platform/web/page_calls.h"

namespace cs {

namespace {

void WriteLine(const TraceEntry& entry, const std::string& line) {
  js_log_line(std::string(TraceKindName(entry.kind)).c_str(), line.c_str());
}

}  // namespace

void WebTraceSink::Write(const TraceEntry& entry) {
  // Without started_, the first entry could match the default last_ and go unwritten.
  if (started_ && entry.kind == last_.kind && entry.text == last_.text) {
    ++repeats_;
    last_.time = entry.time;
    return;
  }
  if (repeats_ > 0) {
    // An entry seen four times gives its own line, then one ending in "(repeated 3 more times)".
    WriteLine(last_, FormatTraceLine(last_) + " (repeated " + std::to_string(repeats_) +
                         (repeats_ == 1 ? " more time)" : " more times)"));
  }
  WriteLine(entry, FormatTraceLine(entry));
  last_ = entry;
  repeats_ = 0;
  started_ = true;
}

}  // namespace cs
