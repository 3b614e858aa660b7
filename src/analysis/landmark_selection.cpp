/*
 * Restricts specimens to a subset of their landmarks and renumbers what refers to landmarks by
 * number. SelectedNumbers turns the selection flags into the 1-based numbers that SelectLandmarks
 * copies in list order. SelectSliders maps slider entries from data numbers to positions among the
 * selected landmarks and refuses any other entry, while LinksOutsideSelection only counts links
 * that lose an end. PrintConfiguration writes a selected configuration with its data-file numbers.
 */
#include "analysis/landmark_selection.h"

#include <cmath>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

std::vector<int> SelectedNumbers(const std::vector<bool>& selected) {
  std::vector<int> numbers;
  for (size_t k = 0; k < selected.size(); ++k)
    if (selected[k]) numbers.push_back(static_cast<int>(k) + 1);
  return numbers;
}

std::unique_ptr<TSpecimen> SelectLandmarks(const TSpecimen& specimen,
                                           const std::vector<int>& numbers) {
  auto copy = std::make_unique<TSpecimen>(static_cast<int>(numbers.size()), specimen.nDims());
  for (size_t k = 0; k < numbers.size(); ++k)
    copy->PutXY(static_cast<int>(k) + 1, specimen.GetXY(numbers[k]));
  copy->ID = specimen.ID;
  copy->comment = specimen.comment;
  copy->Variables = specimen.Variables;
  copy->ImageFn = specimen.ImageFn;
  copy->scale = specimen.scale;
  copy->OrigScale = specimen.OrigScale;
  // Centroids and MinMax are re-run on the copy after its points are set, so what they derive
  // comes from the selected landmarks only.
  copy->Centroids();
  copy->MinMax();
  return copy;
}

std::unique_ptr<TdataList> SelectLandmarks(const TdataList& data, const std::vector<int>& numbers) {
  auto copy = std::make_unique<TdataList>();
  copy->AnyImages = data.AnyImages;
  // Every specimen is cut by the same list, so the copies all have numbers.size() landmarks.
  copy->Reserve(data.Count());
  for (const auto& specimen : data)
    copy->Add(SelectLandmarks(*specimen, numbers));
  return copy;
}

std::unique_ptr<Tmatrix> SelectSliders(const Tmatrix& sliders, const std::vector<bool>& selected) {
  // Position of each selected landmark among the selected ones, 0 for the others.
  std::vector<int> position(selected.size() + 1, 0);
  int next = 0;
  for (size_t k = 0; k < selected.size(); ++k)
    if (selected[k]) position[k + 1] = ++next;
  auto renumbered = std::make_unique<Tmatrix>(sliders.comment, Tkind::Rectangular, sliders.nRows(),
                                              sliders.nCols());
  for (int i = 1; i <= sliders.nRows(); ++i)
    for (int j = 1; j <= sliders.nCols(); ++j) {
      const double value = sliders.Getij(i, j);
      // Entries are doubles, rounded half to even; a non-finite entry becomes 0, which is then
      // refused as outside the selection.
      const double rounded = std::isfinite(value) ? RoundHalfEven(value) : 0.0;
      const bool inside = rounded >= 1 && rounded <= static_cast<double>(selected.size());
      const int number = inside ? static_cast<int>(rounded) : 0;
      // The range test comes first, so number is 0 for an entry outside the range and position is
      // never indexed out of bounds.
      if (!inside || position[static_cast<size_t>(number)] == 0)
        throw ElmkException(Format("Sliders row %d names landmark %d, which is not selected.",
                                   {i, static_cast<long long>(rounded)}));
      renumbered->Putij(i, j, position[static_cast<size_t>(number)]);
    }
  return renumbered;
}

int LinksOutsideSelection(const Tmatrix& links, const std::vector<bool>& selected) {
  const auto isSelected = [&selected](double value) {
    // The same rounding as SelectSliders, so both functions treat the same entry alike.
    const double rounded = std::isfinite(value) ? RoundHalfEven(value) : 0.0;
    // The && chain checks the range before indexing selected.
    return rounded >= 1 && rounded <= static_cast<double>(selected.size()) &&
           selected[static_cast<size_t>(rounded) - 1];
  };
  int outside = 0;
  for (int i = 1; i <= links.nRows(); ++i) {
    bool both = true;
    for (int j = 1; j <= links.nCols(); ++j)
      both = both && isSelected(links.Getij(i, j));
    if (!both) ++outside;
  }
  return outside;
}

void PrintConfiguration(const AddProc& report, const TSpecimen& configuration, int width,
                        int decimal, const std::vector<int>* numbers) {
  // Without numbers, with other than two dimensions, or without points, the specimen's own print
  // is used.
  if (!numbers || configuration.nDims() != 2 || !configuration.xy()) {
    configuration.print(report, width, decimal);
    return;
  }
  if (!report) return;
  report(configuration.xy()->ID);
  for (int k = 1; k <= configuration.nLM(); ++k) {
    const Tcoords p = configuration.GetXY(k);
    // numbers must hold at least nLM() entries, since LandmarkNumber indexes entry k - 1.
    report(Format("%3d %*.*f %*.*f",
                  {LandmarkNumber(numbers, k), width, decimal, p.x, width, decimal, p.y}));
  }
}

} // namespace plexwarp
