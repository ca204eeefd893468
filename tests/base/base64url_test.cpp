// Base64url: the RFC's vectors in the URL-safe alphabet, every length back and forth, and the
// texts that no encoding gives refused.
#include "base/base64url.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

TEST(Base64Url, EncodesAsTheRfcWithTheUrlAlphabetAndNoPadding) {
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {"f", "Zg"},
      {"fo", "Zm8"},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg"},
      {"fooba", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff\xbf", "-_-_"},  // `+/+/` in the standard alphabet
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeBase64Url(c.bytes), c.text) << c.text;
    EXPECT_EQ(DecodeBase64Url(c.text), c.bytes) << c.text;
  }
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  for (std::size_t length = 0; length <= every.size(); length += 37) {
    const std::string bytes = every.substr(0, length);
    EXPECT_EQ(DecodeBase64Url(EncodeBase64Url(bytes)), bytes) << length;
  }
}

TEST(Base64Url, RefusesWhatNoEncodingGives) {
  for (const char* text : {"Zg==", "Zg=", "Z", "Zm9vY", "Zm9v+", "Zm9v/", "Zm 9v", "Zh", "Zm9"}) {
    EXPECT_FALSE(DecodeBase64Url(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace cs
