// A value that does not fit what it is read into; the reader adds the file and location.
#pragma once

#include <stdexcept>

namespace cs {

class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cs
