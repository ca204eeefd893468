// A button: its label and the bindings a press runs, in order.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control_traits.h"

namespace cs {

class Component;
class GameObject;
struct OperationInfo;

// One action of a button.
struct ButtonBinding {
  enum class Kind { Call, Activate, Deactivate };
  Kind kind = Kind::Call;
  std::string target;     // object path: the object that carries the component, or to (de)activate
  std::string component;  // Kind::Call: component type name
  std::string operation;  // Kind::Call: public operation name
  bool hasArgument = false;
  std::string argument;  // Kind::Call: the text argument, when hasArgument
  // Resolved by the scene loader, which checks that they exist: the target object and, for
  // Kind::Call, its component and that component's operation.
  GameObject* object = nullptr;
  Component* receiver = nullptr;
  const OperationInfo* call = nullptr;
};

struct Button {
  std::string label;
  std::vector<ButtonBinding> bindings;
};

template <>
struct ControlTraits<Button> {
  static constexpr std::string_view key = "button";
  static constexpr std::string_view noun = "button";
  static constexpr std::array<std::string_view, 2> keys{"label", "onClick"};
  // Each binding's target, component and operation are resolved once the scene is read.
  static void Read(Button& button, const ControlReader& in);
  // Its label is in the accessibility part of the dump.
  static void Dump(const Button&, std::string&) {}
};

}  // namespace cs
