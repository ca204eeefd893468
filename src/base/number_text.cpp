/*
 * Writes a float or double as the shortest text that reads back as the same value. The plain
 * functions use std::to_chars, except with libc++ before version 14, where they take the printf
 * search that the ByPrintf functions always use. No terminating NUL is written, so callers must
 * use the returned length.
 */
#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace cs {
namespace {

std::size_t NonFiniteText(double number, NumberBuffer& buffer) {
  // NaN is tested first because it fails every ordering comparison and would otherwise come out as
  // "-inf".
  const std::string_view text = std::isnan(number) ? "nan" : number > 0 ? "inf" : "-inf";
  return text.copy(buffer, sizeof buffer);
}

// The fewest significant digits that read back as `number`, then both forms with them.
template <class T>
std::size_t ByPrintf(T number, NumberBuffer& buffer) {
  if (!std::isfinite(number)) return NonFiniteText(number, buffer);
  const double value = number;
  int digits = 1;
  NumberBuffer scientific;
  int length = 0;
  for (;; ++digits) {
    length = std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    // Narrowing to T before comparing lets 0.1f stop at one digit instead of spelling out its
    // double value. 17 digits identify any double, which bounds the loop.
    if (static_cast<T>(std::strtod(scientific, nullptr)) == number || digits >= 17) break;
  }
  // The decimal exponent as printed, which counts any rounding up to the next power of ten.
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  // 0.5 prints as 5e-01, one digit with exponent -1, so it needs 1 decimal; 60 is 6e+01 and needs
  // 0.
  const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
  NumberBuffer fixed;
  const int fixedLength = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
  // snprintf returns the length the full text needs, so a fixed form too long for its buffer is
  // rejected here. 100000 takes 6 characters against 5 for 1e+05, so scientific wins.
  if (fixedLength > 0 && fixedLength < static_cast<int>(sizeof fixed) && fixedLength <= length) {
    return std::string_view(fixed, fixedLength).copy(buffer, sizeof buffer);
  }
  return std::string_view(scientific, length).copy(buffer, sizeof buffer);
}

template <class T>
std::size_t ByToChars(T number, NumberBuffer& buffer) {
  if (!std::isfinite(number)) return NonFiniteText(number, buffer);
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  return ByPrintf(number, buffer);
#else
  return static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, number).ptr -
                                  buffer);
#endif
}

}  // namespace

std::size_t ShortestNumberText(float number, NumberBuffer& buffer) {
  return ByToChars(number, buffer);
}
std::size_t ShortestNumberText(double number, NumberBuffer& buffer) {
  return ByToChars(number, buffer);
}
std::size_t ShortestNumberTextByPrintf(float number, NumberBuffer& buffer) {
  return ByPrintf(number, buffer);
}
std::size_t ShortestNumberTextByPrintf(double number, NumberBuffer& buffer) {
  return ByPrintf(number, buffer);
}

}  // namespace cs
