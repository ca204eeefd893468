// "Share this caller" on the set-up: shares the caller shown as a link that carries them
// (caller_link.h) through the share sheet, or, where there is none, a panel to copy it from.
// A photo goes along made small by the storage; one that cannot be made small enough leaves
// the link with the first avatar, and `status` says so. A caller whose words are too long for a
// link is not shared, and `status` says why; so is a name that cannot be used.
#pragma once

#include <string>

#include "caller/caller_link.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallerShare : public Component {
 public:
  static void Register(TypeBuilder<CallerShare>& type);

  void Start() override;

  void share();

  Ref<TextField> nameField;
  Ref<Text> status;

 private:
  void Send();

  SharedCaller card_;
  std::string shrinking_;  // the photo being made small for the link; empty: none
};

}  // namespace cs
