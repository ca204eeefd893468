// The component registry: for every component type, its name, a factory, the public fields a
// scene may set, the public operations scene controls may call, the private methods reachable
// by delayed call, and the routines it starts by name.
//
// Each component class registers itself once, from a static member that may name private
// members:
//
//   void ShowMSG::Register(TypeBuilder<ShowMSG>& type) {
//     type.Field("message", &ShowMSG::message)
//         .Operation("showAnswer", &ShowMSG::showAnswer)
//         .Method("RevealAnswer", &ShowMSG::RevealAnswer);
//   }
//   registry.Add<ShowMSG>("ShowMSG");
//
// `Private` lists private state a tester may read (the scenario player's `dump PATH private`),
// and `Secret` marks the field just added as one whose value is never written out.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/read_error.h"
#include "base/type_tag.h"
#include "engine/component_arena.h"
#include "engine/controls.h"
#include "engine/field_access.h"
#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cs {

class Component;
class Engine;
class Registry;
struct AudioClip;

// What field values may refer to while a scene is built.
class SceneResolver {
 public:
  virtual ~SceneResolver() = default;
  virtual GameObject* FindObject(std::string_view path) = 0;
  virtual std::shared_ptr<AudioClip> LoadClip(std::string_view name) = 0;
  // The component types a button's bindings may name.
  virtual const Registry& Types() const = 0;
};

// Reads one scene-file value into a field, and writes a field's value back in scene-file
// syntax without spaces (`12.5`, `true`, `[1,0.5,0,1]`, `"Canvas/Panel"`, `null`; numbers that
// are not finite as nan, inf, -inf); one specialisation per field type.
template <class M>
struct FieldCodec;

#define CS_DECLARE_CODEC(TYPE, DESCRIPTION)                                                \
  template <>                                                                              \
  struct FieldCodec<TYPE> {                                                                \
    static constexpr const char* kDescription = DESCRIPTION;                               \
    static void Assign(TYPE& field, const nlohmann::json& value, SceneResolver& resolver); \
    static void Write(const TYPE& field, std::string& out);                                \
  }
CS_DECLARE_CODEC(bool, "a flag (true or false)");
CS_DECLARE_CODEC(std::int32_t, "a 32-bit integer");
CS_DECLARE_CODEC(float, "a number");
CS_DECLARE_CODEC(std::string, "a text");
CS_DECLARE_CODEC(Vec3, "three numbers [x, y, z]");
CS_DECLARE_CODEC(Rgba, "four numbers [r, g, b, a]");
CS_DECLARE_CODEC(std::vector<Rgba>, "a list of colours [[r, g, b, a], ...]");
CS_DECLARE_CODEC(Ref<GameObject>, "an object path or null");
CS_DECLARE_CODEC(std::shared_ptr<AudioClip>, "an audio clip name or null");
#undef CS_DECLARE_CODEC

// The object a control reference names, which `holds` the control (`noun` names it in the
// error); nullptr for null.
GameObject* ReadControlHolder(const nlohmann::json& value, SceneResolver& resolver,
                              bool (*holds)(const GameObject&), std::string_view noun);
// The object's path as a JSON string, or null.
void WriteObjectPath(const GameObject* object, std::string& out);

// A reference to a control of any kind in the list (controls.h).
template <class C>
requires(Controls::kHolds<C>) struct FieldCodec<Ref<C>> {
  static constexpr const char* kDescription = "the path of an object holding that control, or null";
  static void Assign(Ref<C>& field, const nlohmann::json& value, SceneResolver& resolver) {
    GameObject* object = ReadControlHolder(
        value, resolver, [](const GameObject& o) { return o.Get<C>() != nullptr; },
        ControlTraits<C>::noun);
    field.Set(object != nullptr ? object->Get<C>() : nullptr, object);
  }
  static void Write(const Ref<C>& field, std::string& out) {
    WriteObjectPath(field.get() != nullptr ? &field.Object() : nullptr, out);
  }
};

struct FieldInfo {
  std::string name;
  const char* description;
  FieldAccess<Component&, const nlohmann::json&, SceneResolver&> assign;
  FieldAccess<Component&, const std::string&> bindName;  // names a Ref field for its errors
  FieldAccess<const Component&, std::string&> write;     // appends the value
  bool secret = false;                                   // its value is never written out (a key)
};

// Private state a tester may read: its name and how to write its value.
struct StateInfo {
  std::string name;
  std::function<void(const Component&, std::string&)> write;
};

struct OperationInfo {
  bool takesArgument = false;
  std::function<void(Component&, const std::string& argument)> call;
};

// A routine and the type of its one argument (none for a routine without one). The start
// function reads the argument through a pointer of that type; nothing is copied to the heap.
struct RoutineInfo {
  TypeTag argument = nullptr;
  std::function<Routine(Component&, const void* argument)> start;
};

