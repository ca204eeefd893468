// The command tables against the documentation: every command a scenario can give is
// documented with the usage the table gives it, and no name appears twice.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/sim/command_table.h"

namespace cs {
namespace {

std::string ReadDoc() {
  std::ifstream in(std::string(CALLSTAGE_SOURCE_DIR) + "/docs/scenario-format.md");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A usage as written in a Markdown table cell: `|` escaped.
std::string AsTableCell(std::string_view usage) {
  std::string cell = "`";
  for (const char c : usage) {
    if (c == '|') cell += '\\';
    cell += c;
  }
  return cell + "`";
}

TEST(CommandTableTest, EveryCommandIsDocumentedOnceWithItsUsage) {
  const std::string doc = ReadDoc();
  ASSERT_FALSE(doc.empty());
  std::set<std::string_view> names;
  for (const auto& table : {ScenarioCommands(), AdCommands(), InputCommands()}) {
    for (const CommandEntry& entry : table) {
      EXPECT_TRUE(names.insert(entry.name).second) << "listed twice: " << entry.name;
      EXPECT_EQ(entry.usage.substr(0, entry.name.size()), entry.name);
      EXPECT_NE(doc.find(AsTableCell(entry.usage)), std::string::npos)
          << "not documented: " << AsTableCell(entry.usage);
      EXPECT_LE(entry.minArgs, entry.maxArgs) << entry.name;
    }
  }
}

}  // namespace
}  // namespace cs
