#pragma once
// Helpers shared by the core tests.
#include <functional>
#include <string>
#include <vector>

#include "core/report.h"

namespace plexwarp::test {

// Collects report lines.
struct Lines {
  std::vector<std::string> lines;
  AddProc add() {
    return [this](const std::string& s) { lines.push_back(s); };
  }
};

// The message of the exception that f raises, or "" when it raises none.
template <class F> std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

} // namespace plexwarp::test
