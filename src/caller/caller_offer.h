// The screen a shared caller's link opens (caller_link.h): the caller's name, picture and kind
// of call, with "Ring me with this caller" (the call rings with them, nothing kept), "Save
// caller" (they become one of the callers the user keeps, the one used last, while the list has
// room; `status` says when it is full, or when the storage refuses the write) and "Not now"
// (back to the menu, nothing kept). The caller shown is the guest (guest_caller.h) the link
// brought; without one, the menu shows instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "caller/caller_profile.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

inline constexpr const char* kCallerOfferScene = "sharedcaller";

class CallerOffer : public Component {
 public:
  static void Register(TypeBuilder<CallerOffer>& type);

  void Awake() override;
  void Start() override;

  void ring();
  void save();
  void notNow();

  Ref<Text> name;
  Ref<RawImage> picture;
  Ref<Text> callType;
  Ref<GameObject> saveButton;  // hidden once the caller is saved
  Ref<Text> status;

 private:
  CallerProfile guest_;
  bool saving_ = false;  // a write of the callers with the guest is on its way
};

// Opens the screen for the caller `link` carries, their picture held by the storage; why not,
// for the user, when the link is malformed.
std::optional<std::string> OfferSharedCaller(Engine& engine, std::string_view link);

}  // namespace cs
