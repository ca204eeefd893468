/*
 * Converts scene-file JSON into component fields and back, and looks up registered types and their
 * members by name. Each codec's Assign checks the JSON kind and throws ReadError on a mismatch;
 * Write appends to the caller's string and clears nothing. Object and control references share one
 * path: ReadObjectPath resolves the name, ReadControlHolder adds the check for the control, and
 * WriteObjectPath turns the object back into its path. The Find functions return pointers into the
 * registry's own containers, or nullptr when the name is unknown.
 */
#include "engine/registry.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "base/excerpt.h"
#include "base/json_read.h"
#include "base/trace.h"
#include "platform/services.h"

namespace cs {

namespace {

using nlohmann::json;

// N comes from the caller's array, so three floats demand exactly three entries. `read` converts
// each entry, which lets colours use a different reader from plain numbers.
template <std::size_t N>
void ReadNumbers(const json& value, float (&out)[N], const char* what,
                 float (*read)(const json&, std::string_view) = ReadJsonFloat) {
  if (!value.is_array() || value.size() != N) throw ReadError(std::string("expected ") + what);
  for (std::size_t i = 0; i < N; ++i) out[i] = read(value[i], what);
}

// The object a path value names; nullptr for null (an unset reference).
GameObject* ReadObjectPath(const json& value, SceneResolver& resolver) {
  if (value.is_null()) return nullptr;
  if (!value.is_string()) throw ReadError("expected an object path or null");
  const auto path = value.get<std::string>();
  GameObject* object = resolver.FindObject(path);
  if (object == nullptr) throw ReadError("no object at path " + QuoteExcerpt(path));
  return object;
}

}  // namespace

void FieldCodec<bool>::Assign(bool& field, const json& value, SceneResolver&) {
  if (!value.is_boolean()) throw ReadError(std::string("expected ") + kDescription);
  field = value.get<bool>();
}

void FieldCodec<std::int32_t>::Assign(std::int32_t& field, const json& value, SceneResolver&) {
  if (!value.is_number_integer()) throw ReadError("expected a 32-bit integer");
  // Read as 64 bits so that 2147483648 reaches the range check and is refused, instead of wrapping
  // to a negative number in the cast below.
  const auto number = value.get<std::int64_t>();
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    throw ReadError("integer out of the 32-bit range");
  }
  field = static_cast<std::int32_t>(number);
}

void FieldCodec<float>::Assign(float& field, const json& value, SceneResolver&) {
  field = ReadJsonFloat(value, kDescription);
}

void FieldCodec<std::string>::Assign(std::string& field, const json& value, SceneResolver&) {
  if (!value.is_string()) throw ReadError("expected a text");
  field = value.get<std::string>();
}

void FieldCodec<Vec3>::Assign(Vec3& field, const json& value, SceneResolver&) {
  // The numbers go into a local array first, so a bad third entry throws before the field has been
  // touched.
  float v[3];
  ReadNumbers(value, v, kDescription);
  field = Vec3{v[0], v[1], v[2]};
}

void FieldCodec<Rgba>::Assign(Rgba& field, const json& value, SceneResolver&) {
  float v[4];
  ReadNumbers(value, v, kDescription, ReadJsonColourChannel);
  field = Rgba{v[0], v[1], v[2], v[3]};
}

void FieldCodec<std::vector<Rgba>>::Assign(std::vector<Rgba>& field, const json& value,
                                           SceneResolver& resolver) {
  // Clearing comes first, so null means an empty list and assigning twice does not append. If an
  // entry is bad, the colours before it are already in the field when the error is thrown.
  field.clear();
  if (value.is_null()) return;
  if (!value.is_array()) throw ReadError(std::string("expected ") + kDescription);
  for (const json& entry : value) {
    Rgba colour;
    FieldCodec<Rgba>::Assign(colour, entry, resolver);
    field.push_back(colour);
  }
}

void FieldCodec<Ref<GameObject>>::Assign(Ref<GameObject>& field, const json& value,
                                         SceneResolver& resolver) {
  GameObject* object = ReadObjectPath(value, resolver);
  // The object is its own owner, so Ref::Object() returns it too; for null both pointers are unset
  // and later access raises the missing-reference error.
  field.Set(object, object);
}

