// The caller "typing" while their reply is on its way: shown from the question until the
// reply appears (or the message it answers is gone, when no reply will come).
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallerTyping : public Component {
 public:
  static void Register(TypeBuilder<CallerTyping>& type);

  void Update() override;

  // The question is asked: the caller starts typing, unless the reply already shows.
  void start();

  Ref<GameObject> typing;   // the typing bubble
  Ref<GameObject> message;  // the message the reply answers
  Ref<GameObject> reply;
};

}  // namespace cs
