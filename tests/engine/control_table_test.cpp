// The list of controls against the scene format's documentation: its control table has one row
// per control, in the list's order, naming every key the control reads; the object keys and the
// control references name every control too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/controls.h"

namespace cs {
namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(std::string(CALLSTAGE_SOURCE_DIR) + "/" + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The rows of the table under the heading line `header`, each as its cells' text.
std::vector<std::string> TableRows(const std::vector<std::string>& lines,
                                   const std::string& header) {
  std::vector<std::string> rows;
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != header) ++i;
  for (i += 2; i < lines.size() && lines[i].starts_with("| "); ++i) rows.push_back(lines[i]);
  return rows;
}

std::string Code(std::string_view word) {
  return "`" + std::string(word) + "`";
}

TEST(ControlTableTest, TheDocsListEveryControlWithItsKeys) {
  const std::vector<std::string> doc = Lines("docs/scene-format.md");
  ASSERT_FALSE(doc.empty());
  const std::vector<std::string> rows = TableRows(doc, "| control | keys |");
  std::string objectKeys, references;
  for (const std::string& line : doc) {
    if (line.ends_with("| controls, see below | none |")) objectKeys = line;
    if (line.starts_with("| control reference (")) references = line;
  }
  std::size_t index = 0;
  Controls::ForEach([&]<class C>() {
    using Traits = ControlTraits<C>;
    const std::string key = Code(Traits::key);
    EXPECT_NE(objectKeys.find(key), std::string::npos) << "not among the object keys: " << key;
    EXPECT_NE(references.find(std::string(Traits::noun)), std::string::npos)
        << "not among the control references: " << Traits::noun;
    ASSERT_LT(index, rows.size()) << "no row for " << key;
    const std::string& row = rows[index++];
    ASSERT_TRUE(row.starts_with("| " + key + " | "))
        << "expected the row of " << key << ": " << row;
    for (const std::string_view own : Traits::keys) {
      EXPECT_NE(row.find(Code(own)), std::string::npos) << key << " row lacks " << Code(own);
    }
  });
  EXPECT_EQ(index, rows.size()) << "rows for controls the list does not hold";
}

}  // namespace
}  // namespace cs
