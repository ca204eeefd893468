#include "engine/component_arena.h"

#include <algorithm>

#include "engine/component.h"

namespace cs {

namespace {
constexpr std::size_t kFirstBlock = 4096;
}  // namespace

void ComponentArena::Release::operator()(Component* component) {
  component->~Component();
  arena.reset();
}

void* ComponentArena::Allocate(std::size_t size, std::size_t alignment) {
  std::size_t start = (used_ + alignment - 1) / alignment * alignment;
  if (blocks_.empty() || start + size > capacity_) {
    // Each block is twice the one before (or the request's size), so a scene takes a few.
    capacity_ = std::max(size, blocks_.empty() ? kFirstBlock : 2 * capacity_);
    blocks_.emplace_back(new std::byte[capacity_]);
    start = 0;
  }
  used_ = start + size;
  return blocks_.back().get() + start;
}

}  // namespace cs
