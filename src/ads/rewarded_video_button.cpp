/*
 * Keeps one state in step with the SDK's events and the button's presses. Every change goes
 * through Show, which stores the state and redraws label and style together; Start subscribes
 * first and then takes the opening state from the SDK's readiness.
 */
#include "ads/rewarded_video_button.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/ad_mediation_sdk.h"

namespace cs {

void RewardedVideoButton::Register(TypeBuilder<RewardedVideoButton>& type) {
  type.Field("adUnitId", &RewardedVideoButton::adUnitId)
      .Field("readyLabel", &RewardedVideoButton::readyLabel)
      .Field("loadingLabel", &RewardedVideoButton::loadingLabel)
      .Operation("Pressed", &RewardedVideoButton::Pressed);
}

void RewardedVideoButton::Start() {
  AdMediationSdk& sdk = engine().service<AdMediationSdk>();
  // The generic trailing arguments let one handler fit events that pass different details.
  const auto on = [this](State state) {
    return [this, state](const std::string& unit, const auto&...) {
      if (unit == adUnitId) Show(state);
    };
  };
  Subscribe(sdk.OnRewardedAdLoadedEvent, "HandleRewardedLoaded", on(State::Ready));
  Subscribe(sdk.OnRewardedAdDisplayedEvent, "HandleRewardedDisplayed", on(State::Watched));
  // The manager reloads a video that failed to display at once.
  Subscribe(sdk.OnRewardedAdFailedToDisplayEvent, "HandleRewardedDisplayFailed",
            on(State::Loading));
  Show(sdk.IsRewardedAdReady(adUnitId) ? State::Ready : State::Loading);
}

void RewardedVideoButton::Pressed() {
  // The press has just shown a ready video, or asked for one to be loaded.
  if (state_ != State::Ready) Show(State::Loading);
}

void RewardedVideoButton::Show(State state) {
  state_ = state;
  if (Button* button = gameObject().Get<Button>()) {
    // Watched looks the same as Ready, but a press in Watched switches to Loading while one in
    // Ready changes nothing.
    button->label = state == State::Loading ? loadingLabel : readyLabel;
  }
  gameObject().SetStyleClass("busy", state == State::Loading);
}

}  // namespace cs
