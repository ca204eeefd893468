// How the trace writes its arguments: numbers in their shortest form (non-finite ones as nan,
// inf, -inf on every platform) and texts as JSON strings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/trace.h"

namespace cs {
namespace {

std::string Written(const TraceArg& arg) {
  std::string line;
  arg.AppendTo(line);
  return line;
}

TEST(TraceTest, NumbersInShortestFormAndNonFiniteOnesByName) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {2, "2"},      {0.5f, "0.5"}, {-90, "-90"},    {0.25f, "0.25"},      {nan, "nan"},
      {-nan, "nan"}, {kInf, "inf"}, {-kInf, "-inf"}, {0.0f * kInf, "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
    EXPECT_EQ(Written(TraceArg(c.value)), c.text) << c.text;
    EXPECT_EQ(Written(TraceArg(static_cast<double>(c.value))), c.text) << c.text;
  }
}

TEST(TraceTest, TextsAreJsonStrings) {
  struct Case {
    std::string text;
    const char* written;
  };
  const Case cases[] = {
      {"plain", R"("plain")"},
      {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
      {"tab\tline\nend", R"("tab\tline\nend")"},
      {std::string("nul\0esc\x1b", 8), R"("nul\u0000esc\u001b")"},
      {"", R"("")"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(TraceArg(c.text)), c.written) << c.written;
}

}  // namespace
}  // namespace cs
