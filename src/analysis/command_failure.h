#pragma once
// How the warp analyses end on an error: the caller's outputs are freed and the failure goes on
// to the front end, which shows it (error box, standard error). Nothing is shown from here.
#include <new>

#include "core/exception.h"

namespace plexwarp {

// Runs compute. When it fails, undo runs and the failure passes on: an out-of-memory error as
// ElmkException("Out of memory allocating matrices"), anything else as it is.
template <class F, class U> void UndoingFailure(F&& compute, U&& undo) {
  try {
    compute();
  } catch (const std::bad_alloc&) {
    undo();
    throw ElmkException("Out of memory allocating matrices");
  } catch (...) {
    undo();
    throw;
  }
}

} // namespace plexwarp
