// App settings that are not per scene (store page link, SDK key, ...), by name.
// The app fills them from its configuration file; components read them.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace cs {

// The names of the settings the app's components read (the configuration file's keys).
inline constexpr std::string_view kStorePageLinkSetting = "storePageLink";
inline constexpr std::string_view kAdSdkKeySetting = "adSdkKey";

class Settings {
 public:
  void Set(std::string_view name, std::string value) {
    values_.insert_or_assign(std::string(name), std::move(value));
  }
  // The value, or the empty text when the setting is absent.
  const std::string& Text(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace cs
