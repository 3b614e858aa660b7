#pragma once
// Procrustes superimposition of two-dimensional configurations: least-squares fits, the
// principal-axes orientation of a reference and the projections into the tangent space.
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/point_lists.h"
#include "core/specimen.h"

namespace plexwarp {

// The lines "Alignment scaling method = ..." and "Alignment projection method = ..." of the
// result files; a value that is no choice shows its number.
std::string ScaleMethodText(ScaleOption scaleMethod);
std::string ProjectionMethodText(ProjectionOption projectionMethod);

// Least-squares similarity fit of X onto Y (rotation, scale and translation to Y's stored
// centroid), written to out. X must hold at least Y's landmarks, out exactly as many; X and Y are
// not changed (out may be X). A configuration whose landmarks all coincide cannot be fitted.
void FitToReference(const Txy& X, const TSpecimen& Y, Txy& out);
// Creates out with Y's landmark count when it is absent.
void FitToReference(const Txy& X, const TSpecimen& Y, std::unique_ptr<Txy>& out);

// Normalizes X and Y in place, then writes X rotated and scaled onto Y into out, which may be X
// itself. Out receives X's identifier, comment and variables text.
void FullProcrustesFit(TSpecimen& X, TSpecimen& Y, TSpecimen& out);
// Creates out (Y's landmark count, two dimensions) when it is absent.
void FullProcrustesFit(TSpecimen& X, TSpecimen& Y, std::unique_ptr<TSpecimen>& out);

// Rotates the reference so that its principal axes lie along x and y, the larger variance along
// x. The orientation is made unique first (V[1,1] >= 0, det V > 0); turn180 then turns the
// result by 180 degrees. rightVectors receives the 2 x 2 right singular vectors actually used.
void AlignToPrincipalAxes(TSpecimen& reference, bool turn180,
                          std::unique_ptr<Tmatrix>& rightVectors);

// Projections of every specimen into the tangent space at the reference.
void ProjectOrthogonal(TdataList& data, const TSpecimen& reference);
void ProjectStereographic(TdataList& data, const TSpecimen& reference);
// The projection by its option value; ProjectionOption::None leaves the data as it is.
void ProjectToTangentSpace(ProjectionOption projectionMethod, TdataList& data,
                           const TSpecimen& reference);

// s times the centroid size of the listed landmarks (1-based numbers) of the configuration.
double FixedLandmarksCentroidSize(const TSpecimen& configuration, const std::vector<int>& landmarks,
                                  double s);

// Raises ElmkException unless every specimen of data is two-dimensional with n landmarks.
void RequireConfigurations(const TdataList& data, int n);

} // namespace plexwarp
