// RewardedVideoButton: shows on its own button whether the rewarded video of one unit can be
// watched now. While a video is loading, the label reads `loadingLabel` and the object's style
// gains "busy"; once the SDK reports the video loaded, the label reads `readyLabel`.
//
// It follows the SDK's rewarded events for `adUnitId` and the presses of its button, whose
// bindings call AdsManger.ShowRewardedVideo and then this component's `Pressed`: a press that
// finds nothing ready makes the manager request a load, so the button shows it is loading.
// A watched video leaves the button ready to ask for the next one.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class RewardedVideoButton : public Component {
 public:
  static void Register(TypeBuilder<RewardedVideoButton>& type);

  void Start() override;
  void Pressed();

  std::string adUnitId;
  std::string readyLabel;
  std::string loadingLabel;

 private:
  enum class State { Loading, Ready, Watched };
  void Show(State state);

  State state_ = State::Loading;
};

}  // namespace cs
