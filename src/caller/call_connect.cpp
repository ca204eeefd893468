/*
 * Fills the connecting screen from the caller's card in Start, then times that screen in Update
 * and swaps it for the call. The time restarts whenever the screen is found hidden, so a later
 * showing is timed from zero.
 */
#include "caller/call_connect.h"

#include "caller/caller_card.h"
#include "caller/caller_picture.h"

namespace cs {

void CallConnect::Register(TypeBuilder<CallConnect>& type) {
  type.Field("connecting", &CallConnect::connecting)
      .Field("answered", &CallConnect::answered)
      .Field("callerName", &CallConnect::callerName)
      .Field("callerPicture", &CallConnect::callerPicture);
}

void CallConnect::Start() {
  const auto* card = static_cast<const CallerCard*>(gameObject().FindComponent("CallerCard"));
  if (card == nullptr) {
    engine().LogError("CallConnect: '" + gameObject().Path() + "' carries no CallerCard");
    return;
  }
  callerName->text = card->profile().name;
  ShowCallerPicture(*callerPicture, card->profile(), false);
}

void CallConnect::Update() {
  if (!connecting->activeInHierarchy()) {
    shown_ = 0;
    return;
  }
  if (shown_ == 0) engine().LogInfo("call: connecting");
  shown_ += DeltaTime();
  // With frames of 0.5 s the third one reaches 1.5 and switches.
  if (shown_ < kConnectSeconds) return;
  engine().SetActive(*connecting, false);
  engine().SetActive(*answered, true);
  engine().LogInfo("call: connected");
}

}  // namespace cs
