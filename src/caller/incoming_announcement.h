// What a screen reader says as the call rings: "Incoming video call from NAME", the ringing
// screen's status and the caller's name in one sentence, kept in `announcement` (an object
// styled "live", announced when the ringing screen shows and whenever the sentence changes).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class IncomingAnnouncement : public Component {
 public:
  static void Register(TypeBuilder<IncomingAnnouncement>& type);

  void Update() override;

  Ref<Text> status;  // "Incoming video call"
  Ref<Text> name;    // the caller's name
  Ref<Text> announcement;

 private:
  // What the sentence was made of, so it is made again only when one of them changes.
  std::string status_;
  std::string name_;
  bool made_ = false;
};

}  // namespace cs
