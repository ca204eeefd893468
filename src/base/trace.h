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

// One argument of a call or event line. It refers to its text (or formats its number into
// itself) and is appended to the line in place, so tracing allocates nothing once the
// trace's line buffer has grown to the longest line.
class TraceArg {
 public:
  TraceArg(std::string_view text) : kind_(Kind::Text), text_(text) {}  // a JSON string
  TraceArg(const std::string& text) : TraceArg(std::string_view(text)) {}
  TraceArg(const char* text) : TraceArg(std::string_view(text)) {}
  TraceArg(bool flag) : kind_(Kind::Raw), text_(flag ? "true" : "false") {}
  // A word written as it is, unquoted (`->`).
  static TraceArg Word(std::string_view word) { return TraceArg(Kind::Raw, word); }
  TraceArg(int number) : TraceArg(static_cast<std::int64_t>(number)) {}
  TraceArg(std::int64_t number);
  TraceArg(std::size_t number);
  TraceArg(float number);
  TraceArg(double number);
  TraceArg(const std::vector<std::string>& texts)
      : kind_(Kind::List), list_(&texts) {}  // a JSON array

  void AppendTo(std::string& line) const;

 private:
  enum class Kind : std::uint8_t { Text, Raw, Number, List };
  TraceArg(Kind kind, std::string_view text) : kind_(kind), text_(text) {}
  Kind kind_;
  std::string_view text_;
  const std::vector<std::string>* list_ = nullptr;
  char number_[32] = {};
  std::uint8_t numberLength_ = 0;
};

// Appends a text as a JSON string (quoted, with JSON escapes).
void AppendJsonString(std::string& out, std::string_view text);
std::string JsonQuote(std::string_view text);

// Shortest decimal form of a float that reads back as the same float ("2", "0.5", "-90").
std::string FormatNumber(float number);

// Writes entries to a sink, stamped with the engine time. One entry is reused for every
// line, so writing allocates nothing in steady state; a sink that keeps lines copies them.
class Trace {
 public:
  using Clock = std::function<double()>;

  Trace(TraceSink& sink, Clock clock) : sink_(&sink), clock_(std::move(clock)) {}

  void Info(std::string_view line) { Write(TraceKind::Log, line); }
  void Warn(std::string_view line) { Write(TraceKind::Warn, line); }
  void Error(std::string_view line) { Write(TraceKind::Error, line); }
  void Call(std::string_view operation, std::initializer_list<TraceArg> args = {}) {
    Write(TraceKind::Call, operation, args);
  }
  void Event(std::string_view event, std::initializer_list<TraceArg> args = {}) {
    Write(TraceKind::Event, event, args);
  }
  void State(std::string_view line) { Write(TraceKind::State, line); }
  // The engine time the lines are stamped with.
  double time() const { return clock_(); }

  void Write(TraceKind kind, std::string_view head, std::initializer_list<TraceArg> args = {});
  // Writes nothing from now on (the engine's teardown).
  void Close() { sink_ = nullptr; }

 private:
  TraceSink* sink_;
  Clock clock_;
  TraceEntry entry_;
};

// Formats an entry as one trace line: `TIME KIND REST`.
std::string FormatTraceLine(const TraceEntry& entry);

}  // namespace cs
