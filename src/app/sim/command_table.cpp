/*
 * Finds the table entry for a command line and words the error when none fits. FindCommand scans
 * the scenario, ad and input tables in that order and returns the first match; for an unknown
 * verb, VerbList walks the same tables again to name the known ones.
 */
#include "app/sim/command_table.h"

#include "app/sim/scenario.h"
#include "base/excerpt.h"

namespace cs {

std::size_t NameWords(const CommandEntry& entry) {
  return entry.name.find(' ') == std::string_view::npos ? 1 : 2;
}

namespace {

// The verbs of a command set ("ads" -> init, load, ...) as "a, b or c".
std::string VerbList(std::string_view set) {
  std::vector<std::string_view> verbs;
  for (const auto& table : {ScenarioCommands(), AdCommands(), InputCommands()}) {
    for (const CommandEntry& entry : table) {
      if (NameWords(entry) == 2 && entry.name.substr(0, entry.name.find(' ')) == set) {
        verbs.push_back(entry.name.substr(entry.name.find(' ') + 1));
      }
    }
  }
  std::string list;
  for (std::size_t i = 0; i < verbs.size(); ++i) {
    // With three verbs, i = 1 adds ", " and i = 2, the last, adds " or ".
    if (i > 0) list += i + 1 == verbs.size() ? " or " : ", ";
    list += verbs[i];
  }
  return list;
}

}  // namespace

// `words` must hold at least one word, since the first is read unchecked.
const CommandEntry& FindCommand(const std::string& where, const Words& words) {
  const std::string& name = words[0];
  // Tells an unknown verb of a known set from an unknown command once the scan has found nothing.
  bool isSet = false;
  for (const auto& table : {ScenarioCommands(), AdCommands(), InputCommands()}) {
    for (const CommandEntry& entry : table) {
      if (NameWords(entry) == 1) {
        if (entry.name != name) continue;
        const std::size_t args = words.size() - 1;
        if (args < entry.minArgs || args > entry.maxArgs) {
          throw ReadError(where, "wrong number of words for " + QuoteExcerpt(name));
        }
        return entry;
      }
      const std::string_view set = entry.name.substr(0, entry.name.find(' '));
      if (set != name) continue;
      isSet = true;
      // The size test guards words[1]; a set's name on its own matches no entry and is reported
      // after the scan.
      if (words.size() < 2 || entry.name.substr(set.size() + 1) != words[1]) continue;
      const std::size_t args = words.size() - 2;
      if (args < entry.minArgs || args > entry.maxArgs) {
        throw ReadError(where, "expected \"" + std::string(entry.usage) + "\"");
      }
      return entry;
    }
  }
  if (!isSet) throw ReadError(where, "unknown command " + QuoteExcerpt(name));
  if (words.size() < 2) throw ReadError(where, "wrong number of words for " + QuoteExcerpt(name));
  throw ReadError(where, "unknown " + name + " command " + QuoteExcerpt(words[1]) + " (expected " +
                             VerbList(name) + ")");
}

}  // namespace cs
