// How an answered call begins: a short "Connecting…" screen with the caller (of the CallerCard
// on the same object), then the call itself, as a real call takes a moment to connect. The
// call's screen (and its timer) starts when it connects.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallConnect : public Component {
 public:
  static void Register(TypeBuilder<CallConnect>& type);

  void Start() override;
  void Update() override;

  Ref<GameObject> connecting;  // the "Connecting…" screen
  Ref<GameObject> answered;    // the call
  Ref<Text> callerName;        // on the connecting screen
  Ref<RawImage> callerPicture;

  static constexpr double kConnectSeconds = 1.5;

 private:
  double shown_ = 0;  // seconds the connecting screen has shown this time
};

}  // namespace cs
