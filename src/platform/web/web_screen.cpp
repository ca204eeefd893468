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
  drawAll_ = true;
  shown_.clear();
  objects_.clear();
  js_dom_clear();
}

void WebScreen::Render(Engine& engine) {
  engine_ = &engine;
  const Rect stage{0, 0, js_stage_width(), js_stage_height()};
  orientation_ = OrientationOf(stage.w, stage.h);
  leastShift_ = std::max(kLeastShiftDevicePixels / js_device_pixel_ratio(), kLeastShiftStagePixels);
  // A new scene or a new stage: every object is drawn, and elements whose object is gone go.
  // Otherwise only what changed (GameObject::changed) is.
  const bool all = drawAll_ || stage != stage_;
  drawAll_ = false;
  stage_ = stage;
  if (all) ++pass_;
  for (const auto& root : engine.sceneRoots()) Draw(*root, 0, stage, true, all);
  for (const auto& root : engine.persistentRoots()) Draw(*root, 0, stage, true, all);
  if (!all) return;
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
    js_dom_create(it->second.id, parent, std::as_const(object).Get<Button>() != nullptr ? 1 : 0,
                  object.name().c_str());
  }
  return it->second;
}

void WebScreen::Draw(GameObject& object, int parent, const Rect& parentBox, bool parentVisible,
                     bool all) {
  const bool changed = all || object.changed();
  if (!changed && !object.holdsChanged()) return;
  object.MarkDrawn();
  const GameObject& seen = object;  // read only from here: a change would mark it again
  // An object without a rectangle draws nothing; its flag still hides its children.
  if (!seen.hasRect) {
    for (const auto& child : seen.children()) {
      Draw(*child, parent, parentBox, parentVisible && seen.activeSelf(), changed);
    }
    return;
  }
  Shown& shown = ElementFor(object, parent);
  shown.seen = pass_;
  const Rect box = PlaceInParent(seen, parentBox, orientation_);
  // Its children are placed in its box: when that moves, they are all placed again.
  const bool childrenToo = all || (changed && box != shown.box);
  if (changed) {
    shown.box = box;
    const bool settling = DrawElement(seen, shown, parentBox, parentVisible);
    if (DrawControls(seen, shown) || settling) object.MarkChanged();
  }
  for (const auto& child : seen.children()) Draw(*child, shown.id, box, true, childrenToo);
}

bool WebScreen::DrawElement(const GameObject& object, Shown& shown, const Rect& parentBox,
                            bool parentVisible) {
  const int id = shown.id;
  const bool visible = parentVisible && object.activeSelf();
  if (visible != shown.visible) js_dom_visible(id, (shown.visible = visible) ? 1 : 0);

  // Classes first: how the page draws a transform depends on them.
  if (object.style() != shown.classes) {
    shown.classes = object.style();
    js_dom_classes(id, shown.classes.c_str());
    const Accessibility said = AccessibilityOf(object);
    js_dom_accessibility(id, said.role == Accessibility::Role::Heading ? said.level : 0,
                         said.busy ? 1 : 0, said.live ? 1 : 0,
                         said.pressed ? (*said.pressed ? 1 : 0) : -1, said.escape ? 1 : 0);
  }
  const Rect& box = shown.box;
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
  return shown.drawn != now;
}

bool WebScreen::DrawControls(const GameObject& object, Shown& shown) {
  const WebElement element{shown.id, object};
  bool watched = false;
  Controls::ForEach([&]<class C>() {
    const C* control = object.Get<C>();
    if (control == nullptr) return;
    if constexpr (DrawnOnWeb<C>) {
      WebControl<C>::Draw(*control, std::get<Controls::kIndex<C>>(shown.controls), element);
      if constexpr (requires { WebControl<C>::Watched(*control); }) {
        watched = watched || WebControl<C>::Watched(*control);
      }
    } else if (undrawn_.insert(ControlTraits<C>::noun).second) {
      const std::string noun(ControlTraits<C>::noun);
      engine_->LogWarning("web: a " + noun + " cannot be drawn in the browser: '" + object.Path() +
                          "' (and any other " + noun + ") shows without it");
    }
  });
  return watched;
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
  if (GameObject* object = ObjectOf(id)) engine_->Press(*object);
}

void WebScreen::Type(int id, const std::string& text) {
  GameObject* object = ObjectOf(id);
  if (object == nullptr) return;
  engine_->TypeText(*object, text);
  Entered<TextField>(*object);
}

void WebScreen::Choose(int id, int index) {
  GameObject* object = ObjectOf(id);
  if (object == nullptr) return;
  engine_->Choose(*object, index);
  Entered<Choice>(*object);
}

void WebScreen::PressEntry(int id, int entry, int action) {
  if (GameObject* object = ObjectOf(id)) engine_->PressEntry(*object, entry, action);
}

void WebScreen::Pick(int id, PickedFile file) {
  if (GameObject* object = ObjectOf(id)) engine_->PickFile(*object, std::move(file));
}

}  // namespace cs
