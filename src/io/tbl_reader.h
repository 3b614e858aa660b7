#pragma once
// The TBL matrix reader: any TBL matrix into text cells, with its labels, its missing-value code
// and its DIM= value.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/matrix.h"
#include "core/work_pump.h"
#include "io/text_file.h"

namespace plexwarp {

class TblMatrix {
public:
  int rows = 0;
  int columns = 0;
  // Header field 4; set to 1 as well when a cell held the missing-value marker.
  int missingFlag = 0;
  std::string missingCode = "9999";
  // Present only when the header asks for labels (modes L, B and E for rows, L for columns).
  std::unique_ptr<TLabels> rowLabels;
  std::unique_ptr<TLabels> colLabels;
  // Coordinates per landmark (DIM=), 2 when the header does not say.
  int dimensions = 2;

  // The text of cell (i, j), 1 <= i <= rows, 1 <= j <= columns.
  std::string_view Cell(int i, int j) const;
  // Appends the next cell in row order.
  void AddCell(std::string_view text);
  void ReserveCells(std::size_t count) { ends_.reserve(count); }

private:
  // Every cell's text in one block: cell k ends at ends_[k] (fewer allocations than one string
  // per cell, so large files stay within a few times their own size).
  std::string pool_;
  std::vector<std::size_t> ends_;
};

// Reads the header, the label blocks and rows × columns values (comment lines before the header
// are skipped). Returns true; every failure raises ElmkException with the reason. Pumps every
// few rows.
bool ReadTblMatrix(TextFile& file, TblMatrix& matrix, const WorkPump& pump);

} // namespace plexwarp
