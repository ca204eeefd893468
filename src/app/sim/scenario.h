// Scenario files: one command per line for the headless player (docs/scenario-format.md).
//
// `#` starts a comment, words split on spaces, and a word that begins with `"` is a JSON
// string (it may hold spaces, or be empty). Parsing checks every line before anything runs.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/excerpt.h"
#include "base/read_error.h"

namespace cs {

struct ScenarioCommand {
  int line = 0;
  std::vector<std::string> words;  // the command name first; for `set`, the raw JSON value last
};

struct Scenario {
  std::string file;
  std::vector<ScenarioCommand> commands;
};

// Parses a scenario's text; `file` names it in errors ("FILE:LINE: what is wrong"). Every
// problem of a scenario, in parsing or running it, raises ReadError.
Scenario ParseScenario(std::string_view file, std::string_view text);
Scenario LoadScenario(const std::string& path);

// A number word of a command, else ReadError "WHERE: expected WHAT, got 'WORD'".
template <class N>
N ParseNumber(const std::string& where, const std::string& word, const std::string& what) {
  N value{};
  const char* end = word.data() + word.size();
  auto [ptr, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || ptr != end)
    throw ReadError(where, "expected " + what + ", got " + QuoteExcerpt(word));
  return value;
}

}  // namespace cs
