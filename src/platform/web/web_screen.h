// Web screen: the page's stage, and the scene drawn onto it as DOM elements.
//
// Implements: the screen size (the stage's size in device pixels); drawing every scene
// object that has a rectangle as an absolutely positioned element inside its parent's,
// at the rectangle the engine's layout gives it (in CSS pixels of the stage), with its
// style classes, own active flag, and local scale and rotation as a CSS transform, and its
// controls as web_controls.h draws them; what assistive technology is told
// (engine/presentation.h) goes on the element. A move, turn or scale that shifts no corner of
// the element by a device pixel (and half a stage pixel on a dense screen) waits until it adds
// up to that, or until the object stands still; a resize is drawn at once: each frame that
// writes a style costs the browser a round of style and layer work, and a slow drift would
// write one on every frame. The user's taps, typing, choices and picks on an element reach
// its object in the engine. Each element keeps a copy of what it shows, so a frame writes
// only what changed.
// Lacks: nothing of the interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/layout.h"
#include "engine/math_types.h"
#include "platform/services.h"
#include "platform/web/web_controls.h"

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
  void PressEntry(int id, int entry, int action);
  void Pick(int id, PickedFile file);

 protected:
  ScreenSize DoSize() const override;

 private:
  // What an element currently shows; compared with the object every frame.
  struct Shown {
    int id = 0;
    std::uint64_t seen = 0;
    bool visible = true;
    Rect box;          // the rectangle its children were placed in
    Placement drawn;   // as the page draws it
    Placement latest;  // as the object stood when it was last looked at
    std::string classes;
    Controls::Each<WebShown> controls;
  };

  // Draws what changed of `object` and below it; `all` draws all of it.
  void Draw(GameObject& object, int parent, const Rect& parentBox, bool parentVisible, bool all);
  // The element's flag, classes and placement; true while a move waits to be drawn.
  bool DrawElement(const GameObject& object, Shown& shown, const Rect& parentBox,
                   bool parentVisible);
  // The object's controls; true when one must be looked at again next frame.
  bool DrawControls(const GameObject& object, Shown& shown);
  Shown& ElementFor(GameObject& object, int parent);
  // The object of element `id`, or nullptr (an element of an old scene, or none).
  GameObject* ObjectOf(int id) const;
  // Records what the user's input has left in the element of `object`.
  template <class C>
  void Entered(const GameObject& object);
  void Clear();

  Engine* engine_ =
      nullptr;  // the one the last render drew, which the input on its elements reaches
  std::unordered_set<std::string_view> undrawn_;  // the controls the log has said it cannot draw
  std::unordered_map<const GameObject*, Shown> shown_;
  std::unordered_map<int, GameObject*> objects_;
  Orientation orientation_ = Orientation::Portrait;  // of the stage, this render
  float leastShift_ = 1;                             // stage pixels, this render
  Rect stage_;                                       // of the last render
  bool drawAll_ = true;                              // the next render draws every object
  std::uint64_t pass_ = 0;                           // counts the renders that draw every object
  int nextId_ = 1;
};

}  // namespace cs
