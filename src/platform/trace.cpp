/*
 * Turns calls, events and log lines into timed entries for the sink. Each TraceArg formats its
 * value when constructed, Join strings the results together, and Trace::Write adds the time. The
 * sink is held by pointer and must outlive the Trace.
 */
#include "platform/trace.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace cs {

std::string_view TraceKindName(TraceKind kind) {
  switch (kind) {
    case TraceKind::Log: return "log";
    case TraceKind::Warn: return "warn";
    case TraceKind::Error: return "error";
    case TraceKind::Call: return "call";
    case TraceKind::Event: return "event";
    case TraceKind::State: return "state";
  }
  // Reached only by a value outside the enumerators.
  return "log";
}

std::string JsonQuote(std::string_view text) {
  // Indent -1 and JSON escaping keep the text on one line, and the replace handler substitutes
  // invalid UTF-8 where the default would throw.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false,
                                                nlohmann::json::error_handler_t::replace);
}

namespace {
// Shortest text that reads back as the same number. Emscripten's libc++ 13 has no
// floating-point std::to_chars; there the shortest round-tripping %g precision stands in.
template <class T>
std::string ShortestText(T number) {
  char buffer[32];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  for (int precision = 1;; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(number));
    // For 0.25, precision 1 gives "0.2", which fails, and precision 2 gives "0.25". Seventeen
    // digits are enough for any double, and the limit also ends the loop for NaN, which never
    // equals itself.
    if (static_cast<T>(std::strtod(buffer, nullptr)) == number || precision >= 17) return buffer;
  }
#else
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  // to_chars writes no terminating null, so the end comes from `result.ptr`.
  return std::string(buffer, result.ptr);
#endif
}
}  // namespace

std::string FormatNumber(float number) { return ShortestText(number); }

TraceArg::TraceArg(std::string_view text) : text_(JsonQuote(text)) {}
TraceArg::TraceArg(const std::vector<std::string>& texts) : text_(nlohmann::json(texts).dump()) {}
// Formatted as a float: widened to double first, 0.1f would print as 0.10000000149011612.
TraceArg::TraceArg(float number) : text_(FormatNumber(number)) {}
TraceArg::TraceArg(double number) : text_(ShortestText(number)) {}

namespace {
std::string Join(std::string_view head, std::initializer_list<TraceArg> args) {
  // "screen.size" with 1080 and 1920 becomes "screen.size 1080 1920"; without arguments the head
  // stands alone.
  std::string line(head);
  for (const TraceArg& arg : args) {
    line += ' ';
    line += arg.text();
  }
  return line;
}
}  // namespace

void Trace::Call(std::string_view operation, std::initializer_list<TraceArg> args) {
  Write(TraceKind::Call, Join(operation, args));
}

void Trace::Event(std::string_view event, std::initializer_list<TraceArg> args) {
  Write(TraceKind::Event, Join(event, args));
}

void Trace::Write(TraceKind kind, std::string text) {
  sink_->Write(TraceEntry{clock_(), kind, std::move(text)});
}

std::string FormatTraceLine(const TraceEntry& entry) {
  char time[32];
  // Three decimals give milliseconds: a call at 1.5 seconds starts "1.500 call".
  std::snprintf(time, sizeof time, "%.3f", entry.time);
  std::string line(time);
  line += ' ';
  line += TraceKindName(entry.kind);
  line += ' ';
  line += entry.text;
  return line;
}

}  // namespace cs
