#include "platform/web/web_trace_sink.h"

#include <emscripten/emscripten.h>

namespace cs {

namespace {

EM_JS(void, js_log_line, (const char* kind, const char* line),
      { CallStageWeb.log(UTF8ToString(kind), UTF8ToString(line)); });

}  // namespace

void WebTraceSink::Write(const TraceEntry& entry) {
  js_log_line(std::string(TraceKindName(entry.kind)).c_str(), FormatTraceLine(entry).c_str());
}

}  // namespace cs
