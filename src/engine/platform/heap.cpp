#include "engine/platform/heap.h"

#include <malloc.h>

namespace {

// In bytes.
constexpr int kLargestKeptBlock = 1 << 20;
// Enough for a save. Each of the heap's arenas keeps this much free, and the rasterising threads add several.
constexpr int kSpareRoom = 1 << 20;

}  // namespace

void TuneHeap() {
    mallopt(M_MMAP_THRESHOLD, kLargestKeptBlock);
    mallopt(M_TOP_PAD, kSpareRoom);
}

void ReturnFreeHeap() {
    malloc_trim(0);
}
