// The one error of the readers of hand-written input (scene files, scenarios, the app
// configuration, sound files) and of the values inside them.
//
// It holds what is wrong and where, as a chain of places from the outermost in: a file, then a
// JSON location or a line, then whatever the value's own reader adds. Each reader names only
// the place it knows and lets the error pass out through the readers around it, which put
// their own place before it (Within). The message joins the chain and the problem with ": ",
// "scenes/menu.json: /objects/0/text: expected a text": the words the log and the user see.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace cs {

class ReadError : public std::runtime_error {
 public:
  explicit ReadError(std::string problem);
  // A problem at one place (an empty place adds nothing).
  ReadError(const std::string& place, std::string problem);

  // Puts `place` before the places the error has (an empty one adds nothing); returns the error,
  // so a reader can write `throw error.Within(file)`.
  ReadError& Within(const std::string& place);

  const std::vector<std::string>& places() const { return places_; }
  const std::string& problem() const { return problem_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  void Compose();

  std::vector<std::string> places_;
  std::string problem_;
  std::string message_;
};

}  // namespace cs
