#include "cli/batch_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace plexwarp::cli {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
constexpr int kReserve = 256 << 20; // added to every growth of the heap
} // namespace

void PrepareBatchHeap() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
  mallopt(M_TOP_PAD, kReserve);
  // One growth of the heap now, with its reserve; the block is freed at once and stays in the
  // heap (below the trim threshold).
  void* block = std::malloc(size_t{1} << 20);
  if (!block) return;
  const auto from = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
  std::free(block);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // A heap that is not where the block was (another allocator) is left alone.
  if (end > from + kHugePage && end - from < 4 * static_cast<std::uintptr_t>(kReserve))
    madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
}

} // namespace plexwarp::cli
