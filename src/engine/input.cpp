// The engine's input from the user: button presses, text fields, choices and file pickers.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/guarded_work.h"
#include "engine/registry.h"

namespace cs {

namespace {

// The first `count` characters of UTF-8 text (a continuation byte never starts one).
std::string_view FirstCharacters(std::string_view text, int count) {
  std::size_t end = 0;
  int seen = 0;
  while (end < text.size()) {
    if ((static_cast<std::uint8_t>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
    ++end;
  }
  return text.substr(0, end);
}

}  // namespace

void Engine::Press(GameObject& button) {
  const Button* control = button.Get<Button>();
  if (control == nullptr) {
    LogError("'" + button.Path() + "' has no button");
    return;
  }
  if (!button.activeInHierarchy()) {
    LogWarning("button '" + button.Path() + "' is not active and cannot be pressed");
    return;
  }
  // Bindings may load a scene or change objects; work on a copy.
  const std::vector<ButtonBinding> bindings = control->bindings;
  for (const ButtonBinding& binding : bindings) RunBinding(button, binding);
}

void Engine::RunBinding(GameObject& button, const ButtonBinding& binding) {
  if (binding.object == nullptr) {
    LogError("button '" + button.Path() + "': the binding to '" + binding.target +
             "' was not resolved by a scene load");
    return;
  }
  if (binding.kind != ButtonBinding::Kind::Call) {
    binding.object->SetActive(binding.kind == ButtonBinding::Kind::Activate);
    return;
  }
  CallOperation({binding.receiver, binding.call}, binding.operation, binding.argument);
}

OperationTarget Engine::FindOperation(GameObject& object, std::string_view component,
                                      std::string_view operation) {
  OperationTarget target;
  target.component = object.FindComponent(component);
  if (target.component != nullptr) {
    target.operation = target.component->type().FindOperation(operation);
  }
  return target;
}

void Engine::CallOperation(const OperationTarget& target, std::string_view operation,
                           const std::string& argument) {
  RunGuarded(trace_, *target.component, operation,
             [&] { target.operation->call(*target.component, argument); });
}

void Engine::TypeText(GameObject& object, std::string_view text) {
  TextField* field = object.Get<TextField>();
  if (field == nullptr) {
    LogError("'" + object.Path() + "' has no text field");
    return;
  }
  if (field->maxLength > 0) text = FirstCharacters(text, field->maxLength);
  trace_.Event("input.text", {object.Path(), text});
  field->value = std::string(text);
  entered.Raise(&object);
}

void Engine::Choose(GameObject& object, int index) {
  Choice* choice = object.Get<Choice>();
  if (choice == nullptr) {
    LogError("'" + object.Path() + "' has no choice");
    return;
  }
  if (index < 0 || index >= static_cast<int>(choice->options.size())) {
    LogError("'" + object.Path() + "' has no option " + std::to_string(index));
    return;
  }
  trace_.Event("input.choice", {object.Path(), index});
  choice->selected = index;
  entered.Raise(&object);
}

void Engine::PickFile(GameObject& object, PickedFile file) {
  FilePicker* picker = object.Get<FilePicker>();
  if (picker == nullptr) {
    LogError("'" + object.Path() + "' has no file picker");
    return;
  }
  trace_.Event("input.file", {object.Path(), file.fileName, file.media, file.error});
  picker->picked = std::move(file);
  entered.Raise(&object);
}

void Engine::PressEntry(GameObject& object, int entry, int action) {
  ListView* list = object.Get<ListView>();
  if (list == nullptr) {
    LogError("'" + object.Path() + "' has no list view");
    return;
  }
  if (entry < 0 || entry >= static_cast<int>(list->entries.size()) || action < 0 ||
      action >= static_cast<int>(list->actions.size())) {
    LogError("'" + object.Path() + "' has no entry " + std::to_string(entry) + " with button " +
             std::to_string(action));
    return;
  }
  trace_.Event("input.entry", {object.Path(), entry, list->actions[action]});
  list->pressed = {entry, action};
  entered.Raise(&object);
}

}  // namespace cs
