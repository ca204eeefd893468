// A list the app fills, as a phone's recents list shows it: entries of a line of text with a
// smaller line under it, each with the same buttons at its end (`actions`, e.g. "Call
// again"). A tap on an entry's button is kept in `pressed` (and raises the engine's `entered`).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/trace.h"
#include "engine/control_traits.h"

namespace cs {

struct ListEntry {
  std::string text;
  std::string detail;
  friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

// A tap on an entry's button: the entry's index and the button's, into `actions`.
struct ListPress {
  int entry = -1;
  int action = -1;
};

struct ListView {
  std::string label;                 // what the list holds, for screen readers
  std::vector<std::string> actions;  // the buttons of every entry
  std::string empty;                 // what shows while there is no entry
  std::vector<ListEntry> entries;
  ListPress pressed;  // the latest tap
};

template <>
struct ControlTraits<ListView> {
  static constexpr std::string_view key = "listView";
  static constexpr std::string_view noun = "list view";
  static constexpr std::array<std::string_view, 3> keys{"label", "actions", "empty"};
  static constexpr std::tuple shown{
      ControlField("label", &ListView::label), ControlField("actions", &ListView::actions),
      ControlField("empty", &ListView::empty), ControlField("entries", &ListView::entries)};
  static void Read(ListView& list, const ControlReader& in) {
    in.Read("label", list.label);
    in.Read("empty", list.empty);
    if (in.Has("actions")) {
      const ControlReader actions = in.At("actions");
      actions.Expect(actions.IsList(), "the actions of a list view are a list of button labels");
      list.actions.resize(actions.size());
      for (std::size_t i = 0; i < actions.size(); ++i) actions.At(i).Read(list.actions[i]);
    }
  }
  static void Dump(const ListView& list, std::string& line) {
    line += " entries=" + std::to_string(list.entries.size()) + " [";
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      line += (i ? "," : "") + JsonQuote(list.entries[i].text + " | " + list.entries[i].detail);
    }
    line += "]";
  }
};

}  // namespace cs