// Taking the test as a function pointer keeps this body out of the template, so one copy serves
// every control type. A null reference skips the test and is returned as nullptr, which the caller
// must handle before asking for the control.
GameObject* ReadControlHolder(const json& value, SceneResolver& resolver,
                              bool (*holds)(const GameObject&), std::string_view noun) {
  GameObject* object = ReadObjectPath(value, resolver);
  if (object != nullptr && !holds(*object)) {
    throw ReadError("object " + QuoteExcerpt(object->Path()) + " has no " + std::string(noun));
  }
  return object;
}

void FieldCodec<std::shared_ptr<AudioClip>>::Assign(std::shared_ptr<AudioClip>& field,
                                                    const json& value, SceneResolver& resolver) {
  if (value.is_null()) {
    field.reset();
    return;
  }
  if (!value.is_string()) throw ReadError("expected an audio clip name or null");
  const auto name = value.get<std::string>();
  // The field is overwritten before the check, so after a failed load it is null and its former
  // clip is gone.
  field = resolver.LoadClip(name);
  if (!field) throw ReadError("no audio clip named " + QuoteExcerpt(name));
}

// ---- Writing values back

namespace {
void WriteFloats(std::initializer_list<float> values, std::string& out) {
  out += '[';
  bool first = true;
  for (const float v : values) {
    if (!first) out += ',';
    first = false;
    out += FormatNumber(v);
  }
  out += ']';
}

}  // namespace

void FieldCodec<bool>::Write(const bool& field, std::string& out) {
  out += field ? "true" : "false";
}
void FieldCodec<std::int32_t>::Write(const std::int32_t& field, std::string& out) {
  out += std::to_string(field);
}
void FieldCodec<float>::Write(const float& field, std::string& out) {
  out += FormatNumber(field);
}
void FieldCodec<std::string>::Write(const std::string& field, std::string& out) {
  AppendJsonString(out, field);
}
void FieldCodec<Vec3>::Write(const Vec3& f, std::string& out) {
  WriteFloats({f.x, f.y, f.z}, out);
}
void FieldCodec<Rgba>::Write(const Rgba& f, std::string& out) {
  WriteFloats({f.r, f.g, f.b, f.a}, out);
}
void FieldCodec<std::vector<Rgba>>::Write(const std::vector<Rgba>& field, std::string& out) {
  out += '[';
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (i > 0) out += ',';
    FieldCodec<Rgba>::Write(field[i], out);
  }
  out += ']';
}
void WriteObjectPath(const GameObject* object, std::string& out) {
  if (object == nullptr) {
    out += "null";
  } else {
    AppendJsonString(out, object->Path());
  }
}
void FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& f, std::string& out) {
  // get() gives nullptr for an unset reference where the other accessors would throw, so an unset
  // field is written as null. For a GameObject it also marks nothing changed.
  WriteObjectPath(f.get(), out);
}
void FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& field,
                                                   std::string& out) {
  if (field) {
    // Writes the name held by the clip, since Assign takes a name and not the audio itself.
    AppendJsonString(out, field->name);
  } else {
    out += "null";
  }
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  // A linear search in declaration order: if a name was added twice, the first one is found. The
  // pointer is into the vector, so adding another field may invalidate it.
  for (const FieldInfo& info : fields) {
    if (info.name == field) return &info;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  auto it = operations.find(operation);
  return it == operations.end() ? nullptr : &it->second;
}

const OperationInfo* TypeInfo::FindInvokable(std::string_view method) const {
  // A private method hides a public operation of the same name.
  if (auto it = methods.find(method); it != methods.end()) return &it->second;
  const OperationInfo* op = FindOperation(method);
  // A delayed call has no argument to pass, so an operation that takes one counts as not found.
  return op != nullptr && !op->takesArgument ? op : nullptr;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = types_.find(name);
  // Map nodes do not move, so this pointer stays valid while further types are added.
  return it == types_.end() ? nullptr : &it->second;
}

}  // namespace cs
