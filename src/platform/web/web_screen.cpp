#include "platform/web/web_screen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/presentation.h"
#include "platform/web/page_calls.h"

namespace cs {

namespace {

// The least shift of an element's corner worth a redraw while it moves: a device pixel, and
// half a stage pixel on a dense screen. A finer step is not seen, and each redraw costs the
// browser a round of style and layer work on its main thread. Where it comes to rest it is
// drawn exactly.
constexpr float kLeastShiftDevicePixels = 1.0f;
constexpr float kLeastShiftStagePixels = 0.5f;

}  // namespace

ScreenSize WebScreen::DoSize() const {
  return {js_screen_width(), js_screen_height()};
}

void WebScreen::OnSceneLoaded(std::string_view) {
  Clear();
}

void WebScreen::Clear() {
  shown_.clear();
  objects_.clear();
  js_dom_clear();
}

void WebScreen::Render(Engine& engine) {
  engine_ = &engine;
  ++pass_;
  const Rect stage{0, 0, js_stage_width(), js_stage_height()};
  orientation_ = OrientationOf(stage.w, stage.h);
  leastShift_ = std::max(kLeastShiftDevicePixels / js_device_pixel_ratio(), kLeastShiftStagePixels);
  for (const auto& root : engine.sceneRoots()) Draw(*root, 0, stage, true);
  for (const auto& root : engine.persistentRoots()) Draw(*root, 0, stage, true);
  // Objects that are gone take their elements with them.
  std::vector<const GameObject*> gone;
  for (const auto& [object, shown] : shown_) {
    if (shown.seen != pass_) gone.push_back(object);
  }
  for (const GameObject* object : gone) {
    const int id = shown_[object].id;
    js_dom_remove(id);
    objects_.erase(id);
    shown_.erase(object);
  }
}

WebScreen::Shown& WebScreen::ElementFor(GameObject& object, int parent) {
  auto [it, created] = shown_.try_emplace(&object);
  if (created) {
    it->second.id = nextId_++;
    objects_[it->second.id] = &object;
    js_dom_create(it->second.id, parent, object.Get<Button>() != nullptr ? 1 : 0,
                  object.name().c_str());
  }
  return it->second;
}

void WebScreen::Draw(GameObject& object, int parent, const Rect& parentBox, bool parentVisible) {
  // An object without a rectangle draws nothing; its flag still hides its children.
  if (!object.hasRect) {
    for (const auto& child : object.children()) {
      Draw(*child, parent, parentBox, parentVisible && object.activeSelf());
    }
    return;
  }
  Shown& shown = ElementFor(object, parent);
  shown.seen = pass_;
  const int id = shown.id;

  const bool visible = parentVisible && object.activeSelf();
  if (visible != shown.visible) js_dom_visible(id, (shown.visible = visible) ? 1 : 0);

  // Classes first: how the page draws a transform depends on them.
  if (object.style != shown.classes) {
    shown.classes = object.style;
    js_dom_classes(id, shown.classes.c_str());
    const Accessibility said = AccessibilityOf(object);
    js_dom_accessibility(id, said.role == Accessibility::Role::Heading ? said.level : 0,
                         said.busy ? 1 : 0, said.live ? 1 : 0,
                         said.pressed ? (*said.pressed ? 1 : 0) : -1, said.escape ? 1 : 0);
  }
  const Rect box = PlaceInParent(object, parentBox, orientation_);
  const RectTransform& rect = object.rect();
  const Placement now{Snapped({box.x - parentBox.x, box.y - parentBox.y, box.w, box.h}),
                      rect.localScale, rect.localRotation};
  if (now != shown.drawn) {
    const Placement& drawn = shown.drawn;
    const bool resized = now.box.w != drawn.box.w || now.box.h != drawn.box.h;
    const bool stoodStill = now == shown.latest;
    if (resized || stoodStill || LargestCornerShift(drawn, now) >= leastShift_) {
      if (now.box != drawn.box) js_dom_box(id, now.box.x, now.box.y, now.box.w, now.box.h);
      if (now.scale != drawn.scale || now.rotation != drawn.rotation) {
        js_dom_transform(id, now.rotation.x, now.rotation.y, now.rotation.z, now.scale.x,
                         now.scale.y);
      }
      shown.drawn = now;
    }
  }
  shown.latest = now;

  DrawControls(object, shown);
  for (const auto& child : object.children()) Draw(*child, id, box, true);
}

void WebScreen::DrawControls(const GameObject& object, Shown& shown) {
  const WebElement element{shown.id, object};
  Controls::ForEach([&]<class C>() {
    const C* control = object.Get<C>();
    if (control == nullptr) return;
    if constexpr (DrawnOnWeb<C>) {
      WebControl<C>::Draw(*control, std::get<Controls::kIndex<C>>(shown.controls), element);
    } else if (undrawn_.insert(ControlTraits<C>::noun).second) {
      const std::string noun(ControlTraits<C>::noun);
      engine_->LogWarning("web: a " + noun + " cannot be drawn in the browser: '" + object.Path() +
                          "' (and any other " + noun + ") shows without it");
    }
  });
}

GameObject* WebScreen::ObjectOf(int id) const {
  auto found = objects_.find(id);
  return found == objects_.end() ? nullptr : found->second;
}

template <class C>
void WebScreen::Entered(const GameObject& object) {
  auto shown = shown_.find(&object);
  const C* control = object.Get<C>();
  if (shown == shown_.end() || control == nullptr) return;
  WebControl<C>::Entered(*control, std::get<Controls::kIndex<C>>(shown->second.controls));
}

void WebScreen::Press(int id) {
  if (GameObject* object = ObjectOf(id)) object->engine().Press(*object);
}

void WebScreen::Type(int id, const std::string& text) {
  GameObject* object = ObjectOf(id);
  if (object == nullptr) return;
  object->engine().TypeText(*object, text);
  Entered<TextField>(*object);
}

void WebScreen::Choose(int id, int index) {
  GameObject* object = ObjectOf(id);
  if (object == nullptr) return;
  object->engine().Choose(*object, index);
  Entered<Choice>(*object);
}

void WebScreen::Pick(int id, PickedFile file) {
  if (GameObject* object = ObjectOf(id)) object->engine().PickFile(*object, std::move(file));
}

}  // namespace cs
