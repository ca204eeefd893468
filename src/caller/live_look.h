// A still picture that does not read as one: a slow zoom in and out and a slight drift of its
// object, over twelve seconds. While it plays, the object is grown by the drift on every side,
// so that, drifted as far as it goes, it still covers its own place: a frame clipping it never
// shows an edge. Stopped (`playing` false), the object stands at its own place and scale; its
// children stay shown.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/registry.h"

namespace cs {

class LiveLook : public Component {
 public:
  static void Register(TypeBuilder<LiveLook>& type);

  void Start() override;
  void Update() override;

  float zoom = 0.06f;   // the largest extra scale
  float drift = 14.0f;  // the largest drift, pixels
  bool playing = true;

 private:
  RectLayout rest_;
  Vec3 restScale_;
  bool moved_ = false;
};

}  // namespace cs
