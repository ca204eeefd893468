/*
 * Checks which configurations ParseAppConfig accepts and the exact message it gives for the rest.
 * One table varies the store link inside an otherwise good configuration; the other passes whole
 * texts, from broken JSON to a key of the wrong type. An unexpected acceptance is recorded as a
 * non-fatal failure, so the loop goes on to the next case.
 */
#include <gtest/gtest.h>

#include "app/app_config.h"

namespace cs {
namespace {

// `link` is inserted as raw JSON: a text brings its own quotes, and 42 arrives as a number.
std::string WithLink(const std::string& link) {
  return R"({"storePageLink": )" + link + R"(, "adSdkKey": "k"})";
}

TEST(AppConfig, AcceptsOnlyWebAddressesAsTheStoreLink) {
  struct Case {
    const char* link;  // as JSON
    bool accepted;
  } cases[] = {
      {R"("https://play.google.com/store/apps/details?id=x")", true},
      {R"("http://example.com/app")", true},
      {R"x("javascript:alert(1)")x", false},
      {R"("file:///etc/passwd")", false},
      {R"("https://")", false},
      {R"("https://example.com/a b")", false},
      {R"("HTTPS://example.com")", false},
      {R"("https://user@example.com:8443/a%20b?q=1#top")", true},
      {R"("https://[::1]:8080/")", true},
      {R"("https://@/path")", false},
      {R"("https://:80")", false},
      {R"("https:///path")", false},
      {R"("https:example.com")", false},
      {R"("//example.com")", false},
      // Control characters, quotes, non-ASCII and broken escapes.
      {R"("https://example.com/\u0000x")", false},
      {R"("https://example.com/\u000bx")", false},
      {R"("https://example.com/\u001b[2J")", false},
      {R"("https://example.com/\u007f")", false},
      {R"("https://example.com/\u2028")", false},
      {R"("https://example.com/caf\u00e9")", false},
      {R"("https://example.com/\tx")", false},
      {R"("https://example.com/\"onclick")", false},
      {R"("https://example.com/<script>")", false},
      {R"("https://example.com/%zz")", false},
      {R"("https://example.com/%2")", false},
      {R"("https://example.com/%2z")", false},
      {R"("https://example.com/%z2")", false},
      {R"("https://example.com/a%2F%4a%20")", true},
      // Characters a link must escape: a quote, a backslash, a caret, a backtick, braces, a bar.
      {R"("https://example.com/it's")", false},
      {R"("https://example.com/a\\b")", false},
      {R"("https://example.com/a^b")", false},
      {R"("https://example.com/a`b")", false},
      {R"("https://example.com/a{b")", false},
      {R"("https://example.com/a|b")", false},
      {R"("https://example.com/a}b")", false},
      {R"("")", false},
      {"42", false},
  };
  for (const Case& c : cases) {
    if (c.accepted) {
      EXPECT_NO_THROW(ParseAppConfig("app.json", WithLink(c.link))) << c.link;
    } else {
      try {
        ParseAppConfig("app.json", WithLink(c.link));
        ADD_FAILURE() << "accepted " << c.link;
      } catch (const ReadError& error) {
        // 42 is the one row that is not a text, so it gets the type message; the empty text gets
        // the address message.
        EXPECT_STREQ(error.what(), std::string("app.json: /storePageLink: ")
                                       .append(std::string(c.link) == "42"
                                                   ? "a text is required"
                                                   : "must be an https:// or http:// address")
                                       .c_str());
      }
    }
  }
}

TEST(AppConfig, BadFilesNameTheFileAndWhatIsWrong) {
  // Columns count from 1: two spaces, the quoted 13-letter key, a colon and a space fill 19, so
  // the stray comma is at column 20. The last two rows carry a valid link so that the other key is
  // what gets reported.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\n  \"storePageLink\": ,", "app.json: line 2, column 20: malformed JSON"},
      {"[]", "app.json: the configuration must be a JSON object"},
      {"{}", "app.json: /storePageLink: a text is required"},
      {R"({"storePageLink": "https://x.org", "colour": 1})",
       "app.json: /colour: unknown key \"colour\""},
      {R"({"storePageLink": "https://x.org", "adSdkKey": 5})",
       "app.json: /adSdkKey: must be a text"},
  };
  for (const Case& c : cases) {
    try {
      ParseAppConfig("app.json", c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ReadError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace cs
