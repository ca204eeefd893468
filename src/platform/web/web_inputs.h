// Web inputs: the text fields, choices and file pickers of the scene, and stored media on raw
// images, drawn into the elements WebScreen keeps (web/inputs.js).
//
// Implements: a text field as a labelled <input> with its maximum length; a choice as a
// labelled <select>; a file picker as a button over <input type="file"> accepting images or
// videos, whose file the page checks (media_limits.h) and stores before the engine hears of
// it; a stored photo as an <img>, a stored video as a muted, looping <video> that falls back
// to the placeholder picture with a warning when the browser cannot play it. What the user
// types or picks reaches the engine between frames, and the element is not rewritten with
// the value it has just sent.
// Lacks: nothing of the interface.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/controls.h"

namespace cs {

class GameObject;

class WebInputs {
 public:
  // Brings the inputs of `object` up to date on element `id`; true when its raw image shows
  // stored media (drawn here rather than as a camera picture).
  bool Draw(const GameObject& object, int id);
  // What the user did on element `id`: the value the element now shows.
  void Typed(int id, const std::string& text) { shown_[id].value = text; }
  void Chosen(int id, int index) { shown_[id].selected = index; }
  void Clear() { shown_.clear(); }

 private:
  struct Shown {
    std::string label, value, options, media;
    int selected = -1;
    int maxLength = -1;
    bool picker = false;
  };
  std::unordered_map<int, Shown> shown_;
};

}  // namespace cs
