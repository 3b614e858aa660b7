#include "analysis/consensus_command.h"
#include "core/progress_gauge.h"

#include <vector>

#include "analysis/landmark_selection.h"
#include "analysis/procrustes.h"
#include "analysis/report_line.h"
#include "analysis/sliders.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

const char* const kTooFewFixed = "cannot scale using < 2 fixed points";
const char* const kReferenceWithSliding =
    "A reference read from file cannot be used with sliding semilandmarks:\n"
    "switch sliding off, or compute the consensus without the reference.";

void ReportOptions(const AddProc& report, const ConsensusOptions& options, bool sliders) {
  ReportLine(report, "@H..... Compute consensus .....");
  ReportLine(report, "Scale: " + ScaleMethodText(options.ScaleMethod));
  // The sliding rounds fit the slid specimens to the consensus by least squares and keep the
  // size that fit gives them, cos(rho), whatever the scale option says.
  if (sliders && options.SlideSemilandmarks && options.ScaleMethod != ScaleOption::CosRho)
    ReportLine(report, "With sliding, the aligned specimens are scaled by cos(rho) instead.");
  ReportLine(report, "Projection: " + ProjectionMethodText(options.ProjectionMethod));
  if (options.Flip180) ReportLine(report, "Rotated reference will be flipped 180 degrees.");
  ReportLine(report, options.PCAAlignReference ? "Reference will be aligned to its PCA axes."
                                               : "Reference will not be aligned to its PCA axes.");
  if (options.Alignment != AlignmentOption::Boas) return;
  ReportLine(report, ChoiceOf(options.Alignment).report);
  if (!sliders) return;
  ReportLine(report, "Size used:");
  ReportLine(report, ChoiceOf(options.BoasSize).report);
}

// The consensus with a reference read from file: the reference is centred and scaled to unit
// centroid size, aligned to its principal axes (and turned) when asked, every specimen is fitted
// to it without iterating, and the fitted specimens are projected into the tangent space at it.
void FitToLoadedReference(const AddProc& report, ProgressGauge* gauge, const WorkPump& pump,
                          const ConsensusSettings& settings, const ConsensusFields& fields) {
  TSpecimen& reference = *fields.Reference;
  reference.Normalize();
  if (settings.pcaAlign) {
    std::unique_ptr<Tmatrix> rightVectors;
    AlignToPrincipalAxes(reference, settings.turn180, rightVectors);
  }
  std::unique_ptr<Tmatrix> rightVectors;
  ComputeConsensus(report, gauge, pump, fields.Reference, *fields.RawData, fields.AlignedData,
                   fields.DataRange, settings, rightVectors);
  ProjectToTangentSpace(settings.projectionMethod, *fields.AlignedData, reference);
  fields.DataRange = FindConsensusRange(reference, *fields.AlignedData);
  ReportLine(report, "Specimens fitted to the reference read from file (no GPA iterations).");
  if (settings.pcaAlign) ReportLine(report, "Reference aligned with its PCA axes.");
  ReportLine(report, " ");
  ReportLine(report, "Reference configuration:");
  ReportLine(report, " ");
  PrintConfiguration(report, reference, 10, 5, settings.landmarkNumbers);
}

// Brings the aligned specimens back to their sizes: the centroid sizes of the data file, or with
// sliding and "CS of fixed LMs" the size of the fixed landmarks in the data file.
void ApplyBoasScaling(const ConsensusOptions& options, bool slid, const std::vector<int>& fixed,
                      const TVect& centroidSizes, const TdataList& raw, TdataList& aligned,
                      TSpecimen& reference) {
  const bool byFixed = slid && options.BoasSize == BoasSizeOption::CsOfFixedLandmarks;
  for (int i = 1; i <= aligned.Count(); ++i) {
    TSpecimen& specimen = aligned[i - 1];
    if (!byFixed) {
      specimen.Mult(centroidSizes.geti(i));
      continue;
    }
    // The raw specimen has unit centroid size here, so f1 is the size at the data file's scale.
    const double f1 = FixedLandmarksCentroidSize(raw[i - 1], fixed, centroidSizes.geti(i));
    const double f2 = FixedLandmarksCentroidSize(specimen, fixed, 1);
    // Both configurations are of about unit size here (the raw one scaled by its centroid
    // size): fixed landmarks of rounding-level size would scale the specimen to nothing.
    constexpr double kNoSize = 1e-12;
    if (!(f2 > kNoSize) || !(f1 > kNoSize * centroidSizes.geti(i)))
      throw ElmkException(
          Format("Specimen %d (%s): its fixed landmarks lie at one point.", {i, specimen.ID}));
    specimen.Mult(f1 / f2);
  }
  reference.Mult(aligned.FindAverageCS());
}

} // namespace

