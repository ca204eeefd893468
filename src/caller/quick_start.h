// Starts the call a link asks for (quick_start_link.h) as soon as the scene it is on shows, and
// for each link opened while it shows: the caller the link names becomes the one used last,
// and their call opens, ringing after the link's seconds. A shared caller's link
// (caller_link.h) opens the screen that offers that caller (caller_offer.h). A link that is
// malformed, or names a caller not on this phone, starts nothing: `notice` shows why (its text
// in `message`), with one warning line. The scene showing lets a shared caller who was not
// saved go (guest_caller.h).
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class QuickStart : public Component {
 public:
  static void Register(TypeBuilder<QuickStart>& type);

  void Start() override;

  Ref<GameObject> notice;  // hidden until a link is refused
  Ref<Text> message;

 private:
  void Follow(const std::string& link);
  void Refuse(const std::string& problem);
};

}  // namespace cs
