// A text label.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/trace.h"
#include "engine/control_traits.h"

namespace cs {

struct Text {
  std::string text;
  float fontSize = 24;  // pixels
};

template <>
struct ControlTraits<Text> {
  static constexpr std::string_view key = "text";
  static constexpr std::string_view noun = "text control";
  static constexpr std::array<std::string_view, 2> keys{"text", "fontSize"};
  static constexpr bool dumpedFirst = true;
  static void Read(Text& text, const ControlReader& in) {
    in.Read("text", text.text);
    in.Read("fontSize", text.fontSize);
  }
  static void Dump(const Text& text, std::string& line) { line += " text=" + JsonQuote(text.text); }
};

}  // namespace cs
