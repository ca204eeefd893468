/*
 * The operation only switches the bubble on; each update checks the other two objects and switches
 * it off, so nothing has to report that the reply came.
 */
#include "caller/caller_typing.h"

namespace cs {

void CallerTyping::Register(TypeBuilder<CallerTyping>& type) {
  type.Field("typing", &CallerTyping::typing)
      .Field("message", &CallerTyping::message)
      .Field("reply", &CallerTyping::reply)
      .Operation("start", &CallerTyping::start);
}

void CallerTyping::start() {
  if (!reply->activeSelf()) engine().SetActive(*typing, true);
}

void CallerTyping::Update() {
  if (typing->activeSelf() && (reply->activeSelf() || !message->activeSelf())) {
    engine().SetActive(*typing, false);
  }
}

}  // namespace cs
