#pragma once
// Shared set-up of the fuzz targets: the readers' warnings go nowhere, and every input is read
// from memory the way TextFile::Open would have read it from disk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ui_hooks.h"
#include "io/text_file.h"

namespace plexwarp::fuzz {

inline void SilenceWarnings() {
  static const bool installed = [] {
    InstallUiHooks(UiHooks{});
    return true;
  }();
  (void)installed;
}

inline TextFile FileOf(const std::uint8_t* data, std::size_t size) {
  return TextFile(std::string(reinterpret_cast<const char*>(data), size));
}

} // namespace plexwarp::fuzz
