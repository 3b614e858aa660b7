#pragma once
// Bending energy and partial warps: the principal warps of the reference and every specimen's
// partial warp scores, gathered with the uniform scores in the weight matrix.
#include <memory>
#include <vector>

#include "analysis/analysis_options.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/point_lists.h"
#include "core/progress_gauge.h"
#include "core/report.h"
#include "core/specimen.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp {

// exp(b ln a).
double PowerOf(double a, double b);

// Factor of partial warp k's scores (k = 1..nWarps, element k - 1): lambda_k^(-alpha/2), with the
// exact cases 1 (alpha 0), 1/sqrt(lambda) (alpha 1) and sqrt(lambda) (alpha -1).
std::vector<double> PartialWarpScaleFactors(const TVect& bendingEnergies, int nWarps, double alpha);

// The x and y scores of partial warp k (k = 1..p - 3) of the specimen against the reference in
// point k of scores (created with p points when absent). Does nothing when p < 4.
void PartialWarpScores(const TSpecimen& specimen, const TSpecimen& reference, double alpha,
                       const Tmatrix& principalWarps, const TVect& bendingEnergies,
                       std::unique_ptr<Txy>& scores);

// Column labels of the weight matrix: 1X, 1Y, 2X, 2Y, ..., UniX, UniY.
std::unique_ptr<TLabels> WeightMatrixColumnLabels(int p, int nColumns);

// The partial warps command's computation: L matrix (left holding its LU factors), its inverse,
// principal warps and bending energies (descending), the weight matrix of the aligned specimens
// and, unless uniformMethod is UniformOption::None, the uniform component. Writes the eigenvalue
// table to the report. Alpha weights the scores only; the caller chooses UniformOption::None for
// alpha != 0. The pump is pumped as the kernels go. On a failure (ElmkException, out of memory as
// ElmkException, a cancel) frees LMatrix, LInverse, PrincipalWarps and WeightMatrix and lets the
// failure pass to the caller.
void ComputePartialWarps(const TdataList& data, double alpha, const TSpecimen& reference,
                         std::unique_ptr<Tmatrix>& LMatrix, std::unique_ptr<Tmatrix>& LInverse,
                         std::unique_ptr<Tmatrix>& WeightMatrix,
                         std::unique_ptr<Tmatrix>& PrincipalWarps,
                         std::unique_ptr<TVect>& BendingEnergies,
                         std::unique_ptr<Tmatrix>& UniformMatrix, const AddProc& report,
                         UniformOption uniformMethod, ProgressGauge& gauge, const WorkPump& pump);

} // namespace plexwarp
