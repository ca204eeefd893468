// The two pictures of the answered call: the caller full screen and the user's own camera in
// the corner. A tap on the corner swaps them (their places and looks), as video-call apps do.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallViews : public Component {
 public:
  static void Register(TypeBuilder<CallViews>& type);

  // Swaps the places and looks of the two views.
  void swap();

  Ref<GameObject> callerFrame;
  Ref<GameObject> selfFrame;

 private:
  bool swapped_ = false;  // the caller in the corner
};

}  // namespace cs
