// Starts a call with the stored caller: opens the scene of the caller's call type, a video or
// a voice call (CallScene).
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallStart : public Component {
 public:
  static void Register(TypeBuilder<CallStart>& type);

  // Starts the call as the caller is set up, with the caller's delay; not while the name
  // field holds a name that cannot be used (it says why).
  void start();

  Ref<TextField> nameField;
};

// Opens the call scene of the stored caller used last, or of the caller a link brought while
// they are held (guest_caller.h); with `ringIn`, the call rings after that many seconds
// (0: at once) instead of the caller's delay.
void StartCall(Engine& engine, std::optional<int> ringIn = std::nullopt);

}  // namespace cs
