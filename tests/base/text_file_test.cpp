/*
 * Checks reading a text file whole and quoting a text for a message. The file tests share a
 * fixture that writes its inputs into a test folder and turns a thrown error into its text, so
 * results compare as plain strings. The quoting tests work on strings alone.
 */
#include "base/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/excerpt.h"
#include "support/test_folder.h"

namespace cs::testing {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  // The folder carries a file's extension, so its name alone does not give it away.
  TextFileTest() { std::filesystem::create_directories(dir / "folder.json"); }
  std::string Write(const std::string& name, const std::string& content) {
    // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the end
    // of this statement, so the content is on disk before the path is returned.
    std::ofstream(dir / name, std::ios::binary) << content;
    return (dir / name).string();
  }
  std::string Problem(const std::string& path) {
    try {
      static_cast<void>(ReadTextFile(path, "cannot read it"));
    } catch (const ReadError& error) {
      return error.what();
    }
    // Reached only when nothing was thrown, so an unexpected success shows up as a mismatch.
    return "read";
  }
  TestFolder dir;
};

TEST_F(TextFileTest, ReadsTheWholeFileWithoutALeadingByteOrderMark) {
  const struct {
    std::string content, text;
  } cases[] = {
      {"{}", "{}"},
      {"", ""},
      {"\xEF\xBB\xBF{\"a\": 1}", "{\"a\": 1}"},
      {"\xEF\xBB\xBF", ""},
      {std::string("a\0b\r\n", 5), std::string("a\0b\r\n", 5)},
      // Only a mark at the very start is dropped.
      {" \xEF\xBB\xBF", " \xEF\xBB\xBF"},
  };
  for (const auto& c : cases) {
    // Each case overwrites the same file; opening it for output empties it first.
    EXPECT_EQ(ReadTextFile(Write("f.txt", c.content), "cannot read it"), c.text);
  }
}

TEST_F(TextFileTest, AFolderOrAMissingFileIsAnErrorNamingThePath) {
  EXPECT_EQ(Problem((dir / "folder.json").string()),
            (dir / "folder.json").string() + ": is a folder, not a file");
  EXPECT_EQ(Problem((dir / "absent.json").string()),
            (dir / "absent.json").string() + ": cannot read it");
}

TEST(QuoteExcerpt, EscapesControlsAndCutsLongTextsWithTheirLength) {
  // Exactly 80 bytes pass whole; a longer text keeps at most 80 and gains an escaped ellipsis and
  // its full length in bytes.
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"load", R"("load")"},
      {"", R"("")"},
      {"\x1B]0;owned\x07\x1B[2J", R"("\u001b]0;owned\u0007\u001b[2J")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      // Invisible or non-ASCII characters show as escapes; bytes that are not UTF-8 as U+FFFD.
      {"\xEF\xBB\xBFload", R"("\ufeffload")"},
      {"a\xE2\x80\xA8"
       "b \xC3\xA9",
       R"("a\u2028b \u00e9")"},
      {"\xFF", R"("\ufffd")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
      {std::string(10'000'000, 'x'), "\"" + std::string(80, 'x') + "\\u2026\" (10000000 bytes)"},
      // The cut does not split a character: 79 bytes and a two-byte 'é' keep 79 bytes.
      {std::string(79, 'x') + "\xC3\xA9" + "yy",
       "\"" + std::string(79, 'x') + "\\u2026\" (83 bytes)"},
  };
  for (const auto& c : cases) {
    // The failure message is cut too, as one case is ten million bytes long.
    EXPECT_EQ(QuoteExcerpt(c.text), c.quoted) << c.text.substr(0, 100);
  }
}

}  // namespace
}  // namespace cs::testing
