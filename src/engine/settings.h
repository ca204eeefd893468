// App settings that are not per scene, by name. The app fills them from its configuration
// file; components read them, each under the name it declares.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace cs {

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
