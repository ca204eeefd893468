// FieldAccess: a call on one member of a component, made of a plain function and the
// member's pointer. The function is instantiated for the member's type and reads the
// pointer back from its bytes (a pointer to a data member is an offset), so a field costs
// one function per use; a std::function would add type-erasure code (copying, destroying,
// a table of its own) for every field type.
#pragma once

#include <cstring>
#include <utility>

namespace cs {

class Component;

template <class... Args>
class FieldAccess {
 public:
  FieldAccess() = default;
  // `function(member, args...)` with `member` passed as the address of its bytes.
  template <class Member>
  FieldAccess(void (*function)(const void* member, Args...), Member member) : function_(function) {
    static_assert(sizeof(Member) <= sizeof(member_), "a pointer to a data member");
    std::memcpy(member_, &member, sizeof(Member));
  }

  explicit operator bool() const { return function_ != nullptr; }
  void operator()(Args... args) const { function_(member_, std::forward<Args>(args)...); }

 private:
  void (*function_)(const void*, Args...) = nullptr;
  alignas(int Component::*) unsigned char member_[sizeof(int Component::*)] = {};
};

// The member pointer a FieldAccess function was given, back from its bytes.
template <class Member>
Member ReadMember(const void* bytes) {
  Member member;
  std::memcpy(&member, bytes, sizeof(Member));
  return member;
}

}  // namespace cs
