// The scenario commands as tables: each command set lists its commands once, with the words
// they take and what they do. The parser checks names and word counts against the tables; the
// player runs a command through its entry; docs/scenario-format.md documents each entry's
// usage (a test checks they agree).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

class ScenarioPlayer;

using Words = std::vector<std::string>;

// Runs one command; `args` are the words after the command's name. A command that is
// malformed or cannot run raises ReadError ("WHERE: what is wrong").
using CommandHandler = void (*)(ScenarioPlayer& player, const std::string& where,
                                const Words& args);

struct CommandEntry {
  std::string_view name;   // one word, or a set's name and a verb ("ads init")
  std::string_view usage;  // as documented: "dt SECONDS"
  std::size_t minArgs, maxArgs;
  CommandHandler run;
};

// The player's own commands, the commands that script the simulated ad networks, and the
// user's input and the phone's buttons.
std::span<const CommandEntry> ScenarioCommands();
std::span<const CommandEntry> AdCommands();
std::span<const CommandEntry> InputCommands();

// The entry a command line names, checked against its word count; else ReadError
// "WHERE: ..." (unknown command, unknown verb of a set, wrong number of words).
const CommandEntry& FindCommand(const std::string& where, const Words& words);

// The number of words a command's name takes (1, or 2 for a set's verb).
std::size_t NameWords(const CommandEntry& entry);

}  // namespace cs
