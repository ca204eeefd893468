// How the engine knows a kind of control. Each control's header specialises ControlTraits
// beside the control's own struct, and controls.h lists the controls once:
//
//   template <>
//   struct ControlTraits<Text> {
//     static constexpr std::string_view key = "text";          // its key in a scene object
//     static constexpr std::string_view noun = "text control";  // in messages: "has no text
//     control" static constexpr std::array<std::string_view, 2> keys{"text", "fontSize"};  // its
//     JSON keys static void Read(Text& text, const ControlReader& in);    // from the scene file
//     static void Dump(const Text& text, std::string& line);    // ` name=value`, for `dump`
//   };
//
// `dumpedFirst = true` puts a control's dump right after the object's active flag, before its
// rectangle (where the text has always stood in the trace); the others follow the rectangle.
//
// `shown`, a tuple of ControlFields, lists what a control shows, each field by the name the
// drawing reads it by. A backend with no drawing of its own for the control draws it from these:
// the web page by the control's key (`web/controls.js`), given the fields whenever one changes.
//
//   static constexpr std::tuple shown{ControlField("label", &Slider::label),
//                                     ControlField("value", &Slider::value)};
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/control_reader.h"

namespace cs {

template <class C>
struct ControlTraits;

template <class... C>
struct ControlList {
  // Calls `f.template operator()<Control>()` for each control, in list order.
  template <class F>
  static void ForEach(F&& f) {
    (f.template operator()<C>(), ...);
  }
  template <class T>
  static constexpr bool kHolds = (std::is_same_v<T, C> || ...);
  // The place of a control in the list, from 0.
  template <class T>
  requires kHolds<T>
  static constexpr std::size_t kIndex = [] {
    std::size_t i = 0;
    (void)((!std::is_same_v<T, C> && (++i, true)) && ...);
    return i;
  }();
  // A tuple of F<C> for each control C, in list order.
  template <template <class> class F>
  using Each = std::tuple<F<C>...>;
  // What an object holds: at most one control of each kind.
  using Slots = Each<std::optional>;
};

template <class C>
constexpr bool kDumpedFirst = requires {
  requires ControlTraits<C>::dumpedFirst;
};

// A field a control shows: its name and its member.
template <class C, class M>
struct ControlField {
  constexpr ControlField(std::string_view name, M C::*member) : name(name), member(member) {}
  std::string_view name;
  M C::*member;
};

template <class C>
concept ShowsFields = requires {
  ControlTraits<C>::shown;
};

}  // namespace cs
