// The two pictures of the answered call: the caller full screen and the user's own camera in
// the corner. A tap on the corner view swaps them (placement and look), as video-call apps do;
// a tap on the full-screen view does nothing.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallViews : public Component {
 public:
  static void Register(TypeBuilder<CallViews>& type);

  // A tap on the view "caller" or "self".
  void tap(const std::string& view);

  Ref<GameObject> callerFrame;
  Ref<GameObject> selfFrame;

 private:
  bool swapped_ = false;  // the caller in the corner
};

}  // namespace cs
