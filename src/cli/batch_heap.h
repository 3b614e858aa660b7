#pragma once
// How the batch command's process keeps its heap: one call at the start of main.

namespace plexwarp::cli {

// The analysis steps allocate and free matrices of similar sizes one after the other, and a
// large data set fills tens or hundreds of megabytes. Freed blocks up to 32 MB stay in the heap
// for the next step instead of going back to the system, and the heap is reserved ahead in one
// piece that the kernel may back with huge pages (transparent huge pages on request), so that
// filling it costs a page fault per 2 MB instead of per 4 KB. Only the reservation is made here:
// memory counts when it is used.
void PrepareBatchHeap();

} // namespace plexwarp::cli
