#pragma once
// The landmark selection: the consensus and everything after it work on the selected landmarks
// only, and name them by their numbers in the data file.
#include <memory>
#include <vector>

#include "core/data_list.h"
#include "core/matrix.h"
#include "core/report.h"
#include "core/specimen.h"

namespace plexwarp {

// The numbers (1-based, ascending) of the selected landmarks.
std::vector<int> SelectedNumbers(const std::vector<bool>& selected);

// Copies holding only the listed landmarks, in the order of the list.
std::unique_ptr<TSpecimen> SelectLandmarks(const TSpecimen& specimen,
                                           const std::vector<int>& numbers);
std::unique_ptr<TdataList> SelectLandmarks(const TdataList& data, const std::vector<int>& numbers);

// The sliders renumbered to the selected landmarks. A row that names a landmark outside the
// selection is refused with a message that names the row.
std::unique_ptr<Tmatrix> SelectSliders(const Tmatrix& sliders, const std::vector<bool>& selected);

// The number of links with at least one end outside the selection.
int LinksOutsideSelection(const Tmatrix& links, const std::vector<bool>& selected);

// The landmark number to show for landmark k (1-based) of a configuration: its number in the data
// file when numbers are given, else k.
inline int LandmarkNumber(const std::vector<int>* numbers, int k) {
  return numbers ? (*numbers)[static_cast<size_t>(k - 1)] : k;
}

// The configuration's points as the point-list print writes them, numbered by numbers when given.
void PrintConfiguration(const AddProc& report, const TSpecimen& configuration, int width,
                        int decimal, const std::vector<int>* numbers);

} // namespace plexwarp
