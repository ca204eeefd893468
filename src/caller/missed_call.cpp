/*
 * Adds up frame time while the ringing screen shows, starts from zero whenever it is hidden, and
 * swaps the two screens at the limit.
 */
#include "caller/missed_call.h"

namespace cs {

void MissedCall::Register(TypeBuilder<MissedCall>& type) {
  type.Field("incoming", &MissedCall::incoming)
      .Field("missed", &MissedCall::missed)
      .Field("seconds", &MissedCall::seconds);
}

void MissedCall::Update() {
  if (!incoming->activeInHierarchy()) {
    ringing_ = 0;
    return;
  }
  ringing_ += DeltaTime();
  if (ringing_ < seconds) return;
  engine().SetActive(*incoming, false);
  engine().SetActive(*missed, true);
}

}  // namespace cs
