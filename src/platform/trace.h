// The trace: every log line, platform call and delivered event, in one stream.
//
// A trace line reads `TIME KIND REST`. Kinds: `log`, `warn`, `error` (a log line, verbatim),
// `call` (a platform operation the app made: `service.operation` then its arguments),
// `event` (a callback delivered to the app) and `state` (an object's dump). Arguments are
// written as JSON strings for text, plain numbers, and `true`/`false` for flags.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

enum class TraceKind : std::uint8_t { Log, Warn, Error, Call, Event, State };

std::string_view TraceKindName(TraceKind kind);

struct TraceEntry {
  double time = 0;  // engine time in seconds
  TraceKind kind = TraceKind::Log;
  std::string text;
};

// Receives every trace entry; each backend supplies one (tests keep them, the scenario player
// prints them, the web backend writes them to the console).
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Write(const TraceEntry& entry) = 0;
};

// One formatted argument of a call or event line.
class TraceArg {
 public:
  TraceArg(std::string_view text);  // written as a JSON string
  TraceArg(const std::string& text) : TraceArg(std::string_view(text)) {}
  TraceArg(const char* text) : TraceArg(std::string_view(text)) {}
  TraceArg(bool flag) : text_(flag ? "true" : "false") {}
  TraceArg(int number) : text_(std::to_string(number)) {}
  TraceArg(std::int64_t number) : text_(std::to_string(number)) {}
  TraceArg(std::size_t number) : text_(std::to_string(number)) {}
  TraceArg(float number);
  TraceArg(const std::vector<std::string>& texts);  // written as a JSON array of strings
  TraceArg(double number);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Quotes and escapes a text as a JSON string.
std::string JsonQuote(std::string_view text);

// Shortest decimal form of a float that reads back as the same float ("2", "0.5", "-90").
std::string FormatNumber(float number);

class Trace {
 public:
  using Clock = std::function<double()>;

  Trace(TraceSink& sink, Clock clock) : sink_(&sink), clock_(std::move(clock)) {}

  void Info(std::string_view line) { Write(TraceKind::Log, std::string(line)); }
  void Warn(std::string_view line) { Write(TraceKind::Warn, std::string(line)); }
  void Error(std::string_view line) { Write(TraceKind::Error, std::string(line)); }
  void Call(std::string_view operation, std::initializer_list<TraceArg> args = {});
  void Event(std::string_view event, std::initializer_list<TraceArg> args = {});
  void State(std::string line) { Write(TraceKind::State, std::move(line)); }

  void Write(TraceKind kind, std::string text);

 private:
  TraceSink* sink_;
  Clock clock_;
};

// Formats an entry as one trace line: `TIME KIND REST`.
std::string FormatTraceLine(const TraceEntry& entry);

}  // namespace cs
