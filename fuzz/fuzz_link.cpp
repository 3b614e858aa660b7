// The link reader (2 columns) and the sliders reader (3 columns) on arbitrary bytes. A failed
// read must leave no matrix behind.
#include <cstdlib>

#include "core/exception.h"
#include "fuzz_support.h"
#include "io/link_reader.h"

using namespace plexwarp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceWarnings();
  for (const auto& [label, columns] : {std::pair{"Links", 2}, std::pair{"Sliders", 3}}) {
    TextFile file = fuzz::FileOf(data, size);
    std::unique_ptr<Tmatrix> matrix;
    try {
      if (ReadLinkMatrix(file, matrix, label, columns, plexwarp::WorkPump::None()) &&
          (!matrix || matrix->nCols() != columns))
        std::abort();
    } catch (const ElmkException&) {
      if (matrix) std::abort();
    }
  }
  return 0;
}
