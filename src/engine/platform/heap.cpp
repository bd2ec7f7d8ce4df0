#include "engine/platform/heap.h"

#include <malloc.h>

namespace {

// In bytes.
constexpr int kLargestKeptBlock = 1 << 20;
constexpr int kSpareRoom = 4 << 20;

}  // namespace

void TuneHeap() {
    mallopt(M_MMAP_THRESHOLD, kLargestKeptBlock);
    mallopt(M_TOP_PAD, kSpareRoom);
}
