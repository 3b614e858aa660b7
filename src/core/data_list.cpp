/*
 * Whole-list operations of the data set; each walks the specimens in list order and hands the work
 * to each specimen.
 */
#include "core/data_list.h"

namespace plexwarp {

void TdataList::print(const AddProc& add, int width, int decimal) const {
  for (const auto& specimen : *this)
    specimen->print(add, width, decimal);
}

// The first specimen sets all four bounds and later ones only widen them; each specimen's MinMax
// runs first so that its own extents are current.
void TdataList::FindDataRange(double& xMin, double& xMax, double& yMin, double& yMax) {
  bool first = true;
  for (auto& specimen : *this) {
    specimen->MinMax();
    if (first || specimen->xMin < xMin) xMin = specimen->xMin;
    if (first || specimen->xMax > xMax) xMax = specimen->xMax;
    if (first || specimen->yMin < yMin) yMin = specimen->yMin;
    if (first || specimen->yMax > yMax) yMax = specimen->yMax;
    first = false;
  }
}

double TdataList::FindAverageCS() const {
  double sum = 0;
  for (const auto& specimen : *this)
    sum += specimen->csize;
  // The mean centroid size; an empty list gives 0 rather than a division by zero.
  return Count() > 0 ? sum / Count() : 0.0;
}

// An existing destination is reused after Clear, so its old specimens are dropped; each copy is a
// new specimen with the same landmark and dimension counts.
void TdataList::CopyTo(std::unique_ptr<TdataList>& newData) const {
  if (!newData) newData = std::make_unique<TdataList>();
  newData->Clear();
  newData->AnyImages = AnyImages;
  newData->Reserve(Count());
  for (const auto& specimen : *this) {
    auto copy = std::make_unique<TSpecimen>(specimen->nLM(), specimen->nDims());
    specimen->CopyTo(copy);
    newData->Add(std::move(copy));
  }
}

} // namespace plexwarp
