#pragma once

#include <cstdint>

namespace bingo {

/// Heap allocations made through operator new since the program started. A benchmark that
/// links the counter replaces the global allocator, so steady frames can show they make none.
int64_t AllocationCount();

}  // namespace bingo
