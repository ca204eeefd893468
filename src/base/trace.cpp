/*
 * Builds trace entries and turns them into text. Trace::Write stamps one reused entry with the
 * clock, joins the head and its arguments with single spaces and passes the result to the sink;
 * FormatTraceLine lays such an entry out as a line. Each argument appends itself according to its
 * kind, with texts and list items going through AppendJsonString.
 */
#include "base/trace.h"

#include <charconv>
#include <cstdio>

#include "base/number_text.h"

namespace cs {

std::string_view TraceKindName(TraceKind kind) {
  switch (kind) {
    case TraceKind::Log:
      return "log";
    case TraceKind::Warn:
      return "warn";
    case TraceKind::Error:
      return "error";
    case TraceKind::Call:
      return "call";
    case TraceKind::Event:
      return "event";
    case TraceKind::State:
      return "state";
  }
  // Reached only by a value outside the enumerators, which then reads as a log line.
  return "log";
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string JsonQuote(std::string_view text) {
  std::string quoted;
  AppendJsonString(quoted, text);
  return quoted;
}

namespace {
template <class T>
std::uint8_t IntegerText(T number, char (&buffer)[32]) {
  // A 64-bit integer takes at most 20 characters, so the 32-byte buffer cannot run out and the
  // error code is not looked at.
  return static_cast<std::uint8_t>(std::to_chars(buffer, buffer + sizeof buffer, number).ptr -
                                   buffer);
}
}  // namespace

std::string FormatNumber(float number) {
  char buffer[32];
  return std::string(buffer, ShortestNumberText(number, buffer));
}

// numberLength_ is declared after number_, so the digits are written once number_ has been zeroed;
// the other order would wipe them.
TraceArg::TraceArg(std::int64_t number)
    : kind_(Kind::Number), numberLength_(IntegerText(number, number_)) {}
TraceArg::TraceArg(std::size_t number)
    : kind_(Kind::Number), numberLength_(IntegerText(number, number_)) {}
TraceArg::TraceArg(float number)
    : kind_(Kind::Number),
      numberLength_(static_cast<std::uint8_t>(ShortestNumberText(number, number_))) {}
TraceArg::TraceArg(double number)
    : kind_(Kind::Number),
      numberLength_(static_cast<std::uint8_t>(ShortestNumberText(number, number_))) {}

void TraceArg::AppendTo(std::string& line) const {
  switch (kind_) {
    case Kind::Text:
      AppendJsonString(line, text_);
      break;
    case Kind::Raw:
      line += text_;
      break;
    case Kind::Number:
      line.append(number_, numberLength_);
      break;
    case Kind::List:
      line += '[';
      for (std::size_t i = 0; i < list_->size(); ++i) {
        if (i > 0) line += ',';
        AppendJsonString(line, (*list_)[i]);
      }
      line += ']';
      break;
  }
}

void Trace::Write(TraceKind kind, std::string_view head, std::initializer_list<TraceArg> args) {
  // After Close the clock is not called either.
  if (sink_ == nullptr) return;
  entry_.time = clock_();
  entry_.kind = kind;
  entry_.text.assign(head);
  for (const TraceArg& arg : args) {
    entry_.text += ' ';
    arg.AppendTo(entry_.text);
  }
  sink_->Write(entry_);
}

// A Call entry at 1.5 seconds with the text x gives "1.500 call x".
std::string FormatTraceLine(const TraceEntry& entry) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", entry.time);
  std::string line(time);
  line += ' ';
  line += TraceKindName(entry.kind);
  line += ' ';
  line += entry.text;
  return line;
}

}  // namespace cs
