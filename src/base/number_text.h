// The shortest decimal text of a number that reads back as the same number, the way
// `std::to_chars(first, last, value)` writes it: fixed ("60", "0.5") or scientific ("1e+20",
// "1e-05"), whichever is shorter, fixed on a tie; non-finite numbers as nan, inf, -inf.
#pragma once

#include <cstddef>

namespace cs {

using NumberBuffer = char[32];

// Writes the text into `buffer`; returns its length.
std::size_t ShortestNumberText(float number, NumberBuffer& buffer);
std::size_t ShortestNumberText(double number, NumberBuffer& buffer);

// The same text found through printf, for a standard library without floating-point
// `std::to_chars` (the web module's); the functions above use it there.
std::size_t ShortestNumberTextByPrintf(float number, NumberBuffer& buffer);
std::size_t ShortestNumberTextByPrintf(double number, NumberBuffer& buffer);

}  // namespace cs
