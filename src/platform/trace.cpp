#include "platform/trace.h"

#include <charconv>
#include <cstdio>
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
  return "log";
}

std::string JsonQuote(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false,
                                                nlohmann::json::error_handler_t::replace);
}

std::string FormatNumber(float number) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

TraceArg::TraceArg(std::string_view text) : text_(JsonQuote(text)) {}
TraceArg::TraceArg(const std::vector<std::string>& texts) : text_(nlohmann::json(texts).dump()) {}
TraceArg::TraceArg(float number) : text_(FormatNumber(number)) {}
TraceArg::TraceArg(double number) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  text_.assign(buffer, result.ptr);
}

namespace {
std::string Join(std::string_view head, std::initializer_list<TraceArg> args) {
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
  std::snprintf(time, sizeof time, "%.3f", entry.time);
  std::string line(time);
  line += ' ';
  line += TraceKindName(entry.kind);
  line += ' ';
  line += entry.text;
  return line;
}

}  // namespace cs
