// Memory for the components of one scene, taken in order from a few large blocks.
//
// The frame loop visits a scene's components in scene order; built one after the other in an
// arena, they lie together in memory instead of between their objects' allocations, so a large
// scene stays in the cache. A component keeps its arena alive until the component is
// destroyed; its reference count is allocated on its own, so weak references that outlive the
// scene (delayed calls, event handlers) do not hold the arena's memory.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace cs {

class Component;

class ComponentArena {
 public:
  // Builds a T in `arena`'s memory, owned by the returned pointer.
  template <class T, class... Args>
  static std::shared_ptr<T> Make(std::shared_ptr<ComponentArena> arena, Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    T* object = ::new (arena->Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    return std::shared_ptr<T>(object, Release{std::move(arena)});
  }

 private:
  // Destroys a component and lets go of its arena; the memory returns with the arena.
  struct Release {
    std::shared_ptr<ComponentArena> arena;
    void operator()(Component* component);
  };

  void* Allocate(std::size_t size, std::size_t alignment);

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::size_t used_ = 0;      // bytes taken from the last block
  std::size_t capacity_ = 0;  // size of the last block
};

}  // namespace cs
