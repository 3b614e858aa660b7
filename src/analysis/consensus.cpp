/*
 * Aligns two-dimensional specimens to a consensus, either by fitting each one to a given reference
 * or by a generalized Procrustes analysis. ComputeConsensus is the entry point: it empties its
 * outputs, refuses empty or collapsed data, then either fits every specimen to the reference it
 * was given or seeds a reference from the first specimen and hands over to RunGpa. RunGpa
 * normalizes the raw specimens in place, then repeats GpaPass, which fits each raw specimen to the
 * current reference and sums the fits into a mean that becomes the next reference. When the passes
 * end, the set may be turned by 180 degrees, is projected to tangent space, and the consensus is
 * reported.
 */
#include "analysis/consensus.h"
#include "core/progress_gauge.h"

#include <new>

#include "analysis/landmark_selection.h"
#include "analysis/plane_geometry.h"
#include "analysis/progress_session.h"
#include "analysis/report_line.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

// The mean counts as settled once Diff to the previous reference falls below this; 5e-8 ends the
// loop, 2e-7 does not.
constexpr double kConverged = 1e-7; // change of the mean below which the GPA stops
// The most GPA passes run, so a mean that never settles still ends after pass 16.
constexpr int kLastPass = 16;

// Sum of squared deviations from the centroid, without touching the specimen's stored fields.
double SpreadOf(const TSpecimen& s) {
  const Tcoords* p = s.xy()->data();
  // The mean point is recomputed here, so a stale stored Centroid cannot affect the test.
  const int n = s.nLM();
  const Tcoords m = MeanPoint(s.xy()->data(), n);
  const double mx = m.x, my = m.y;
  double ss = 0;
  for (int j = 0; j < n; ++j)
    ss += (p[j].x - mx) * (p[j].x - mx) + (p[j].y - my) * (p[j].y - my);
  return ss;
}

// A new configuration of n landmarks that will receive the aligned raw specimen.
std::unique_ptr<TSpecimen> NewAlignedConfiguration(const TSpecimen& raw, int n) {
  auto aligned = std::make_unique<TSpecimen>(n, 2);
  aligned->ID = raw.ID;
  aligned->comment = raw.comment;
  return aligned;
}

void FitToGivenReference(const TSpecimen& reference, TdataList& rawData, TdataList& aligned,
                         bool unitSize) {
  // Callers have already checked that the set is non-empty and that every specimen has this many
  // landmarks.
  const int n = rawData[0].nLM();
  if (reference.nDims() != 2 || reference.nLM() != n)
    throw ElmkException(Format("The reference has %d landmarks in %d dimensions, the data %d in 2.",
                               {reference.nLM(), reference.nDims(), n}));
  // Unlike the GPA path, the raw specimens are not normalized in place here, and a single fit to
  // the fixed reference is all there is.
  for (auto& raw : rawData) {
    TSpecimen& fitted = aligned.Add(NewAlignedConfiguration(*raw, n));
    FitToReference(*raw->xy(), reference, *fitted.xy());
    if (unitSize)
      fitted.Normalize();
    else
      fitted.Center();
  }
}

// The first pass normalizes every raw specimen in place and creates its aligned configuration.
void PrepareAlignedSet(TdataList& rawData, TdataList& aligned, const WorkPump& pump) {
  const int n = rawData[0].nLM();
  aligned.Reserve(rawData.Count());
  for (int j = 0; j < rawData.Count(); ++j) {
    TSpecimen& raw = rawData[j];
    // The raw specimens are changed here, so later fits start from normalized data.
    raw.Normalize();
    TSpecimen& cfg = aligned.Add(NewAlignedConfiguration(raw, n));
    // The label is 1-based: the third specimen without an ID becomes "Aligned 3".
    if (cfg.ID.empty()) cfg.ID = Format("Aligned %d", {j + 1});
    cfg.OrigScale = raw.OrigScale;
    pump.CancelPoint();
  }
}

// Turns a configuration by 180 degrees about the origin, its stored centroid with it.
void TurnHalf(TSpecimen& configuration) {
  Tcoords* p = configuration.xy()->data();
  for (int j = 0; j < configuration.nLM(); ++j)
    p[j] = {-p[j].x, -p[j].y};
  configuration.Centroid.x = -configuration.Centroid.x;
  configuration.Centroid.y = -configuration.Centroid.y;
}

