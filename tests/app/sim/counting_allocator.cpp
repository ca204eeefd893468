// Replaces the global operator new and delete of the app test program with counting ones.
#include "counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;
std::size_t frees = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    ++allocations;
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  ++frees;
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}

namespace cs::testing {

HeapCounts Heap() {
  return HeapCounts{allocations, allocations - frees};
}

}  // namespace cs::testing
