#pragma once
// The layout shared by the Matlab scripts: the first row follows the opening text directly,
// every row but the last ends the line, and "];" closes the last row on its own line.
#include <string_view>

#include "io/safe_file_writer.h"

namespace plexwarp {

// writeRow(k) writes row k to out.
template <class RowWriter>
void WriteMatlabRows(SafeFileWriter& out, std::string_view opening, int count, RowWriter writeRow) {
  out.Write(opening);
  for (int k = 1; k <= count; ++k) {
    writeRow(k);
    if (k < count) out.WriteLine();
  }
  out.WriteLine("];");
}

} // namespace plexwarp
