// Values passed to and from the page calls (page_calls.h), as the hooks page_hooks.h writes pass
// them: ToPage makes a C++ value what a page call takes, FromPage makes what a page call returns
// the C++ value a hook returns.
//
//   number, bool            passed as it is (a flag as 0 or 1)
//   text (string_view ...)  a UTF-8 string, alive until the end of the call
//   any other value         its JSON text (nlohmann::json), e.g. a list of numbers
//   returned char*          the page's malloc'd string, taken as a std::string and freed
#pragma once

#include <concepts>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace cs {

// A string for a page call, alive until the end of the full expression that made it.
class PageText {
 public:
  explicit PageText(std::string text) : text_(std::move(text)) {}
  operator const char*() const { return text_.c_str(); }

 private:
  std::string text_;
};

template <class T>
requires std::is_arithmetic_v<T> T ToPage(T value) {
  return value;
}
inline PageText ToPage(std::string_view text) {
  return PageText(std::string(text));
}
template <class T>
requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view>) PageText
    ToPage(const T& value) {
  return PageText(nlohmann::json(value).dump());
}

// A malloc'd string from the page, taken and freed; empty for null.
inline std::string TakePageText(char* text) {
  std::string taken = text != nullptr ? text : "";
  std::free(text);
  return taken;
}

template <class R, class T>
R FromPage(T value) {
  if constexpr (std::same_as<R, std::string>) {
    return TakePageText(value);
  } else if constexpr (std::same_as<R, bool>) {
    return value != 0;
  } else {
    return static_cast<R>(value);
  }
}

}  // namespace cs
