// The engine's input from the user: text fields, choices and file pickers.
#include <cstdint>

#include "engine/engine.h"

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

void Engine::TypeText(GameObject& object, std::string_view text) {
  TextField* field = object.Get<TextField>();
  if (field == nullptr) {
    LogError("'" + object.Path() + "' has no text field");
    return;
  }
  if (field->maxLength > 0) text = FirstCharacters(text, field->maxLength);
  trace_.Event("input.text", {object.Path(), text});
  field->value = std::string(text);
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
}

void Engine::PickFile(GameObject& object, PickedFile file) {
  FilePicker* picker = object.Get<FilePicker>();
  if (picker == nullptr) {
    LogError("'" + object.Path() + "' has no file picker");
    return;
  }
  trace_.Event("input.file", {object.Path(), file.fileName, file.media, file.error});
  picker->picked = std::move(file);
  ++picker->picks;
}

}  // namespace cs
