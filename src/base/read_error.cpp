/*
 * Keeps the places and the problem apart and rebuilds the joined message after each change, so
 * what() can point into a stored string. That pointer must not be kept across a later Within.
 */
#include "base/read_error.h"

namespace cs {

ReadError::ReadError(std::string problem)
    : std::runtime_error(std::string()), problem_(std::move(problem)) {
  Compose();
}

ReadError::ReadError(const std::string& place, std::string problem)
    : ReadError(std::move(problem)) {
  Within(place);
}

ReadError& ReadError::Within(const std::string& place) {
  if (!place.empty()) {
    places_.insert(places_.begin(), place);
    Compose();
  }
  return *this;
}

void ReadError::Compose() {
  message_.clear();
  for (const std::string& place : places_) {
    message_ += place;
    message_ += ": ";
  }
  message_ += problem_;
}

}  // namespace cs
