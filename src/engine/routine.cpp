#include "engine/routine.h"

#include <new>
#include <vector>

namespace cs {

namespace {

// Free frames by size class: class c holds blocks of (c + 1) * kGranule bytes. Larger frames
// go to the heap directly.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;

struct FramePool {
  std::vector<void*> free[kClasses];
};

// Never destroyed, so routines that end during static destruction still find it.
FramePool& Pool() {
  static FramePool* pool = new FramePool;
  return *pool;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) return ::operator new(size);
  std::vector<void*>& list = Pool().free[sizeClass];
  if (list.empty()) return ::operator new((sizeClass + 1) * kGranule);
  void* frame = list.back();
  list.pop_back();
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) {
    ::operator delete(frame);
    return;
  }
  Pool().free[sizeClass].push_back(frame);
}

}  // namespace cs
