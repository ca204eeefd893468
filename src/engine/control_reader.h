// Reads one control of a scene object from its JSON value: what each control's Read is given
// (see controls.h). Every read checks the value and fails with a ReadError naming the JSON
// location and what is wrong (the scene loader puts the file before it).
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math_types.h"

namespace cs {

struct AudioClip;
class SceneResolver;

class ControlReader {
 public:
  // `value` stands at `where`. Work that needs every object of the scene goes to `later`,
  // which runs once the whole file is read.
  ControlReader(const nlohmann::json& value, std::string where, SceneResolver& scene,
                std::vector<std::function<void()>>& later);

  const std::string& where() const { return where_; }
  // The reader of a part: `key` of this value (null when it has none), or its `index`-th entry.
  ControlReader At(std::string_view key) const;
  ControlReader At(std::size_t index) const;

  [[noreturn]] void Fail(const std::string& what) const;
  void Expect(bool condition, const std::string& what) const;
  // Fails at the first key of this JSON object that `allowed` does not hold.
  void CheckKeys(std::span<const std::string_view> allowed) const;
  void CheckKeys(std::initializer_list<std::string_view> allowed) const {
    CheckKeys(std::span(allowed.begin(), allowed.size()));
  }

  bool IsObject() const;
  bool IsList() const;
  std::size_t size() const;  // of a list
  bool Has(std::string_view key) const;

  // Each reads this value into `out`, or fails when it is not of that kind.
  void Read(std::string& out) const;  // a text
  void Read(float& out) const;        // a number within a float's range
  void Read(bool& out) const;         // true or false
  void Read(Rgba& out) const;         // four numbers from 0 to 1
  // A whole number from `min` to `max`; `what` says so when it is not.
  void ReadWhole(int& out, int min, int max, const std::string& what) const;
  // A picture's name, which names a file in the assets folder.
  void ReadPicture(std::string& out) const;
  void ReadClip(std::shared_ptr<AudioClip>& out) const;
  // One of the texts of `names`, giving its value; `what` lists them when it is not.
  template <class E>
  void ReadName(E& out, std::initializer_list<std::pair<std::string_view, E>> names,
                const std::string& what) const {
    std::string name;
    Read(name);
    for (const auto& [text, value] : names) {
      if (text == name) {
        out = value;
        return;
      }
    }
    Fail(what);
  }

  // Reads `key` into `out` as above when this JSON object has it.
  template <class T>
  void Read(std::string_view key, T& out) const {
    if (Has(key)) At(key).Read(out);
  }

  // Runs `step` once every object of the scene exists, with what it may refer to.
  void Later(std::function<void(SceneResolver&)> step) const;

 private:
  const nlohmann::json& value_;
  std::string where_;
  SceneResolver& scene_;
  std::vector<std::function<void()>>& later_;
};

}  // namespace cs
