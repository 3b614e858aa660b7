/*
 * Runs generalized Procrustes analysis with sliding semilandmarks. SlidingGPA first runs a plain
 * GPA. SlideRounds then, in each round, copies the aligned specimens, slides every copy toward the
 * reference with SlideSpecimen and recomputes the consensus. The reference's BigL is built once
 * and shared by every slide and criterion sum. Each round reports the summed squared distance and
 * bending energy with their changes. The loop ends once either change settles or the round limit
 * is passed, but not before the minimum round count.
 */
#include "analysis/sliding.h"
#include "core/progress_gauge.h"

#include <cmath>
#include <new>

#include "analysis/landmark_selection.h"
#include "analysis/procrustes.h"
#include "analysis/progress_session.h"
#include "analysis/report_line.h"
#include "analysis/slide_operators.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

constexpr double kSettled = 1e-6; // change of either sum below which sliding stops
constexpr int kPumpEvery = 200;

// Method 1: each semilandmark moves along its tangent to the point nearest the reference's.
void SlideToNearestPoints(const TSpecimen& Y, TSpecimen& X, const std::vector<SliderRow>& rows,
                          const std::vector<Tcoords>& tangents) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const int e = rows[i].sliding;
    const double g = tangents[i].x, h = tangents[i].y;
    const Tcoords x = X.GetXY(e), y = Y.GetXY(e);
    const double dx = x.x - y.x, dy = x.y - y.y;
    // Subtracts the projection of the offset onto the unit tangent (g, h). With offset (1, 1) and
    // tangent (1, 0) the point moves by (1, 0), so its x equals the reference's and its y is kept.
    // A zero tangent leaves the point where it is.
    X.PutXY(e, {x.x - (g * g * dx + g * h * dy), x.y - (g * h * dx + h * h * dy)});
  }
}

// Method 2: all semilandmarks move together to the least bending energy of the spline from Y.
void SlideToLeastBendingEnergy(const TSpecimen& Y, TSpecimen& X, const std::vector<SliderRow>& rows,
                               const std::vector<Tcoords>& tangents, const Tmatrix& bigL,
                               const WorkPump& pump) {
  // Both configurations are flattened to x1, y1, x2, y2, so D follows the row order of BigL and of
  // the step. The vector x is 0-based while the step's geti is 1-based, so landmark k pairs
  // x[2k-2], x[2k-1] with step rows 2k-1, 2k.
  const std::vector<double> x = Interleaved(X);
  const std::vector<double> y = Interleaved(Y);
  if (x.size() != y.size()) throw ElmkException("Sliding: configurations differ in size.");
  TVect D(static_cast<int>(x.size()));
  for (size_t k = 0; k < x.size(); ++k)
    D.data()[k] = x[k] - y[k];
  const TVect step = MinBendingEnergyStep(tangents, rows, bigL, D, pump);
  // The step is zero in the rows of landmarks that do not slide, so they keep their places.
  for (int k = 1; k <= X.nLM(); ++k)
    X.PutXY(k, {x[2 * k - 2] - step.geti(2 * k - 1), x[2 * k - 1] - step.geti(2 * k)});
}

void CheckSlidingSettings(const SlidingSettings& sliding) {
  // IsChoice refuses a method code outside the known options before any work starts.
  if (!IsChoice(sliding.slideMethod))
    throw ElmkException(Format("Unknown slide method %d.", {CodeOf(sliding.slideMethod)}));
  if (sliding.maxIters < 1)
    throw ElmkException(Format("Slide max iters must be at least 1, not %d.", {sliding.maxIters}));
}

void ReportSlidingRow(const AddProc& report, const SlidingTableRow& row) {
  // The first row has no previous sums, so its two change columns are left blank.
  if (row.iteration == 1)
    ReportLine(report, Format("%5d %15.8f             %15.8f",
                              {row.iteration, row.sumD2, row.bendingEnergy}));
  else
    ReportLine(report, Format("%5d %15.8f %11.8f %15.8f %11.8f",
                              {row.iteration, row.sumD2, row.changeD2, row.bendingEnergy,
                               row.changeBendingEnergy}));
}

// Adds the criteria of every aligned specimen measured against the same reference and BigL.
SlidingSums SumCriteria(const TdataList& aligned, const TSpecimen& reference, const Tmatrix& bigL,
                        const WorkPump& pump) {
  SlidingSums total;
  for (const auto& specimen : aligned) {
    const SlidingSums one = SlidingCriteria(*specimen, reference, bigL, pump);
    total.d2 += one.d2;
    total.bendingEnergy += one.bendingEnergy;
  }
  return total;
}