void RunGpa(const AddProc& report, ProgressSession& progress, TSpecimen& reference,
            TdataList& rawData, TdataList& aligned, const ConsensusSettings& settings,
            std::unique_ptr<Tmatrix>& rightVectors, GpaHistory* history) {
  const int n = rawData[0].nLM();
  TSpecimen mean(n, 2);
  const WorkPump& pump = progress.pump();
  PrepareAlignedSet(rawData, aligned, pump);
  ReportLine(report, "@H.....GPA iterations .....");
  ReportLine(report, Format("%5s %10s", {"iter", "change"}));
  int pass = 0;
  double change = 0;
  do {
    // The turn by 180 degrees waits for the end: turned at every pass, it would be undone by the
    // alignment of the next one.
    if (settings.pcaAlign) AlignToPrincipalAxes(reference, false, rightVectors);
    ++pass;
    mean.clear();
    GpaPass(rawData, aligned, reference, settings.scaleMethod == ScaleOption::UnitSize, mean, pump);
    mean.Normalize();
    change = mean.Diff(reference);
    // A change of 0.02 shows as 98 percent; the gauge only nears 100 as the mean settles.
    progress.Set((1 - change) * 100);
    ReportLine(report, Format("%5d %10.8f", {pass, change}));
    if (history) history->gpaChanges.push_back(change);
    // The mean becomes the reference of the next pass and of the final projection.
    reference.Copy(mean);
    // The work pump runs once every ten passes, while the cancel point is checked after every
    // pass.
    if (pass % 10 == 0) pump.Pump();
    pump.CancelPoint();
  } while (!(change < kConverged) && pass < kLastPass);
  if (settings.pcaAlign && settings.turn180) {
    // Reference and aligned set turn together, so every fit keeps its orientation relative to the
    // consensus.
    TurnHalf(reference);
    for (auto& specimen : aligned)
      TurnHalf(*specimen);
  }
  if (settings.pcaAlign) ReportLine(report, "Reference aligned with its PCA axes.");
  ProjectToTangentSpace(settings.projectionMethod, aligned, reference);
  ReportLine(report, " ");
  ReportLine(report, "Consensus configuration:");
  ReportLine(report, " ");
  PrintConfiguration(report, reference, 10, 5, settings.landmarkNumbers);
}

} // namespace

void RefuseDegenerateSpecimens(const TdataList& data, const WorkPump& pump) {
  for (int k = 0; k < data.Count(); ++k) {
    // The negated test also refuses a NaN spread. A specimen whose landmarks all coincide has a
    // spread of 0 and is refused with its 1-based number.
    if (!(SpreadOf(data[k]) > 1e-15))
      throw ElmkException(
          Format("Specimen %d (%s) cannot be aligned: all its landmarks lie at one point.",
                 {k + 1, data[k].ID}));
    pump.CancelPoint();
  }
}

void GpaPass(const TdataList& rawData, TdataList& aligned, const TSpecimen& reference,
             bool unitSize, TSpecimen& mean, const WorkPump& pump) {
  const int n = reference.nLM();
  RequireConfigurations(rawData, n);
  RequireConfigurations(aligned, n);
  if (aligned.Count() != rawData.Count() || mean.nLM() != n || !mean.xy())
    throw ElmkException("GPA pass: the aligned set does not match the data.");
  // The fits are added to whatever mean holds, so the caller must clear it first. RunGpa does this
  // with mean.clear() before each pass.
  Tcoords* sum = mean.xy()->data();
  for (int k = 0; k < rawData.Count(); ++k) {
    TSpecimen& cfg = aligned[k];
    FitToReference(*rawData[k].xy(), reference, *cfg.xy());
    if (unitSize)
      cfg.Normalize();
    else
      cfg.Center();
    // Refreshes the stored centroid after the fit; TurnHalf later negates this value.
    cfg.Centroids();
    const Tcoords* p = cfg.xy()->data();
    for (int j = 0; j < n; ++j) {
      sum[j].x += p[j].x;
      sum[j].y += p[j].y;
    }
    pump.CancelPoint();
  }
}

void ComputeConsensus(const AddProc& report, ProgressGauge* gauge, const WorkPump& pump,
                      std::unique_ptr<TSpecimen>& reference, TdataList& rawData,
                      std::unique_ptr<TdataList>& aligned, TDataRange& dataRange,
                      const ConsensusSettings& settings, std::unique_ptr<Tmatrix>& rightVectors,
                      GpaHistory* history) {
  ProgressSession progress(gauge, pump);
  // Emptied first, so the outputs are empty, not stale, when a later check throws.
  aligned.reset();
  rightVectors.reset();
  if (rawData.Count() == 0) throw ElmkException("There are no specimens to align.");
  const int n = rawData[0].nLM();
  RequireConfigurations(rawData, n);
  RefuseDegenerateSpecimens(rawData, pump);
  // A reference that is already set is treated as given: the specimens are fitted to it, and no
  // GPA iterations, report lines or right vectors are produced.
  if (reference) {
    aligned = std::make_unique<TdataList>();
    FitToGivenReference(*reference, rawData, *aligned,
                        settings.scaleMethod == ScaleOption::UnitSize);
    dataRange = FindConsensusRange(*reference, *aligned);
    return;
  }
  try {
    reference = std::make_unique<TSpecimen>(n, rawData[0].nDims());
    // The GPA starts from the first specimen, normalized, as its initial reference.
    reference->Copy(rawData[0]);
    reference->ID = "Consensus configuration";
    reference->Normalize();
    aligned = std::make_unique<TdataList>();
    RunGpa(report, progress, *reference, rawData, *aligned, settings, rightVectors, history);
    dataRange = FindConsensusRange(*reference, *aligned);
  } catch (const std::bad_alloc&) {
    // On running out of memory, both outputs are dropped before the error goes on to the caller.
    aligned.reset();
    reference.reset();
    throw ElmkException(kOutOfMemoryArrays);
  }
}

} // namespace plexwarp
