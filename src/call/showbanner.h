// An inert component type: scenes may carry it; it never does anything (banners belong to
// the ad manager).
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class showbanner : public Component {
 public:
  static void Register(TypeBuilder<showbanner>&) {}
};

}  // namespace cs
