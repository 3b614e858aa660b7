#pragma once
// The data set: an ordered list of specimens that owns them.
#include <memory>

#include "core/owning_list.h"
#include "core/report.h"
#include "core/specimen.h"

namespace plexwarp {

class TdataList : public TOwningList<TSpecimen> {
public:
  void print(const AddProc& add, int width, int decimal) const;
  // Extents over every specimen (after MinMax on each); an empty list leaves the values alone.
  void FindDataRange(double& xMin, double& xMax, double& yMin, double& yMax);
  double FindAverageCS() const;
  void CopyTo(std::unique_ptr<TdataList>& newData) const;

  bool AnyImages = false;
};

} // namespace plexwarp
