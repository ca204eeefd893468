// Web screen: the page's stage, and the scene drawn onto it as DOM elements.
//
// Implements: the screen size (the stage's size in device pixels); drawing every scene
// object that has a rectangle as an absolutely positioned element inside its parent's,
// at the rectangle the engine's layout gives it (in CSS pixels of the stage), with its
// style classes, own active flag, text, image tint (all four channels) and picture, raw
// image (the camera's <video> while its stream plays, else the placeholder picture),
// and local scale and rotation as a CSS transform. Buttons are <button> elements with their
// labels; a press runs the button's bindings in the engine; what assistive technology is told
// (engine/presentation.h) goes on the element. A move, turn or scale that shifts no corner of
// the element by a device pixel (and half a stage pixel on a dense screen) waits until it adds
// up to that, or until the object stands still; a resize is drawn at once: each frame that
// writes a style costs the browser a round of style and layer work, and a slow drift would
// write one on every frame.
// Text fields, choices, file pickers and stored media are drawn by WebInputs. Each element
// keeps a copy of what it shows, so a frame writes only what changed.
// Lacks: nothing of the interface.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/layout.h"
#include "engine/math_types.h"
#include "platform/services.h"
#include "platform/web/web_inputs.h"

namespace cs {

class Engine;
class GameObject;

class WebScreen : public ScreenService {
 public:
  // A new scene: every element is built afresh on the next render.
  void OnSceneLoaded(std::string_view scene) override;

  // Frame step 6: brings the page's elements up to date with the scene.
  void Render(Engine& engine);

  // A tap on the element `id`: runs its button's bindings.
  void Press(int id);
  // What the user typed, chose or picked on element `id`, delivered to the engine.
  void Type(int id, const std::string& text);
  void Choose(int id, int index);
  void Pick(int id, PickedFile file);

 protected:
  ScreenSize DoSize() const override;

 private:
  // What an element currently shows; compared with the object every frame.
  struct Shown {
    int id = 0;
    std::uint64_t seen = 0;
    bool visible = true;
    Placement drawn;   // as the page draws it
    Placement latest;  // as the object stood in the last frame
    std::string classes, text, label, sprite, placeholder;
    float fontSize = 0;
    Rgba color;
    bool tinted = false;  // whether the image has been drawn
    int texture = -1;
  };

  void Draw(GameObject& object, int parent, const Rect& parentBox, bool parentVisible);
  Shown& ElementFor(GameObject& object, int parent);
  void Clear();

  WebInputs inputs_;
  std::unordered_map<const GameObject*, Shown> shown_;
  std::unordered_map<int, GameObject*> objects_;
  Orientation orientation_ = Orientation::Portrait;  // of the stage, this render
  float leastShift_ = 1;                             // stage pixels, this render
  std::uint64_t pass_ = 0;
  int nextId_ = 1;
};

}  // namespace cs
