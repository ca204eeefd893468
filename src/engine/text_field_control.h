// A one-line text the user types, with its label. `maxLength` counts characters (0: no
// limit); typed text beyond it is cut there.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/event.h"
#include "base/trace.h"
#include "engine/control_traits.h"

namespace cs {

struct TextField {
  std::string label;
  std::string value;
  int maxLength = 0;
  Event<> changed;  // raised when the user types into it (not when the app sets `value`)
};

template <>
struct ControlTraits<TextField> {
  static constexpr std::string_view key = "textField";
  static constexpr std::string_view noun = "text field";
  static constexpr std::array<std::string_view, 3> keys{"label", "text", "maxLength"};
  static void Read(TextField& field, const ControlReader& in) {
    in.Read("label", field.label);
    in.Read("text", field.value);
    if (in.Has("maxLength")) {
      in.At("maxLength")
          .ReadWhole(field.maxLength, 0, 100000, "expected a whole number from 0 to 100000");
    }
  }
  static void Dump(const TextField& field, std::string& line) {
    line += " value=" + JsonQuote(field.value);
  }
};

}  // namespace cs
