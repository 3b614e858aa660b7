// The TBL matrix reader and the coordinate reader in data-set and reference mode on arbitrary
// bytes. Every cell the matrix announces must be readable.
#include <cstdlib>

#include "core/exception.h"
#include "fuzz_support.h"
#include "io/tbl_coordinates.h"
#include "io/tbl_reader.h"

using namespace plexwarp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceWarnings();
  {
    TextFile file = fuzz::FileOf(data, size);
    TblMatrix m;
    try {
      ReadTblMatrix(file, m, plexwarp::WorkPump::None());
      std::size_t total = 0;
      for (int i = 1; i <= m.rows; ++i)
        for (int j = 1; j <= m.columns; ++j)
          total += m.Cell(i, j).size();
      if (total > size) std::abort();
    } catch (const ElmkException&) {
    }
  }
  {
    TextFile file = fuzz::FileOf(data, size);
    TdataList list;
    try {
      ReadTblCoordinates(file, list, plexwarp::WorkPump::None());
    } catch (const ElmkException&) {
    }
  }
  {
    TextFile file = fuzz::FileOf(data, size);
    std::unique_ptr<TSpecimen> reference;
    try {
      ReadTblCoordinates(file, reference, plexwarp::WorkPump::None());
    } catch (const ElmkException&) {
    }
  }
  return 0;
}