struct TypeInfo {
  std::string name;
  // Builds a component in a scene's arena.
  std::function<std::shared_ptr<Component>(Engine&, std::shared_ptr<ComponentArena>)> create;
  std::vector<FieldInfo> fields;    // in declaration order
  std::vector<StateInfo> privates;  // private state, in declaration order
  std::map<std::string, OperationInfo, std::less<>> operations;  // public, for scene controls
  std::map<std::string, OperationInfo, std::less<>> methods;     // private, by delayed call
  std::map<std::string, RoutineInfo, std::less<>> routines;
  // The type has an Update hook of its own; the frame loop skips the others' do-nothing one.
  bool updates = true;

  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;
  // A delayed call may name a private method or a public operation without argument.
  const OperationInfo* FindInvokable(std::string_view method) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class Owner>
  TypeBuilder& Field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo field;
    field.name = name;
    field.description = FieldCodec<M>::kDescription;
    using Member = M Owner::*;
    field.assign = {[](const void* m, Component& c, const nlohmann::json& value, SceneResolver& r) {
                      FieldCodec<M>::Assign(static_cast<T&>(c).*ReadMember<Member>(m), value, r);
                    },
                    member};
    if constexpr (requires(M m) { m.SetName(name); }) {
      field.bindName = {[](const void* m, Component& c, const std::string& fieldName) {
                          (static_cast<T&>(c).*ReadMember<Member>(m)).SetName(fieldName);
                        },
                        member};
    }
    field.write = {[](const void* m, const Component& c, std::string& out) {
                     FieldCodec<M>::Write(static_cast<const T&>(c).*ReadMember<Member>(m), out);
                   },
                   member};
    info_.fields.push_back(std::move(field));
    return *this;
  }
  // Marks the field added last as secret.
  TypeBuilder& Secret() {
    info_.fields.back().secret = true;
    return *this;
  }
  // Private state by a member pointer or a function of the component (`get(component)`).
  template <class Get>
  TypeBuilder& Private(std::string name, Get get) {
    using Value = std::decay_t<std::invoke_result_t<Get, const T&>>;
    info_.privates.push_back(
        StateInfo{std::move(name), [get](const Component& c, std::string& out) {
                    FieldCodec<Value>::Write(std::invoke(get, static_cast<const T&>(c)), out);
                  }});
    return *this;
  }

  template <class R, class Owner>
  TypeBuilder& Operation(std::string name, R (Owner::*op)()) {
    info_.operations[std::move(name)] = MakeCall(op);
    return *this;
  }
  template <class Owner>
  TypeBuilder& Operation(std::string name, void (Owner::*op)(const std::string&)) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_.operations[std::move(name)] = OperationInfo{
        true, [op](Component& c, const std::string& arg) { (static_cast<T&>(c).*op)(arg); }};
    return *this;
  }
  template <class Owner>
  TypeBuilder& Method(std::string name, void (Owner::*method)()) {
    info_.methods[std::move(name)] = MakeCall(method);
    return *this;
  }

  template <class Owner>
  TypeBuilder& RoutineMethod(std::string name, Routine (Owner::*routine)()) {
    info_.routines[std::move(name)] = RoutineInfo{
        nullptr, [routine](Component& c, const void*) { return (static_cast<T&>(c).*routine)(); }};
    return *this;
  }
  template <class A, class Owner>
  TypeBuilder& RoutineMethod(std::string name, Routine (Owner::*routine)(A)) {
    using Argument = std::decay_t<A>;
    info_.routines[std::move(name)] =
        RoutineInfo{TypeTagFor<Argument>(), [routine](Component& c, const void* arg) {
                      return (static_cast<T&>(c).*routine)(*static_cast<const Argument*>(arg));
                    }};
    return *this;
  }

 private:
  template <class R, class Owner>
  static OperationInfo MakeCall(R (Owner::*op)()) {
    static_assert(std::is_base_of_v<Owner, T>);
    return OperationInfo{false, [op](Component& c, const std::string&) {
                           static_cast<void>((static_cast<T&>(c).*op)());
                         }};
  }
  TypeInfo& info_;
};

// Whether T (or a base between it and Component) declares Update. Component's is public, so
// an Update the registry cannot name is a private one of T's own.
template <class T>
constexpr bool kDeclaresUpdate = !requires {
  { &T::Update } -> std::same_as<void (Component::*)()>;
};

class Registry {
 public:
  // Registers T under a type name; T::Register(TypeBuilder<T>&) lists its members. T is
  // built with an Engine& when it has such a constructor, else default-constructed.
  template <class T>
  void Add(std::string name) {
    TypeInfo& info = types_[name];
    info.name = name;
    info.updates = kDeclaresUpdate<T>;
    info.create = [](Engine& engine,
                     std::shared_ptr<ComponentArena> arena) -> std::shared_ptr<Component> {
      if constexpr (std::is_constructible_v<T, Engine&>) {
        return ComponentArena::Make<T>(std::move(arena), engine);
      } else {
        return ComponentArena::Make<T>(std::move(arena));
      }
    };
    TypeBuilder<T> builder(info);
    T::Register(builder);
  }

  const TypeInfo* Find(std::string_view name) const;

 private:
  std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace cs
