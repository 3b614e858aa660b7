// The shape regression command of the analysis state: the variable's values and the regression.
#include <cmath>

#include "analysis/analysis_state.h"
#include "analysis/permutation_progress.h"
#include "analysis/progress_session.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "io/group_file.h"
#include "io/text_file.h"

namespace plexwarp {

// Gives one value per specimen for the chosen variable, and its display name through name when
// asked. The name is set before any check, so it is filled in even when the call throws. A
// covariate file with a non-empty header replaces it.
std::vector<double> AnalysisState::RegressionValues(const RegressionVariable& variable,
                                                    std::string* name) const {
  if (name) *name = variable.Name();
  if (nSpecimens == 0) throw ElmkException("Load a data file before the regression");
  switch (variable.kind) {
  case RegressionVariable::Kind::LogCentroidSize:
  case RegressionVariable::Kind::CentroidSize: {
    if (!CentroidSizes) throw ElmkException("The centroid sizes are not known.");
    const bool log = variable.kind == RegressionVariable::Kind::LogCentroidSize;
    std::vector<double> values;
    for (int i = 1; i <= CentroidSizes->n(); ++i) {
      const double size = CentroidSizes->geti(i);
      // The negated test refuses a size of 0, a negative size and a NaN, since NaN > 0 is false.
      // The message gives the specimen's number and label.
      if (log && !(size > 0))
        throw ElmkException(Format("Specimen %d (%s) has centroid size %g: it has no logarithm.",
                                   {i, SpecimenLabels[static_cast<size_t>(i - 1)], size}));
      values.push_back(log ? std::log(size) : size);
    }
    return values;
  }
  case RegressionVariable::Kind::VariablesField:
    // The values come from one field of the variables strings kept at load time.
    return NumbersFromVariables(SpecimenVariables, SpecimenLabels, variable.field);
  case RegressionVariable::Kind::File: {
    TextFile file = TextFile::Open(variable.fileName);
    std::string header;
    // The file's values are matched against the specimen labels.
    std::vector<double> values = ReadCovariateFile(file, SpecimenLabels, &header);
    if (name && !header.empty()) *name = header;
    return values;
  }
  }
  // Reached only by a kind outside the switch, such as one cast from a wrong number.
  throw ElmkException("Unknown variable for the regression.");
}

// Regresses the tangent coordinates on the variable, pooled within groups when asked. The
// consensus vector interleaves the reference's coordinates as x1,y1,x2,y2,..., so 10 landmarks
// give 20 numbers. The new result is kept only after the computation and its report have finished,
// so a throw in either leaves the previous regression in place.
const ShapeRegression& AnalysisState::Regress(const RegressionVariable& variable, bool pooled,
                                              const GroupTestOptions& testOptions,
                                              const WorkPump& pump) {
  if (!CanRegress()) throw ElmkException("The shape regression needs the consensus.");
  if (pooled && Groups.empty())
    throw ElmkException("The regression pooled within groups needs groups of specimens.");
  std::string name;
  const std::vector<double> values = RegressionValues(variable, &name);
  const Tmatrix coordinates = TangentCoordinates(*AlignedData);
  std::vector<double> consensus;
  for (int k = 1; k <= Reference->nLM(); ++k) {
    const Tcoords xy = Reference->GetXY(k);
    consensus.push_back(xy.x);
    consensus.push_back(xy.y);
  }
  std::unique_ptr<ShapeRegression> result;
  {
    // The progress session ends with this block, before the report is written.
    ProgressSession progress(gauge_, pump);
    result = std::make_unique<ShapeRegression>(
        RegressShape(coordinates, consensus, values, name, pooled ? &Groups : nullptr, testOptions,
                     pump, {&progress}, SlidSemilandmarks()));
  }
  ReportShapeRegression(report_, *result);
  Regression = std::move(result);
  // The relative warps of the residuals belong to the regression before.
  if (residualWarps_) FreeRelativeWarpResults();
  ++revision_;
  return *Regression;
}

// Switching between ordinary and residual relative warps discards the relative warps either way.
// Setting the current value again changes nothing, not even the revision.
void AnalysisState::SetResidualWarps(bool on) {
  if (on == residualWarps_) return;
  residualWarps_ = on;
  FreeRelativeWarpResults();
  ++revision_;
}

// Only a regression pooled within groups depends on the groups, so only that kind is dropped,
// together with any residual warps computed from it.
void AnalysisState::ForgetPooledRegression() {
  if (!Regression || !Regression->pooled()) return;
  Regression.reset();
  if (residualWarps_) FreeRelativeWarpResults();
}

// Needs a regression to exist; RelativeWarps calls this only after CheckRelativeWarps has required
// one. A variable whose name contains "centroid size" is called size-corrected shape.
void AnalysisState::ReportResidualWarps() const {
  if (!report_) return;
  const bool size = Regression->variable.find("centroid size") != std::string::npos;
  report_(Format("Relative warps of the residuals of the shape regression on %s%s:",
                 {Regression->variable, size ? " (size-corrected shape)" : ""}));
  report_(Format(
      "each specimen less the shape change the regression predicts between the mean "
      "%s and its own%s.",
      {Regression->variable, Regression->pooled() ? " (the slope pooled within the groups)" : ""}));
  report_("");
}

} // namespace plexwarp
