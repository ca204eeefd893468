// A text the user types, with its label. `maxLength` counts characters (0: no limit); typed
// text beyond it is cut there. `lines` is how many lines of it the field shows: a longer text
// wraps onto them (it holds no line break all the same), so that a message stays readable as a
// whole on a narrow screen. `error` says what is wrong with the value (empty: nothing), shown
// with the field and tied to it (on the web: aria-invalid, aria-describedby, announced).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/trace.h"
#include "engine/control_traits.h"

namespace cs {

struct TextField {
  std::string label;
  std::string value;
  int maxLength = 0;
  int lines = 1;
  std::string error;
};

template <>
struct ControlTraits<TextField> {
  static constexpr std::string_view key = "textField";
  static constexpr std::string_view noun = "text field";
  static constexpr std::array<std::string_view, 4> keys{"label", "text", "maxLength", "lines"};
  static void Read(TextField& field, const ControlReader& in) {
    in.Read("label", field.label);
    in.Read("text", field.value);
    if (in.Has("maxLength")) {
      in.At("maxLength")
          .ReadWhole(field.maxLength, 0, 100000, "expected a whole number from 0 to 100000");
    }
    if (in.Has("lines")) {
      in.At("lines").ReadWhole(field.lines, 1, 10, "expected a whole number from 1 to 10");
    }
  }
  static void Dump(const TextField& field, std::string& line) {
    line += " value=" + JsonQuote(field.value);
    if (!field.error.empty()) line += " error=" + JsonQuote(field.error);
  }
};

}  // namespace cs