Tmatrix LandmarkVariances(const TdataList& aligned, const TSpecimen& reference) {
  const int p = reference.nLM();
  RequireConfigurations(aligned, p);
  std::vector<double> sx(static_cast<size_t>(p), 0.0), sy(static_cast<size_t>(p), 0.0);
  for (const auto& specimen : aligned)
    for (int k = 1; k <= p; ++k) {
      const Tcoords a = specimen->GetXY(k), r = reference.GetXY(k);
      sx[static_cast<size_t>(k - 1)] += (a.x - r.x) * (a.x - r.x);
      sy[static_cast<size_t>(k - 1)] += (a.y - r.y) * (a.y - r.y);
    }
  Tmatrix variances("Variances at each landmark", Tkind::Rectangular, p, 3);
  const double df = aligned.Count() - 1;
  for (int k = 1; k <= p; ++k) {
    const double x = sx[static_cast<size_t>(k - 1)], y = sy[static_cast<size_t>(k - 1)];
    variances.Putij(k, 1, x / df);
    variances.Putij(k, 2, y / df);
    variances.Putij(k, 3, (x + y) / df);
  }
  return variances;
}

void ReportLandmarkVariances(const AddProc& report, const TdataList& aligned,
                             const TSpecimen& reference, const std::vector<int>* numbers) {
  const Tmatrix v = LandmarkVariances(aligned, reference);
  ReportLine(report, "");
  ReportLine(report, "@HVariances at each landmark for aligned specimens:");
  ReportLine(report, Format(" %4s %11s %11s %11s", {"i", "S²x", "S²y", "S²"}));
  for (int k = 1; k <= v.nRows(); ++k)
    ReportLine(report,
               Format(" %4d %11.8f %11.8f %11.8f",
                      {LandmarkNumber(numbers, k), v.Getij(k, 1), v.Getij(k, 2), v.Getij(k, 3)}));
  ReportLine(report, "@WWarning: do not interpret the above values too literally.");
  ReportLine(report, "The amount of variation \"at\" each landmark dependes strongly");
  ReportLine(report, "on the alignment to the mean shape and that depends on the");
  ReportLine(report, "choice of samples used.");
}

std::vector<int> CheckConsensusInputs(const ConsensusOptions& options, int nSpecimens, int p,
                                      const TVect* centroidSizes, const Tmatrix* sliders,
                                      bool referenceGiven) {
  // The variances divide by N - 1.
  if (nSpecimens < 2) throw ElmkException("Need at least two specimens");
  std::vector<int> fixed;
  if (sliders) {
    // Whether or not sliding is on: the Boas scaling needs the fixed landmarks too.
    const std::vector<SliderRow> rows = CheckedSliderRows(*sliders, p);
    if (p - sliders->nRows() < 2) throw ElmkException(kTooFewFixed);
    fixed = FixedLandmarks(rows, p);
  }
  if (options.Alignment == AlignmentOption::Boas &&
      (!centroidSizes || centroidSizes->n() != nSpecimens))
    throw ElmkException("Boas alignment needs the centroid size of every specimen.");
  if (referenceGiven && options.SlideSemilandmarks && sliders)
    throw ElmkException(kReferenceWithSliding);
  return fixed;
}

bool RunConsensusCommand(const AddProc& report, ProgressGauge* gauge, const WorkPump& pump,
                         const ConsensusOptions& options, const ConsensusFields& fields) {
  if (!fields.RawData) return false;
  TdataList& raw = *fields.RawData;
  ReportOptions(report, options, fields.Sliders != nullptr);
  const bool fromFile = fields.Reference != nullptr;
  std::vector<int> fixed;
  try {
    fixed = CheckConsensusInputs(options, raw.Count(), raw.Count() > 0 ? raw[0].nLM() : 0,
                                 fields.CentroidSizes, fields.Sliders, fromFile);
  } catch (const ElmkException& e) {
    ReportLine(report, std::string("@EError: ") + e.what());
    throw;
  }
  const bool boas = options.Alignment == AlignmentOption::Boas;
  const bool slide = options.SlideSemilandmarks && fields.Sliders;
  const ConsensusSettings settings{options.PCAAlignReference, options.Flip180, options.ScaleMethod,
                                   options.ProjectionMethod, fields.LandmarkNumbers};
  std::unique_ptr<Tmatrix> rightVectors; // not kept
  if (slide)
    SlidingGPA(report, gauge, pump, settings,
               {options.SlideMethod, options.SlideMaxIters, options.SlideRecursive},
               fields.Reference, raw, fields.AlignedData, fields.DataRange, rightVectors,
               *fields.Sliders, fields.UnslidReference, fields.UnslidAlignedData, fields.History);
  else if (fromFile)
    FitToLoadedReference(report, gauge, pump, settings, fields);
  else
    ComputeConsensus(report, gauge, pump, fields.Reference, raw, fields.AlignedData,
                     fields.DataRange, settings, rightVectors, fields.History);
  if (boas)
    ApplyBoasScaling(options, slide, fixed, *fields.CentroidSizes, raw, *fields.AlignedData,
                     *fields.Reference);
  ReportLandmarkVariances(report, *fields.AlignedData, *fields.Reference, fields.LandmarkNumbers);
  fields.RawData.reset();
  return true;
}

} // namespace plexwarp
