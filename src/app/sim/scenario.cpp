/*
 * Turns the text of a scenario into a list of commands without running any of them. Each line
 * loses its comment, is split into words and is then looked up in the command tables, so the first
 * faulty line raises and no partial Scenario is returned. A `set` line takes an extra step that
 * puts its value back together as raw JSON. The line numbers stored here are what the player later
 * uses to place its own errors.
 */
#include "app/sim/scenario.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/command_table.h"
#include "base/excerpt.h"
#include "base/text_file.h"

namespace cs {

namespace {

// Splits a line into words; a word starting with '"' is a JSON string.
std::vector<std::string> SplitWords(const std::string& where, std::string_view line,
                                    std::vector<std::size_t>& starts) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    // `starts` grows in step with `words`: entry n is the offset in the line at which word n
    // begins. ParseScenario needs it to cut out the raw value of `set`.
    starts.push_back(i);
    if (line[i] == '"') {
      // An escape is skipped as a pair, so `\"` does not end the string. A backslash at the very
      // end carries the position past the line, which the test below reports as unterminated.
      std::size_t end = i + 1;
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
      if (end >= line.size()) throw ReadError(where, "unterminated string");
      try {
        words.push_back(nlohmann::json::parse(line.substr(i, end - i + 1)).get<std::string>());
      } catch (const nlohmann::json::exception&) {
        throw ReadError(where, "malformed string " + QuoteExcerpt(line.substr(i, end - i + 1)));
      }
      // Text right after the closing quote belongs to the same word ("Front Camera":front).
      i = end + 1;
      // Without a later blank the search gives npos, which min turns into the line's length.
      const std::size_t tail = std::min(line.find_first_of(" \t", i), line.size());
      words.back() += line.substr(i, tail - i);
      i = tail;
    } else {
      std::size_t end = line.find_first_of(" \t", i);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

// Strips a comment: '#' outside a JSON string.
std::string_view StripComment(std::string_view line) {
  // A quote toggles the state and an escape inside a string is skipped, so in `type Box "a # b" #
  // note` only the second `#` starts a comment.
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (inString && line[i] == '\\') {
      ++i;
    } else if (line[i] == '"') {
      inString = !inString;
    } else if (line[i] == '#' && !inString) {
      return line.substr(0, i);
    }
  }
  return line;
}

}  // namespace

Scenario ParseScenario(std::string_view file, std::string_view text) {
  Scenario scenario;
  scenario.file = std::string(file);
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // getline splits at LF and leaves the CR of a CR LF ending. A CR that remains after this is
    // refused, since a file with CR endings would arrive as one line and a `#` near its top would
    // silently drop all the rest.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string where = scenario.file + ":" + std::to_string(number);
    if (raw.find('\r') != std::string::npos) {
      throw ReadError(where, "the line ends are CR alone; a scenario's lines end in LF or CR LF");
    }
    const std::string_view line = StripComment(raw);
    std::vector<std::size_t> starts;
    ScenarioCommand command;
    command.line = number;
    command.words = SplitWords(where, line, starts);
    // Blank and comment lines give no command but have already been counted, so later commands
    // keep their true line numbers.
    if (command.words.empty()) continue;
    if (command.words[0] == "set") {
      // The value is the rest of the line, in scene-file (JSON) syntax.
      if (starts.size() < 4) throw ReadError(where, "set needs PATH COMPONENT.FIELD VALUE");
      // A value may have been split at its spaces: `set Box T.f [1, 2]` gives five words. The text
      // from the fourth word on is taken whole, and the list becomes `set`, `Box`, `T.f`, `[1,
      // 2]`.
      std::string value(line.substr(starts[3]));
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
      if (!nlohmann::json::accept(value)) {
        throw ReadError(where, "set: the value is not valid JSON: " + QuoteExcerpt(value));
      }
      command.words.resize(3);
      command.words.push_back(std::move(value));
    }
    // Called only for its check; the player looks the entry up again when it runs the command. It
    // has to come after the `set` step, so that the value counts as one argument however many
    // spaces it holds.
    static_cast<void>(FindCommand(where, command.words));
    scenario.commands.push_back(std::move(command));
  }
  return scenario;
}

Scenario LoadScenario(const std::string& path) {
  return ParseScenario(path, ReadTextFile(path, "cannot read the scenario file"));
}

}  // namespace cs
