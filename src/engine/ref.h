// References from component fields to scene objects and controls.
//
// A Ref that is unset raises MissingReferenceError on access. The engine catches it around
// every hook, delayed call, routine step, button press and SDK callback, logs an error naming
// the component and the field, and goes on with the next piece of work.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/game_object.h"

namespace cs {

class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// For a control, the Ref also knows the object that holds it (its rectangle transform), and
// marks that object changed on every access (GameObject::MarkChanged).
template <class T>
class Ref {
 public:
  // The field name used in the error; the registry sets it when it builds the component.
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& name() const { return name_; }

  void Set(T* target, GameObject* owner) {
    target_ = target;
    owner_ = owner;
  }
  T* get() const { return target_ == nullptr ? nullptr : &Require(); }

  // The object holding the referenced control (or the referenced object itself).
  GameObject& Object() const {
    Check();
    return *owner_;
  }

  // Access that raises MissingReferenceError when the reference is unset.
  T& operator*() const { return Require(); }
  T* operator->() const { return &Require(); }
  T& Require() const {
    Check();
    if constexpr (!std::is_same_v<T, GameObject>) {
      if (owner_ != nullptr) owner_->MarkChanged();
    }
    return *target_;
  }

 private:
  void Check() const {
    if (target_ == nullptr) {
      throw MissingReferenceError("the reference '" + name_ + "' is not set");
    }
  }

  T* target_ = nullptr;
  GameObject* owner_ = nullptr;
  std::string name_;
};

}  // namespace cs
