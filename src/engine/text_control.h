// A text label. It wraps inside its rectangle; one given a smallest size shrinks towards it
// when it does not fit, and at that size shows the lines that fit, ending in an ellipsis (the
// web backend measures it as drawn; the headless backend draws nothing).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/trace.h"
#include "engine/control_traits.h"

namespace cs {

struct Text {
  std::string text;
  float fontSize = 24;    // pixels
  float minFontSize = 0;  // pixels; 0 keeps the text at fontSize
};

template <>
struct ControlTraits<Text> {
  static constexpr std::string_view key = "text";
  static constexpr std::string_view noun = "text control";
  static constexpr std::array<std::string_view, 3> keys{"text", "fontSize", "minFontSize"};
  static constexpr bool dumpedFirst = true;
  static void Read(Text& text, const ControlReader& in) {
    in.Read("text", text.text);
    in.Read("fontSize", text.fontSize);
    if (in.Has("minFontSize")) {
      in.At("minFontSize").Read(text.minFontSize);
      in.At("minFontSize")
          .Expect(text.minFontSize >= 0 && text.minFontSize <= text.fontSize,
                  "minFontSize must be a number from 0 to the fontSize");
    }
  }
  static void Dump(const Text& text, std::string& line) { line += " text=" + JsonQuote(text.text); }
};

}  // namespace cs