// The sliding rounds. The reference stays fixed throughout, so its BigL is built once.
void SlideRounds(const AddProc& report, ProgressSession& progress, const SlidingSettings& sliding,
                 const ConsensusSettings& plain, std::unique_ptr<TSpecimen>& reference,
                 const std::vector<SliderRow>& rows, const TdataList& unslidAligned,
                 std::unique_ptr<TdataList>& aligned, TDataRange& dataRange,
                 std::unique_ptr<Tmatrix>& rightVectors, GpaHistory* history) {
  const WorkPump& pump = progress.pump();
  const std::unique_ptr<Tmatrix> bigL = BuildBigL(*reference, pump);
  // A run allowed more than one round makes at least four rounds; a run allowed one round makes
  // one.
  const int minIters = sliding.maxIters > 1 ? 4 : 1;
  // Starting from 999 makes the first round's changes large unless a sum happens to lie near 999.
  double previousD2 = 999, previousBE = 999;
  for (int j = 1;; ++j) {
    std::unique_ptr<TdataList> work;
    (sliding.recursive && j > 1 ? *aligned : unslidAligned).CopyTo(work);
    for (int i = 1; i <= work->Count(); ++i) {
      SlideSpecimen(sliding.slideMethod, *reference, (*work)[i - 1], rows, *bigL, pump);
      if (i % kPumpEvery == 0) pump.Pump();
      pump.CancelPoint();
    }
    aligned.reset();
    // No report or history is passed, so the GPA of each round writes nothing of its own.
    ComputeConsensus(nullptr, nullptr, pump, reference, *work, aligned, dataRange, plain,
                     rightVectors);
    const SlidingSums sums = SumCriteria(*aligned, *reference, *bigL, pump);
    const SlidingTableRow row{j, sums.d2, sums.d2 - previousD2, sums.bendingEnergy,
                              sums.bendingEnergy - previousBE};
    previousD2 = sums.d2;
    previousBE = sums.bendingEnergy;
    ReportSlidingRow(report, row);
    if (history) history->slidingTable.push_back(row);
    // Progress is the share of maxIters as a percentage, minus 1. With maxIters 10, round 1 gives
    // 9 and round 10 gives 99; a negative value is shown as 1.
    const double v = static_cast<double>(j) / sliding.maxIters * 100 - 1;
    progress.Set(v < 0 ? 1 : v);
    pump.Pump();
    // Moving requires both changes to be at least 1e-6; a smaller change in either sum, or a NaN,
    // makes it false.
    const bool moving =
        std::fabs(row.changeBendingEnergy) >= kSettled && std::fabs(row.changeD2) >= kSettled;
    // Ends when not moving or past maxIters, but only from round minIters on. A run still moving
    // at round maxIters therefore makes one more round.
    if (!(moving && j <= sliding.maxIters) && j >= minIters) return;
  }
}

} // namespace

void SlideSpecimen(SlideOption method, TSpecimen& Y, TSpecimen& X,
                   const std::vector<SliderRow>& rows, const Tmatrix& bigL, const WorkPump& pump) {
  // X is fitted onto Y before the tangents are taken, so they lie in Y's frame. The fit at the end
  // realigns X after its semilandmarks have moved.
  FullProcrustesFit(X, Y, X);
  X.Normalize();
  // The tangents stand for U: two non-zero entries per column are all that the step needs.
  const std::vector<Tcoords> tangents = ChordTangentList(X, rows);
  if (method == SlideOption::MinD2)
    SlideToNearestPoints(Y, X, rows, tangents);
  else if (method == SlideOption::MinBendingEnergy)
    SlideToLeastBendingEnergy(Y, X, rows, tangents, bigL, pump);
  else
    throw ElmkException(Format("Unknown slide method %d.", {CodeOf(method)}));
  FullProcrustesFit(X, Y, X);
  X.Normalize();
}

void SlidingGPA(const AddProc& report, ProgressGauge* gauge, const WorkPump& pump,
                const ConsensusSettings& consensus, const SlidingSettings& sliding,
                std::unique_ptr<TSpecimen>& reference, TdataList& rawData,
                std::unique_ptr<TdataList>& aligned, TDataRange& dataRange,
                std::unique_ptr<Tmatrix>& rightVectors, const Tmatrix& sliders,
                std::unique_ptr<TSpecimen>& unslidReference,
                std::unique_ptr<TdataList>& unslidAligned, GpaHistory* history) {
  // These outputs are released first, so a throw leaves none of them from an earlier run.
  unslidReference.reset();
  reference.reset();
  aligned.reset();
  rightVectors.reset();
  ProgressSession progress(gauge, pump);
  CheckSlidingSettings(sliding);
  if (rawData.Count() == 0) throw ElmkException("There are no specimens to align.");
  // The first specimen's landmark count is the bound for the landmark numbers in the sliders
  // matrix.
  const std::vector<SliderRow> rows = CheckedSliderRows(sliders, rawData[0].nLM());
  progress.Set(5);
  // The plain GPA and every round use cos(rho) scaling and no projection. The projection method of
  // consensus is applied only once, after sliding.
  ConsensusSettings plain = consensus;
  plain.scaleMethod = ScaleOption::CosRho;
  plain.projectionMethod = ProjectionOption::None;
  try {
    ComputeConsensus(report, nullptr, pump, unslidReference, rawData, unslidAligned, dataRange,
                     plain, rightVectors, history);
    ReportLine(report, "");
    ReportLine(report, "GPA iterations with sliding:");
    ReportLine(report, Format("%5s %15s %11s %15s %11s",
                              {"iter", "Sum d²", "Change", "Bending energy", "Change"}));
    unslidReference->CopyTo(reference);
    SlideRounds(report, progress, sliding, plain, reference, rows, *unslidAligned, aligned,
                dataRange, rightVectors, history);
  } catch (const std::bad_alloc&) {
    aligned.reset();
    reference.reset();
    throw ElmkException(kOutOfMemoryArrays);
  }
  if (consensus.pcaAlign) ReportLine(report, "Reference aligned with its PCA axes.");
  ProjectToTangentSpace(consensus.projectionMethod, *aligned, *reference);
  ReportLine(report, " ");
  ReportLine(report, "Consensus configuration after sliding:");
  ReportLine(report, " ");
  PrintConfiguration(report, *reference, 11, 6, consensus.landmarkNumbers);
  // The range is taken after projection, so it describes the final aligned data.
  dataRange = FindConsensusRange(*reference, *aligned);
}

} // namespace plexwarp
