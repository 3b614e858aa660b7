#include "analysis/consensus_command.h"

#include <vector>

#include "analysis/procrustes.h"
#include "analysis/report_line.h"
#include "analysis/sliders.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

const char* const kTooFewFixed = "cannot scale using < 2 fixed points";

void ReportOptions(const AddProc& report, const ConsensusOptions& options, bool sliders) {
  ReportLine(report, "@H..... Compute consensus .....");
  ReportLine(report, "Scale: " + ScaleMethodText(options.ScaleMethod));
  ReportLine(report, "Projection: " + ProjectionMethodText(options.ProjectionMethod));
  if (options.Flip180) ReportLine(report, "Rotated reference will be flipped 180 degrees.");
  ReportLine(report, options.PCAAlignReference ? "Reference will be aligned to its PCA axes."
                                               : "Reference will not be aligned to its PCA axes.");
  if (options.ProcrustesAlignment) return;
  ReportLine(report, "Boas coordinates used rather than Procrustes");
  if (!sliders) return;
  ReportLine(report, "Size used:");
  ReportLine(report, options.BoasSize == BoasSizeOption::CsBeforeSliding
                         ? "Centroid size before sliding used to scale"
                         : "Centroid size of fixed landmarks used to scale");
}

// Refuses sliders that do not fit the data or leave fewer than two fixed landmarks (whether or
// not sliding is on: the Boas scaling needs them too) and returns the fixed landmarks.
std::vector<int> CheckedFixedLandmarks(const AddProc& report, const Tmatrix& sliders, int p) {
  std::vector<SliderRow> rows;
  try {
    rows = CheckedSliderRows(sliders, p);
  } catch (const ElmkException& e) {
    ReportLine(report, std::string("@EError: ") + e.what());
    throw;
  }
  if (p - sliders.nRows() < 2) {
    ReportLine(report, std::string("@EError: ") + kTooFewFixed);
    throw ElmkException(kTooFewFixed);
  }
  return FixedLandmarks(rows, p);
}

void RequireCentroidSizes(const TVect* centroidSizes, int n) {
  if (!centroidSizes || centroidSizes->n() != n)
    throw ElmkException("Boas alignment needs the centroid size of every specimen.");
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
    if (!(f2 > 0))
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
                             const TSpecimen& reference) {
  const Tmatrix v = LandmarkVariances(aligned, reference);
  ReportLine(report, "");
  ReportLine(report, "@HVariances at each landmark for aligned specimens:");
  ReportLine(report, Format(" %4s %11s %11s %11s", {"i", "S²x", "S²y", "S²"}));
  for (int k = 1; k <= v.nRows(); ++k)
    ReportLine(report, Format(" %4d %11.8f %11.8f %11.8f",
                              {k, v.Getij(k, 1), v.Getij(k, 2), v.Getij(k, 3)}));
  ReportLine(report, "@WWarning: do not interpret the above values too literally.");
  ReportLine(report, "The amount of variation \"at\" each landmark dependes strongly");
  ReportLine(report, "on the alignment to the mean shape and that depends on the");
  ReportLine(report, "choice of samples used.");
}

bool RunConsensusCommand(const AddProc& report, ProgressGauge* gauge,
                         const ConsensusOptions& options, const ConsensusFields& fields) {
  if (!fields.RawData) return false;
  TdataList& raw = *fields.RawData;
  ReportOptions(report, options, fields.Sliders != nullptr);
  // The variances divide by N - 1.
  if (raw.Count() < 2) throw ElmkException("Need at least two specimens");
  const int p = raw[0].nLM();
  std::vector<int> fixed;
  if (fields.Sliders) fixed = CheckedFixedLandmarks(report, *fields.Sliders, p);
  const bool boas = !options.ProcrustesAlignment;
  if (boas) RequireCentroidSizes(fields.CentroidSizes, raw.Count());
  const bool slide = options.SlideSemilandmarks && fields.Sliders;
  const ConsensusSettings settings{options.PCAAlignReference, options.Flip180, options.ScaleMethod,
                                   options.ProjectionMethod};
  std::unique_ptr<Tmatrix> rightVectors; // not kept
  const bool done =
      slide ? SlidingGPA(report, gauge, settings,
                         {options.SlideMethod, options.SlideMaxIters, options.SlideRecursive},
                         fields.Reference, raw, fields.AlignedData, fields.DataRange, rightVectors,
                         *fields.Sliders, fields.UnslidReference, fields.UnslidAlignedData,
                         fields.History)
            : ComputeConsensus(report, gauge, fields.Reference, raw, fields.AlignedData,
                               fields.DataRange, settings, rightVectors, fields.History);
  if (!done) return false;
  if (boas)
    ApplyBoasScaling(options, slide, fixed, *fields.CentroidSizes, raw, *fields.AlignedData,
                     *fields.Reference);
  ReportLandmarkVariances(report, *fields.AlignedData, *fields.Reference);
  fields.RawData.reset();
  return true;
}

} // namespace plexwarp
