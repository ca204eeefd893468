// Numbers found through printf (the web module's way) read exactly as std::to_chars writes
// them, so both backends trace the same words.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "base/number_text.h"

namespace cs {
namespace {

template <class T>
std::string ByPrintf(T number) {
  // The returned value bounds the string, so the result does not depend on a terminating zero.
  NumberBuffer buffer;
  return std::string(buffer, ShortestNumberTextByPrintf(number, buffer));
}

template <class T>
std::string ByToChars(T number) {
  char buffer[64];
  // std::to_chars writes no terminating zero, so its end pointer closes the string. Without a
  // format or precision it gives the shortest text that reads back as the same value.
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

template <class T>
void ExpectSameText(T number) {
  // The random bit patterns below can form infinities and NaNs; only finite numbers are compared.
  if (!std::isfinite(number)) return;
  // A float is widened first, so the bits printed for it are those of the equal double.
  EXPECT_EQ(ByPrintf(number), ByToChars(number))
      << "bits " << std::bit_cast<std::uint64_t>(static_cast<double>(number));
}

TEST(NumberTextTest, FixedOrScientificWhicheverIsShorter) {
  struct Case {
    double value;
    const char* text;
  };
  // These texts are written out, independent of std::to_chars. 0.0001 takes six characters against
  // five for 1e-04, so it turns scientific; 0.001 ties with 1e-03 at five and stays fixed.
  const Case cases[] = {{60, "60"},        {0.5, "0.5"},     {1e20, "1e+20"},
                        {0.0001, "1e-04"}, {0.001, "0.001"}, {123456789, "123456789"},
                        {-0.0, "-0"},      {9.5, "9.5"},     {1e16, "1e+16"},
                        {100, "100"},      {1000, "1000"},   {12000, "12000"}};
  for (const Case& c : cases) EXPECT_EQ(ByPrintf(c.value), c.text) << c.value;
}

TEST(NumberTextTest, PrintfAndToCharsAgreeOnEdgesAndRandomBits) {
  using FloatLimits = std::numeric_limits<float>;
  using DoubleLimits = std::numeric_limits<double>;
  for (float f : {0.0f, 1.0f, 60.0f, 0.1f, 1 / 3.0f, 123456792.0f, 16777216.0f, FloatLimits::max(),
                  FloatLimits::min(), FloatLimits::denorm_min(), FloatLimits::epsilon()}) {
    ExpectSameText(f);
    ExpectSameText(-f);
  }
  for (double d : {0.1, 1 / 3.0, 9007199254740993.0, 1.2345678901234567e20, DoubleLimits::max(),
                   DoubleLimits::min(), DoubleLimits::denorm_min(), 5e-324, 1e23}) {
    ExpectSameText(d);
    ExpectSameText(-d);
  }
  // The fixed seed repeats the same numbers in every run, so a failure can be reproduced.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    ExpectSameText(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    ExpectSameText(std::bit_cast<double>(random()));
    // Numbers of the size a trace carries: times, volumes, positions.
    ExpectSameText(static_cast<float>(std::ldexp(static_cast<double>(random() % 100000), -8)));
  }
}

}  // namespace
}  // namespace cs
