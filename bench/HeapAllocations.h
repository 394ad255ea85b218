// How many allocations through operator new this thread has made so far, so that a benchmark can count those
// a stretch of its own work made.
#pragma once
#include <cstdint>

namespace lv {

std::uint64_t heapAllocationsHere();

}  // namespace lv
