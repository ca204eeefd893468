/*
 * Reads typed values out of parsed JSON, with each reader pairing a value with its path in the
 * document. At steps down to a part and extends the path, the Read overloads check the kind before
 * converting, and failures leave as a ReadError carrying that path. Readers hold references to the
 * JSON, the scene resolver and the list of postponed steps, so those must outlive them.
 */
#include "engine/control_reader.h"

#include <nlohmann/json.hpp>

#include "base/excerpt.h"
#include "base/json_read.h"
#include "base/names.h"
#include "base/read_error.h"
#include "engine/registry.h"

namespace cs {

namespace {
// Stands for a key that is not there. It has static lifetime because readers keep a reference to
// their value.
const nlohmann::json kAbsent;
}  // namespace

ControlReader::ControlReader(const nlohmann::json& value, std::string where, SceneResolver& scene,
                             std::vector<std::function<void()>>& later)
    : value_(value), where_(std::move(where)), scene_(scene), later_(later) {}

ControlReader ControlReader::At(std::string_view key) const {
  // A value that is not an object is treated as having no keys. The path still gains the key, so a
  // failed read of a missing part names that part.
  const auto found = value_.is_object() ? value_.find(std::string(key)) : value_.end();
  return ControlReader(found != value_.end() ? *found : kAbsent, where_ + "/" + std::string(key),
                       scene_, later_);
}

ControlReader ControlReader::At(std::size_t index) const {
  // The index must be below size(): beyond it the JSON library throws its own exception, not a
  // ReadError.
  return ControlReader(value_.at(index), where_ + "/" + std::to_string(index), scene_, later_);
}

void ControlReader::Fail(const std::string& what) const {
  throw ReadError(where_, what);
}

void ControlReader::Expect(bool condition, const std::string& what) const {
  if (!condition) Fail(what);
}

void ControlReader::CheckKeys(std::span<const std::string_view> allowed) const {
  if (const std::string* key = FirstUnknownKey(value_, allowed)) {
    At(*key).Fail("unknown key " + QuoteExcerpt(*key));
  }
}

bool ControlReader::IsObject() const {
  return value_.is_object();
}
bool ControlReader::IsList() const {
  return value_.is_array();
}
std::size_t ControlReader::size() const {
  return value_.size();
}
bool ControlReader::Has(std::string_view key) const {
  return value_.is_object() && value_.contains(std::string(key));
}

void ControlReader::Read(std::string& out) const {
  Expect(value_.is_string(), "expected a text");
  out = value_.get<std::string>();
}

void ControlReader::Read(float& out) const {
  try {
    out = ReadJsonFloat(value_, "a number");
  } catch (ReadError& error) {
    throw error.Within(where_);
  }
}

void ControlReader::Read(bool& out) const {
  Expect(value_.is_boolean(), "expected true or false");
  out = value_.get<bool>();
}

void ControlReader::Read(Rgba& out) const {
  Expect(value_.is_array() && value_.size() == 4, "expected a list of 4 numbers");
  float channels[4];
  for (std::size_t i = 0; i < 4; ++i) {
    try {
      channels[i] = ReadJsonColourChannel(value_[i], "a number");
    } catch (ReadError& error) {
      // Names the channel, not the whole list: a bad third number of a colour at P is reported at
      // P/2.
      throw error.Within(At(i).where());
    }
  }
  out = Rgba{channels[0], channels[1], channels[2], channels[3]};
}

void ControlReader::ReadWhole(int& out, int min, int max, const std::string& what) const {
  // The range is checked in 64 bits before narrowing to int; otherwise 4294967296 could turn into
  // 0 and pass. A number written as 2.0 is not an integer here and fails.
  Expect(value_.is_number_integer() && value_.get<std::int64_t>() >= min &&
             value_.get<std::int64_t>() <= max,
         what);
  out = value_.get<int>();
}

void ControlReader::ReadPicture(std::string& out) const {
  // Read into a local first, so `out` keeps its old value when the name is refused.
  std::string name;
  Read(name);
  Expect(IsPlainName(name), "no picture named " + QuoteExcerpt(name));
  out = std::move(name);
}

void ControlReader::ReadClip(std::shared_ptr<AudioClip>& out) const {
  std::string name;
  Read(name);
  try {
    out = scene_.LoadClip(name);
  } catch (ReadError& error) {
    throw error.Within(where_);
  }
  Expect(out != nullptr, "no audio clip named " + QuoteExcerpt(name));
}

void ControlReader::Later(std::function<void(SceneResolver&)> step) const {
  // Captures the resolver and not this reader, which is often a temporary gone before the step
  // runs.
  later_.push_back([step = std::move(step), &scene = scene_] { step(scene); });
}

}  // namespace cs
