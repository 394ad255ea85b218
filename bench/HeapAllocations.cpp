// The benchmarks' operator new: malloc's memory as before, with one thread-local count added per allocation.
// The default operator delete gives the memory back to free, as it should.
#include "HeapAllocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::uint64_t allocations = 0;
}  // namespace

void* operator new(std::size_t bytes) {
    ++allocations;
    if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t bytes) {
    return operator new(bytes);
}

namespace lv {

std::uint64_t heapAllocationsHere() {
    return allocations;
}

}  // namespace lv
