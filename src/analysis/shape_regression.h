#pragma once
// The multivariate regression of shape on one variable (log centroid size for allometry, or any
// number per specimen): the tangent coordinates of the aligned specimens (x1, y1, x2, y2, ...,
// group_test.h) on the variable, by least squares with an intercept,
//
//   X_i = mean + b (v_i - mean v) + e_i,   b = Xc' vc / (vc' vc),
//
// with Xc and vc the coordinates and the variable centred. Pooled within groups, both are centred
// within each group instead: one common slope b, each group its own intercept.
//
// - The coefficient vector b is the change of the coordinates per unit of the variable.
// - The sum of squares explained is SSR = (vc' vc) |b|^2 = |Xc' vc|^2 / (vc' vc), of the total
//   SST = |Xc|^2 (the Procrustes variance times n; pooled, the within-group one); the percentage
//   explained is 100 SSR / SST.
// - Goodall's F = [SSR / m] / [(SST - SSR) / (d m)], with m = 2p - 4 shape dimensions for p
//   landmarks (m cancels in the value) and d = n - 2 residual degrees of freedom (pooled,
//   n - g - 1 for g groups).
// - The permutation p-value permutes the variable over the specimens (pooled, within each
//   group), `permutations` times, with PermutationSource (permutation.h) and the seed. Each
//   permutation shuffles the list of the specimens (pooled: of each group's members in data
//   order, group by group in the order of the names), and the i-th specimen of a list gets the
//   value of the specimen at place i of its shuffled list; the lists are shuffled again from
//   where the last permutation left them. p = (number
//   of permuted F >= the observed one, within a relative 1e-10 for rounding, + 1) /
//   (permutations + 1). SST and vc' vc stay the same under a permutation, so F grows with
//   |Xc' vc|^2 alone: each permutation costs one pass over the centred coordinates (n x 2p),
//   taken for a block of permutations at once so that the rows are read once per block.
// - The predicted configuration at a value v is consensus + b (v - mean v): the line passes
//   through the consensus at the mean of the variable. (The mean of the aligned specimens
//   differs from the consensus by no more than the consensus's convergence tolerance.)
// - The regression score of a specimen is the projection of its centred coordinates (about the
//   mean of all specimens, pooled too) on b / |b|; the fitted line of the scores against the
//   variable is |b| (v - mean v).
// - The residuals are e_i = Xc_i - b vc_i.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/group_test.h"
#include "analysis/grouping.h"
#include "analysis/permutation_progress.h"
#include "core/matrix.h"
#include "core/report.h"
#include "core/specimen.h"
#include "core/work_pump.h"

namespace plexwarp {

// Where the variable of the regression comes from.
struct RegressionVariable {
  enum class Kind : std::uint8_t {
    LogCentroidSize, // the natural logarithm of each specimen's centroid size in the data file
    CentroidSize,
    VariablesField, // field `field` (1-based) of each specimen's VARIABLES= text
    File,           // a covariate file (io/group_file.h)
  };
  Kind kind = Kind::LogCentroidSize;
  int field = 0;
  std::string fileName;

  // Its name in the report: "log centroid size", "VARIABLES= field 2", "covariate of FILE".
  std::string Name() const;
};

struct ShapeRegression {
  std::string variable;       // its name in the report ("log centroid size")
  std::vector<double> values; // per specimen
  double mean = 0, smallest = 0, largest = 0;
  int n = 0;
  int nGroups = 0;                  // pooled within this many groups; 0: not pooled
  std::vector<int> groupOf;         // pooled: each specimen's group (0-based); else empty
  std::vector<double> consensus;    // 2p: x1, y1, x2, y2, ...
  std::vector<double> coefficients; // 2p: the change of the coordinates per unit
  double totalSS = 0, explainedSS = 0;
  double percentExplained = 0, goodallF = 0, goodallDf1 = 0, goodallDf2 = 0;
  int semilandmarks = 0;         // that slid: 2p - 4 - s shape dimensions per specimen
  double p = 1;                  // permutation p-value of F (1 without permutations)
  GroupTestOptions options;      // permutations and seed
  std::vector<double> scores;    // per specimen
  std::vector<double> residuals; // n x 2p, row-major

  bool pooled() const { return nGroups > 0; }
  int nLandmarks() const { return static_cast<int>(coefficients.size() / 2); }
  // consensus + b (value - mean), as coordinates and as a configuration (unit size at the mean,
  // its centroid computed).
  std::vector<double> PredictedCoordinates(double value) const;
  TSpecimen PredictedConfiguration(double value) const;
  // The regression score the fitted line gives at a value: |b| (value - mean).
  double FittedScore(double value) const;
  // |b|: the change of the regression score per unit.
  double Slope() const;
  // The residuals as a matrix, one row per specimen (x1, y1, x2, y2, ... columns labelled X1,
  // Y1, X2, ...); the coefficients as p rows of x and y, labelled by landmark number (or by the
  // numbers given).
  Tmatrix ResidualMatrix(const std::vector<std::string>& rowLabels) const;
  Tmatrix CoefficientMatrix(const std::vector<int>& landmarkNumbers) const;
};

// The regression of the coordinates (one row per specimen, x1, y1, ... columns) on the values,
// with the consensus's coordinates (as many as the columns). With withinGroups (one group per
// specimen) the slope is pooled within the groups. Raises ElmkException for mismatched sizes,
// fewer than three specimens (pooled: fewer than g + 2), a value that is not finite, a variable
// that does not vary (pooled: within any group), specimens that do not vary, and a negative
// number of permutations. Cancels (CommandCancelled) through the pump; the permutations move the
// gauge over `progress` (permutation_progress.h). Of the coordinates, `semilandmarks` slid in
// the consensus: Goodall F's degrees of freedom count 2p - 4 - s shape dimensions.
ShapeRegression RegressShape(const Tmatrix& coordinates, const std::vector<double>& consensus,
                             const std::vector<double>& values, const std::string& variable,
                             const Grouping* withinGroups, const GroupTestOptions& options,
                             const WorkPump& pump, const ProgressSpan& progress = {},
                             int semilandmarks = 0);

// Rows of numbers per specimen (n rows: the weight matrix, the coordinates, ...) corrected for
// the regression's variable: each row less its own least-squares slope on the variable (centred
// as the regression centred it, within the groups when pooled) times the specimen's distance
// from the variable's mean,
//
//   corrected_i = row_i - beta (v_i - mean v).
//
// For numbers that are a linear function of the coordinates, beta is that function of the
// coefficient vector, so the corrected rows are those of the corrected shapes (each specimen
// less the shape change the regression predicts between the mean of the variable and its value):
// the residuals about the mean shape, and, pooled, the residuals with the groups' differences
// kept. Raises ElmkException when the rows are not one per specimen of the regression.
Tmatrix CorrectedForVariable(const Tmatrix& rows, const ShapeRegression& regression);

// The report: a heading naming the variable, the specimens (and the groups pooled within), the
// permutations and the seed, then the percentage explained and Goodall's F with its p-value (as
// the group test writes it, statistic_text.h), and a line with F's degrees of freedom.
void ReportShapeRegression(const AddProc& report, const ShapeRegression& regression);

} // namespace plexwarp
