#include "caller/guest_caller.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace cs {

void HoldGuestCaller(Engine& engine, const CallerProfile& profile) {
  nlohmann::json object;
  ProfileToJson(profile, object);
  engine.settings().Set(kGuestCallerSetting, object.dump());
}

std::optional<CallerProfile> GuestCaller(Engine& engine) {
  const std::string& held = engine.settings().Text(kGuestCallerSetting);
  if (held.empty()) return std::nullopt;
  // Written by HoldGuestCaller from a profile that was read whole: it reads back the same.
  return ProfileFromJson(nlohmann::json::parse(std::string_view(held)));
}

void DropGuestCaller(Engine& engine) {
  engine.settings().Set(kGuestCallerSetting, "");
}

}  // namespace cs
