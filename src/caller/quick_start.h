// Starts the call a link asks for (quick_start_link.h) as soon as the scene it is on shows, and
// for each link opened while it shows: the caller the link names becomes the one used last,
// and their call opens, ringing after the link's seconds. A link that is malformed, or names a
// caller not on this phone, starts nothing: `notice` shows why (its text in `message`), with
// one warning line.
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
};

}  // namespace cs
