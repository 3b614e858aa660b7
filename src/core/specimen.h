#pragma once
// One specimen: a configuration of landmarks with its curves, outlines and descriptive fields.
#include <cstdint>
#include <memory>
#include <string>

#include "core/coords.h"
#include "core/outline.h"
#include "core/point_lists.h"
#include "core/report.h"

namespace plexwarp {

class TSpecimen {
public:
  TSpecimen(int nLM, int nDims);

  int nLM() const { return nLM_; }
  int nDims() const { return nDims_; }
  Txy* xy() { return xy_.get(); }
  const Txy* xy() const { return xy_.get(); }
  Txyz* xyz() { return xyz_.get(); }
  const Txyz* xyz() const { return xyz_.get(); }

  Tcoords GetXY(int i) const;
  void PutXY(int i, Tcoords xy);
  // Landmark i minus the centroid.
  Tcoords GetXYc(int i) const;
  double getXY3(int i, int j) const;
  void putXY3(int i, int j, double v);

  int nCurves() const { return Curves ? Curves->Count() : 0; }
  int GetNcurvesI(int i) const;
  Txy& CreateCurve(int nPts);
  Tcoords getCXY(int i, int j) const;
  void putCXY(int i, int j, Tcoords xy);
  double GetCxy3(int i, int j, int k) const;
  void PutCxy3(int i, int j, int k, double v);

  void Centroids();
  void Center();
  void Normalize();
  void MinMax();
  void Mult(double s);
  void Sum(const TSpecimen& other);
  double Diff(const TSpecimen& other) const;
  void Reflect();
  void KeepLandmarks(const TSetOfByte& keep);
  void SaveOrigScale();
  void RestoreOrigScale();
  void clear();

  // Copies into an existing specimen of the same size (landmarks, size, centroid, extents,
  // image name and scales; identifier, comment, variables, curves and outlines stay).
  void Copy(const TSpecimen& other);
  void CopyTo(std::unique_ptr<TSpecimen>& other) const;
  void print(const AddProc& add, int width, int decimal) const;

  std::unique_ptr<TxyList> Curves;
  std::unique_ptr<TOutlineList> OutlineList;
  std::string ID;
  std::string comment;
  std::string Variables;
  std::string ImageFn;
  double scale = 0;
  double OrigScale = 0;
  Tcoords3 Centroid;
  double csize = 0;
  Tcoords3 FOrigCentroid;
  double OrigCsize = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0, FZmin = 0, FZmax = 0;

private:
  double& Coord(int i, int j);
  double Coord(int i, int j) const;
  // Every landmark minus c (x, y[, z]); every coordinate times f. Plain points are done on the
  // raw array: these run for every specimen in every pass.
  void Shift(const double c[3]);
  void Scale(double f);
  void CheckCurve(int i, int j, const char* tag) const;

  int nLM_;
  int nDims_;
  std::unique_ptr<Txy> xy_;
  std::unique_ptr<Txyz> xyz_;
};

} // namespace plexwarp
