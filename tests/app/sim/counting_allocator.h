// Heap counts of the app test program, whose global operator new and delete count every
// block (counting_allocator.cpp).
#pragma once

#include <cstddef>

namespace cs::testing {

struct HeapCounts {
  std::size_t allocations = 0;  // blocks allocated since the program started
  std::size_t live = 0;         // blocks allocated and not yet freed
};

HeapCounts Heap();

}  // namespace cs::testing
