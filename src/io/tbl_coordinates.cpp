#include "io/tbl_coordinates.h"

#include "core/exception.h"
#include "core/number_format.h"
#include "io/tbl_reader.h"

namespace plexwarp {

namespace {

// Refuses matrices that cannot be read as configurations; returns the landmarks per row.
int LandmarksPerRow(const TblMatrix& m) {
  if (m.missingFlag != 0) throw ElmkException("No misssing values permitted");
  // Specimens have two or three coordinates per landmark; anything else (DIM=0 among them)
  // cannot be divided into landmarks.
  if (m.dimensions != 2 && m.dimensions != 3)
    throw ElmkException(Format("Error: cannot use DIM=%d (must be 2 or 3)", {m.dimensions}));
  if (m.columns % m.dimensions != 0)
    throw ElmkException("Error: number of columns not a multple of dimensions");
  const int p = m.columns / m.dimensions;
  if (p < 3) throw ElmkException("Error: cannot use < 3 landmarks");
  return p;
}

double Coordinate(std::string_view cell) {
  double v = 0;
  if (!TryParseDouble(cell, v))
    throw ElmkException(InvalidFloatMessage(cell) +
                        "\nBad decimal character in coordinates? should be:" + DecimalChar());
  return v;
}

std::unique_ptr<TSpecimen> RowSpecimen(const TblMatrix& m, int i, int p) {
  auto specimen = std::make_unique<TSpecimen>(p, m.dimensions);
  for (int k = 1; k <= p; ++k)
    for (int d = 1; d <= m.dimensions; ++d)
      specimen->putXY3(k, d, Coordinate(m.Cell(i, (k - 1) * m.dimensions + d)));
  const bool labelled =
      m.rowLabels && i <= static_cast<int>(m.rowLabels->size()) && !(*m.rowLabels)[i - 1].empty();
  specimen->ID = labelled ? (*m.rowLabels)[i - 1] : Format("Spec%d", {i});
  // A label that looks like a file name names the specimen's image.
  if (specimen->ID.find('.') != std::string::npos) specimen->ImageFn = specimen->ID;
  specimen->scale = 0;
  specimen->Centroids();
  specimen->MinMax();
  return specimen;
}

} // namespace

bool ReadTblCoordinates(TextFile& file, TdataList& data, const WorkPump& pump) {
  TblMatrix m;
  ReadTblMatrix(file, m, pump);
  const int p = LandmarksPerRow(m);
  data.AnyImages = false;
  data.Reserve(m.rows);
  for (int i = 1; i <= m.rows; ++i)
    data.Add(RowSpecimen(m, i, p));
  return m.rows > 0;
}

bool ReadTblCoordinates(TextFile& file, std::unique_ptr<TSpecimen>& reference,
                        const WorkPump& pump) {
  reference.reset();
  TblMatrix m;
  ReadTblMatrix(file, m, pump);
  const int p = LandmarksPerRow(m);
  if (m.rows == 0) return false;
  reference = RowSpecimen(m, 1, p);
  return true;
}

} // namespace plexwarp
