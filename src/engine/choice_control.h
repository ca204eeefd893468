// One of a few options, each with its label; `selected` is an index into `options`.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/trace.h"
#include "engine/control_traits.h"

namespace cs {

// `selected` starts at 0, which is a valid index once Read has accepted the list, since an empty
// list is refused.
struct Choice {
  std::string label;
  std::vector<std::string> options;
  int selected = 0;
};

template <>
struct ControlTraits<Choice> {
  static constexpr std::string_view key = "choice";
  static constexpr std::string_view noun = "choice";
  static constexpr std::array<std::string_view, 3> keys{"label", "options", "selected"};
  static void Read(Choice& choice, const ControlReader& in) {
    in.Read("label", choice.label);
    const ControlReader options = in.At("options");
    // A missing "options" arrives here as a null value and fails this check too. Requiring one
    // entry also keeps the range for `selected` below from being empty.
    options.Expect(options.IsList() && options.size() > 0,
                   "a choice needs a non-empty list of option labels");
    choice.options.resize(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) options.At(i).Read(choice.options[i]);
    // Optional: without the key the first option stays selected. With three options the accepted
    // indexes are 0 to 2.
    if (in.Has("selected")) {
      in.At("selected")
          .ReadWhole(choice.selected, 0, static_cast<int>(choice.options.size()) - 1,
                     "expected the index of one of the options");
    }
  }
  static void Dump(const Choice& choice, std::string& line) {
    line += " options=[";
    for (std::size_t i = 0; i < choice.options.size(); ++i) {
      // The comma goes before each label but the first, so the list has no trailing one.
      line += (i ? "," : "") + JsonQuote(choice.options[i]);
    }
    line += "] selected=" + std::to_string(choice.selected);
  }
};

}  // namespace cs
