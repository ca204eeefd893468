#include "app/sim/command_table.h"

#include "app/sim/scenario.h"
#include "engine/excerpt.h"

namespace cs {

std::size_t NameWords(const CommandSpec& spec) {
  return spec.name.find(' ') == std::string_view::npos ? 1 : 2;
}

namespace {

// The verbs of a command set ("ads" -> init, load, ...) as "a, b or c".
std::string VerbList(std::string_view set) {
  std::vector<std::string_view> verbs;
  for (const auto& table : {ScenarioCommands(), AdCommands(), InputCommands()}) {
    for (const CommandSpec& spec : table) {
      if (NameWords(spec) == 2 && spec.name.substr(0, spec.name.find(' ')) == set) {
        verbs.push_back(spec.name.substr(spec.name.find(' ') + 1));
      }
    }
  }
  std::string list;
  for (std::size_t i = 0; i < verbs.size(); ++i) {
    if (i > 0) list += i + 1 == verbs.size() ? " or " : ", ";
    list += verbs[i];
  }
  return list;
}

}  // namespace

const CommandSpec& FindCommand(const std::string& where, const Words& words) {
  const std::string& name = words[0];
  bool isSet = false;
  for (const auto& table : {ScenarioCommands(), AdCommands(), InputCommands()}) {
    for (const CommandSpec& spec : table) {
      if (NameWords(spec) == 1) {
        if (spec.name != name) continue;
        const std::size_t args = words.size() - 1;
        if (args < spec.minArgs || args > spec.maxArgs) {
          Fail(where, "wrong number of words for '" + name + "'");
        }
        return spec;
      }
      const std::string_view set = spec.name.substr(0, spec.name.find(' '));
      if (set != name) continue;
      isSet = true;
      if (words.size() < 2 || spec.name.substr(set.size() + 1) != words[1]) continue;
      const std::size_t args = words.size() - 2;
      if (args < spec.minArgs || args > spec.maxArgs) {
        Fail(where, "expected '" + std::string(spec.usage) + "'");
      }
      return spec;
    }
  }
  if (!isSet) Fail(where, "unknown command " + QuoteExcerpt(name));
  if (words.size() < 2) Fail(where, "wrong number of words for '" + name + "'");
  Fail(where, "unknown " + name + " command " + QuoteExcerpt(words[1]) + " (expected " +
                  VerbList(name) + ")");
}

}  // namespace cs
