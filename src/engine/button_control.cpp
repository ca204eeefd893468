/*
 * Reads a button's label and click bindings in two phases. ReadBinding checks the shape of each
 * entry and stores names and paths as text; Resolve runs later, when the scene can look objects
 * up, and turns them into pointers. Both report problems through the reader of the entry
 * concerned.
 */
#include "engine/button_control.h"

#include "base/excerpt.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/registry.h"

namespace cs {

namespace {

ButtonBinding ReadBinding(const ControlReader& in) {
  in.Expect(in.IsObject(), "a binding must be a JSON object");
  in.CheckKeys({"call", "target", "arg", "activate", "deactivate"});
  ButtonBinding binding;
  if (in.Has("call")) {
    std::string call;
    in.At("call").Read(call);
    // Splits at the first dot, with text needed on both sides: "Shop.Open" gives component "Shop"
    // and operation "Open", while ".Open" and "Shop." are refused.
    const auto dot = call.find('.');
    in.At("call").Expect(dot != std::string::npos && dot > 0 && dot + 1 < call.size(),
                         "'call' must read 'Component.operation'");
    binding.kind = ButtonBinding::Kind::Call;
    binding.component = call.substr(0, dot);
    binding.operation = call.substr(dot + 1);
    in.Expect(in.Has("target"), "a call binding needs a 'target' object path");
    in.At("target").Read(binding.target);
    if (in.Has("arg")) {
      binding.hasArgument = true;
      in.At("arg").Read(binding.argument);
    }
  } else if (in.Has("activate") || in.Has("deactivate")) {
    const bool activate = in.Has("activate");
    // An entry with both 'activate' and 'deactivate' is refused here, so the choice below is never
    // ambiguous.
    in.Expect(!(activate && in.Has("deactivate")) && !in.Has("arg") && !in.Has("target"),
              "an (de)activate binding takes only the object path");
    binding.kind = activate ? ButtonBinding::Kind::Activate : ButtonBinding::Kind::Deactivate;
    in.At(activate ? "activate" : "deactivate").Read(binding.target);
  } else {
    in.Fail("a binding needs 'call', 'activate' or 'deactivate'");
  }
  return binding;
}

// Each lookup builds on the one before, and its pointer is used right after the check, so Expect
// must not return when its condition is false.
void Resolve(ButtonBinding& binding, const ControlReader& in, SceneResolver& scene) {
  GameObject* target = scene.FindObject(binding.target);
  in.Expect(target != nullptr, "no object at path " + QuoteExcerpt(binding.target));
  binding.object = target;
  // Activating or deactivating needs just the object; receiver and call are left as they were.
  if (binding.kind != ButtonBinding::Kind::Call) return;
  const TypeInfo* type = scene.Types().Find(binding.component);
  in.At("call").Expect(type != nullptr,
                       "unknown component type " + QuoteExcerpt(binding.component));
  binding.receiver = target->FindComponent(binding.component);
  in.At("target").Expect(binding.receiver != nullptr, "object " + QuoteExcerpt(binding.target) +
                                                          " carries no " + binding.component);
  const OperationInfo* op = type->FindOperation(binding.operation);
  in.At("call").Expect(op != nullptr, binding.component + " has no public operation " +
                                          QuoteExcerpt(binding.operation));
  // Compared in both directions: a missing argument is as much an error as a superfluous one.
  in.Expect(op->takesArgument == binding.hasArgument,
            binding.component + "." + binding.operation +
                (op->takesArgument ? " needs a text 'arg'" : " takes no 'arg'"));
  binding.call = op;
}

}  // namespace

void ControlTraits<Button>::Read(Button& button, const ControlReader& in) {
  in.Read("label", button.label);
  if (!in.Has("onClick")) return;
  const ControlReader list = in.At("onClick");
  list.Expect(list.IsList(), "'onClick' must be a list of bindings");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ControlReader item = list.At(i);
    button.bindings.push_back(ReadBinding(item));
    // The step captures the index rather than a pointer to the binding, since later push_backs may
    // move the elements. The index fits only if `bindings` was empty on entry, and the button must
    // stay at its address until the step has run.
    item.Later(
        [&button, i, item](SceneResolver& scene) { Resolve(button.bindings[i], item, scene); });
  }
}

}  // namespace cs
