#pragma once
// How the warp analyses end on an error: the message goes to the error box and the caller is
// answered with false, so that it can free its partial results.
#include <new>
#include <string>

#include "core/exception.h"
#include "core/ui_hooks.h"

namespace plexwarp {

// Runs compute; an ElmkException or an out-of-memory error is shown with ShowErrorBox and
// gives false. Any other error passes.
template <class F> bool ShowingFailure(F&& compute) {
  std::string failure;
  try {
    compute();
    return true;
  } catch (const ElmkException& e) {
    failure = e.what();
  } catch (const std::bad_alloc&) {
    failure = "Out of memory allocating matrices";
  }
  ShowErrorBox(failure);
  return false;
}

} // namespace plexwarp
