/*
 * Feeds scenario text straight to ParseScenario, with no player or engine. Good text must come
 * back as commands, each holding its words and its source line; bad text must throw a ReadError
 * whose full message is compared, including the file name and line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/scenario.h"

namespace cs {
namespace {

using Words = std::vector<std::string>;

TEST(ScenarioParseTest, WordsCommentsAndJsonStrings) {
  const Scenario scenario = ParseScenario("t.scn", R"(# a whole-line comment

frames 3   # a trailing comment
click "Canvas/My Button"
call Host Greeter.Greet ""
call Host Greeter.Greet "a \"quoted\" # word"
	dump	Canvas/Label
set Host Greeter.tint [1, 0.5, 0, 1]  # the rest of the line is the value
)");
  // The loop below indexes the commands by the expected list, so a short result has to stop the
  // test here.
  ASSERT_EQ(scenario.commands.size(), 6u);
  // Tabs separate words as spaces do, a quoted empty string stays a word, and # inside quotes is
  // plain text. The value of set is one word, spaces included.
  const std::vector<Words> expected = {
      {"frames", "3"},
      {"click", "Canvas/My Button"},
      {"call", "Host", "Greeter.Greet", ""},
      {"call", "Host", "Greeter.Greet", "a \"quoted\" # word"},
      {"dump", "Canvas/Label"},
      {"set", "Host", "Greeter.tint", "[1, 0.5, 0, 1]"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(scenario.commands[i].words, expected[i]) << "command " << i;
  }
  EXPECT_EQ(scenario.commands[0].line, 3);
  EXPECT_EQ(scenario.commands[5].line, 8);
}

TEST(ScenarioParseTest, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"bogus 1", "t.scn:1: unknown command \"bogus\""},
      {"# fine\n\nfrobnicate", "t.scn:3: unknown command \"frobnicate\""},
      {"frames", "t.scn:1: wrong number of words for \"frames\""},
      {"frames 1 2", "t.scn:1: wrong number of words for \"frames\""},
      {"screen 100", "t.scn:1: wrong number of words for \"screen\""},
      {"call Host", "t.scn:1: wrong number of words for \"call\""},
      {"click \"Canvas/Go", "t.scn:1: unterminated string"},
      {"click \"ends in a backslash\\\"", "t.scn:1: unterminated string"},
      {"click \"bad \\q escape\"", R"(t.scn:1: malformed string "\"bad \\q escape\"")"},
      {"set Host Greeter.tint [1, 2", "t.scn:1: set: the value is not valid JSON: \"[1, 2\""},
      {"set Host Greeter.tint", "t.scn:1: set needs PATH COMPONENT.FIELD VALUE"},
      {"frames 1\rload menu\r",
       "t.scn:1: the line ends are CR alone; a scenario's lines end in LF or CR LF"},
  };
  // The explicit failure after the call catches text that parses without an error, which the catch
  // block alone would miss.
  for (const Case& c : cases) {
    try {
      ParseScenario("t.scn", c.text);
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const ReadError& error) {
      EXPECT_EQ(std::string(error.what()), c.error) << c.text;
    }
  }
}

// Offending text reaches the message as an escaped JSON string, so no byte of it acts on a
// terminal or cuts the line, and a long one is cut with its length.
TEST(ScenarioParseTest, OffendingTextIsEscapedAndCut) {
  const std::string huge(10'000'000, 'x');
  // The fields are std::string because one text holds a NUL byte, where a plain C string would
  // end, and others are built at run time. The byte order mark is not skipped but becomes part of
  // the first word.
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"\x1b]0;owned\x07 1", R"(t.scn:1: unknown command "\u001b]0;owned\u0007")"},
      {"\x1b[2J", R"(t.scn:1: unknown command "\u001b[2J")"},
      {std::string("lo\0ad menu", 9), R"(t.scn:1: unknown command "lo\u0000ad")"},
      {"\xEF\xBB\xBFload menu", R"(t.scn:1: unknown command "\ufeffload")"},
      {huge, "t.scn:1: unknown command \"" + std::string(80, 'x') + "\\u2026\" (10000000 bytes)"},
      {"ads " + huge,
       "t.scn:1: unknown ads command \"" + std::string(80, 'x') +
           "\\u2026\" (10000000 bytes) (expected init, load, rewarded, display, close, "
           "reward or click)"},
  };
  for (const Case& c : cases) {
    try {
      ParseScenario("t.scn", c.text);
      ADD_FAILURE() << "no error for: " << c.text.substr(0, 40);
    } catch (const ReadError& error) {
      // Just the first 40 bytes are printed on failure, since two of the texts are over ten
      // million bytes long.
      EXPECT_EQ(std::string(error.what()), c.error) << c.text.substr(0, 40);
    }
  }
}

}  // namespace
}  // namespace cs
