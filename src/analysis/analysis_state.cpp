/*
 * Holds an analysis from loaded data through the consensus, partial warps and relative warps, each
 * stage kept as owned matrices that the next stage reads. State() names the furthest stage whose
 * results exist, testing the latest first. Each command has a Check method that throws, which its
 * Can method turns into yes or no. The commands compute into local pointers and move them into the
 * members only at the end, so a throw leaves the earlier results in place. Changing the data, the
 * selection, alpha or the uniform method frees the results built on the old value, and the
 * commands bump revision_.
 */
#include "analysis/analysis_state.h"
#include "core/progress_gauge.h"

#include <algorithm>
#include <cmath>

#include "analysis/landmark_selection.h"
#include "analysis/partial_warps.h"
#include "analysis/relative_warps.h"
#include "analysis/shape_variation.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

// Lets the computations take a gauge reference even when the state was built without a gauge.
ProgressGauge& GaugeOrNull(ProgressGauge* gauge) {
  return gauge ? *gauge : NullGauge();
}

// Whether a command's check lets it run.
template <class F> bool Passes(F&& check) {
  // Only an ElmkException counts as a refusal; any other exception from the check reaches the
  // caller of the Can method.
  try {
    check();
  } catch (const ElmkException&) {
    return false;
  }
  return true;
}

} // namespace

AnalysisState::AnalysisState(AddProc report, ProgressGauge* gauge)
    : report_(std::move(report)), gauge_(gauge) {}

WorkflowState AnalysisState::State() const {
  // Tested from the latest stage back, so partial warps computed before a later consensus would
  // not be reported.
  if (RWScores) return WorkflowState::RelativeWarpsDone;
  if (WeightMatrix) return WorkflowState::PartialWarpsDone;
  if (AlignedData) return WorkflowState::ConsensusDone;
  if (RawData) return WorkflowState::Loaded;
  return WorkflowState::Empty;
}

void AnalysisState::FreeRelativeWarpResults() {
  RWScores.reset();
  RDoublePrimeT.reset();
  AffineR.reset();
  RWRightVectors.reset();
  nRelativeWarps = 0;
}

// Frees the partial warps and the relative warps built on them. shapeVaries_ goes back to true, so
// only a new PartialWarps run can refuse the relative warps for lack of variation. UniformMatrix
// is left in place; the callers that invalidate it reset it themselves.
void AnalysisState::FreeWarpResults() {
  LMatrix.reset();
  LInverse.reset();
  PrincipalWarps.reset();
  BendingEnergies.reset();
  WeightMatrix.reset();
  nWeightColumns = 0;
  shapeVaries_ = true;
  FreeRelativeWarpResults();
  WarpResultsChanged();
}

// Empties the state before LoadData keeps a new file. nSpecimens, nLandmarks and the landmark
// selection are left as they are, and LoadData overwrites them straight after.
void AnalysisState::FreeAllResults() {
  RawData.reset();
  Reference.reset();
  UniformMatrix.reset();
  AlignedData.reset();
  Links.reset();
  nLinks = 0;
  Sliders.reset();
  nSliders = 0;
  options.SlideSemilandmarks = false;
  SpecimenLabels.clear();
  SpecimenVariables.clear();
  Groups = {};
  Regression.reset();
  // The relative warps of the residuals are an option of this analysis: it ends with it.
  residualWarps_ = false;
  CentroidSizes.reset();
  LogCentroidSizes.reset();
  UnslidReference.reset();
  UnslidAlignedData.reset();
  DataRange = TDataRange{};
  AlignedAreBoas = false;
  LandmarkNumbers.clear();
  FreeWarpResults();
}

ConsensusOptions AnalysisState::NextConsensusOptions() const {
  ConsensusOptions o = options;
  // Sliding is asked for only when sliders are loaded, whatever the option says.
  o.SlideSemilandmarks = options.SlideSemilandmarks && Sliders != nullptr;
  return o;
}

// Partial only when fewer landmarks are selected and the flags match the landmark count: 8 of 10
// selected with 10 flags is partial, 10 of 10 is not.
bool AnalysisState::SelectionIsPartial() const {
  return nSelectedLandmarks < nLandmarks &&
         LandmarkSelected.size() == static_cast<size_t>(nLandmarks);
}

// Checks the inputs as the consensus would receive them. With a partial selection these are the
// selected landmark count and the renumbered sliders. Without raw data nothing is checked here;
// CanConsensus refuses that case on its own.
void AnalysisState::CheckConsensus() const {
  if (!RawData) return;
  const bool partial = SelectionIsPartial();
  std::unique_ptr<Tmatrix> selectedSliders;
  if (partial && Sliders) selectedSliders = SelectSliders(*Sliders, LandmarkSelected);
  CheckConsensusInputs(NextConsensusOptions(), RawData->Count(),
                       partial ? nSelectedLandmarks : nLandmarks, CentroidSizes.get(),
                       partial ? selectedSliders.get() : Sliders.get(), Reference != nullptr);
}

bool AnalysisState::CanConsensus() const {
  return RawData && Passes([this] { CheckConsensus(); });
}

bool AnalysisState::Consensus(const WorkPump& pump) {
  if (!RawData) return false;
  // The consensus normalizes the raw data in place and fits to the reference: it works on
  // copies, so that a failure leaves both as they were.
  // With a selection they hold only the selected landmarks, and the sliders are renumbered.
  const bool partial = SelectionIsPartial();
  std::vector<int> numbers;
  std::unique_ptr<TdataList> raw;
  std::unique_ptr<TSpecimen> reference, unslidReference;
  std::unique_ptr<Tmatrix> selectedSliders;
  std::unique_ptr<TVect> selectedSizes;
  if (partial) {
    numbers = SelectedNumbers(LandmarkSelected);
    if (Sliders) selectedSliders = SelectSliders(*Sliders, LandmarkSelected);
    raw = SelectLandmarks(*RawData, numbers);
    if (Reference) reference = SelectLandmarks(*Reference, numbers);
    // Boas alignment brings the specimens back to the size of what was analysed.
    selectedSizes = std::make_unique<TVect>(raw->Count());
    for (int i = 1; i <= raw->Count(); ++i)
      selectedSizes->Puti(i, (*raw)[i - 1].csize);
    ReportSelection(numbers);
  } else {
    RawData->CopyTo(raw);
    if (Reference) Reference->CopyTo(reference);
  }
  std::unique_ptr<TdataList> aligned, unslidAligned;
  TDataRange range = DataRange;
  const ConsensusOptions consensusOptions = NextConsensusOptions();
  const ConsensusFields fields{raw,
                               partial ? selectedSizes.get() : CentroidSizes.get(),
                               partial ? selectedSliders.get() : Sliders.get(),
                               reference,
                               aligned,
                               unslidReference,
                               unslidAligned,
                               range,
                               nullptr,
                               partial ? &numbers : nullptr};
  // A false return leaves every member as it was, because only the copies were touched.
  if (!RunConsensusCommand(report_, gauge_, pump, consensusOptions, fields)) return false;
  LandmarkNumbers = std::move(numbers);
  // The raw data are dropped once aligned. From here the selection and slider commands refuse
  // until the file is loaded again.
  RawData.reset();
  Reference = std::move(reference);
  AlignedData = std::move(aligned);
  UnslidReference = std::move(unslidReference);
  UnslidAlignedData = std::move(unslidAligned);
  DataRange = range;
  // Records which alignment produced AlignedData.
  AlignedAreBoas = consensusOptions.Alignment == AlignmentOption::Boas;
  FreeWarpResults();
  ++revision_;
  return true;
}

void AnalysisState::CheckPartialWarps() const {
  // A reference loaded from a file gives nothing to score until the consensus has fitted the
  // specimens to it.
  if (!AlignedData || !Reference || AlignedData->Count() == 0 ||
      (*AlignedData)[0].nLM() != Reference->nLM())
    throw ElmkException(
        "The partial warps need the aligned specimens:\ncompute the consensus first");
}

bool AnalysisState::CanPartialWarps() const {
  return Passes([this] { CheckPartialWarps(); });
}

bool AnalysisState::PartialWarps(const WorkPump& pump) {
  CheckPartialWarps();
  // With alpha other than 0 the uniform component has no place in the weighting.
  const UniformOption method = options.Alpha != 0 ? UniformOption::None : options.UniformMethod;
  if (report_) report_("@H..... Computing partial warps .....");
  std::unique_ptr<Tmatrix> L, inverse, weights, warps, uniform;
  std::unique_ptr<TVect> energies;
  ComputePartialWarps(*AlignedData, options.Alpha, *Reference, L, inverse, weights, warps, energies,
                      uniform, report_, method, GaugeOrNull(gauge_), pump);
  FreeRelativeWarpResults();
  LMatrix = std::move(L);
  LInverse = std::move(inverse);
  WeightMatrix = std::move(weights);
  PrincipalWarps = std::move(warps);
  BendingEnergies = std::move(energies);
  UniformMatrix = std::move(uniform);
  WarpResultsChanged();
  // Records the method actually used, so a non-zero alpha leaves the option at None.
  options.UniformMethod = method;
  const int p = Reference->nLM();
  // With p landmarks there are 2p-6 non-uniform columns, plus 2 uniform ones when a method is set:
  // for p=10, 16 columns with a method and 14 without. CanSaveJustUniform tests for the 2p-4 case.
  nWeightColumns = method != UniformOption::None ? 2 * p - 4 : 2 * p - 6;
  // The rule of the relative warps for what is rounding noise, applied to all the scores.
  shapeVaries_ = WeightsShowShapeVariation(*WeightMatrix, *BendingEnergies, p - 3, options.Alpha,
                                           Reference->csize);
  if (!shapeVaries_ && report_) {
    report_("@WThe specimens have no shape variation: their partial warp scores are rounding");
    report_("noise. There are no relative warps, and the plots of the scores stay empty.");
  }
  ++revision_;
  return true;
}

void AnalysisState::CheckRelativeWarps() const {
  if (!WeightMatrix || !PrincipalWarps || !BendingEnergies || !Reference)
    throw ElmkException("The relative warps need the partial warps:\ncompute them first");
  // Relative warps of rounding noise would be arbitrary directions with made-up percentages.
  if (!shapeVaries_)
    throw ElmkException("The specimens have no shape variation:\nthere are no relative warps.");
  // The residual warps need a regression over as many specimens as the weight matrix has rows; a
  // regression with another count is refused.
  if (residualWarps_ && (!Regression || Regression->n != WeightMatrix->nRows()))
    throw ElmkException(
        "The relative warps of the residuals need the shape regression:\nrun it first");
}

bool AnalysisState::CanRelativeWarps() const {
  return Passes([this] { CheckRelativeWarps(); });
}

bool AnalysisState::RelativeWarps(const WorkPump& pump) {
  CheckRelativeWarps();
  if (report_) report_("@H..... Computing relative warps .....");
  std::unique_ptr<TVect> logSizes;
  // Form space adds the log of each specimen's centroid size from the loaded data, one value per
  // specimen.
  if (options.FormSpace && CentroidSizes) {
    logSizes = std::make_unique<TVect>(CentroidSizes->n());
    for (int i = 1; i <= CentroidSizes->n(); ++i)
      logSizes->Puti(i, std::log(CentroidSizes->geti(i)));
    if (report_) {
      report_("Log(centroid size) included in analysis of relative warps.");
      report_("");
    }
  }
  std::unique_ptr<Tmatrix> corrected;
  if (residualWarps_) {
    corrected = std::make_unique<Tmatrix>(CorrectedForVariable(*WeightMatrix, *Regression));
    ReportResidualWarps();
  }
  // Either the residuals of the regression or the partial warp scores feed the relative warps;
  // corrected owns the residuals until the call returns.
  const Tmatrix& weights = corrected ? *corrected : *WeightMatrix;
  std::unique_ptr<Tmatrix> scores, rDoublePrime, affine, right;
  int k = 0;
  ComputeRelativeWarps(report_, Reference->nLM(), options.Alpha, weights, logSizes.get(),
                       *PrincipalWarps, *BendingEnergies, scores, rDoublePrime, affine, right, k,
                       GaugeOrNull(gauge_), pump, Reference->csize,
                       LandmarkNumbers.empty() ? nullptr : &LandmarkNumbers);
  LogCentroidSizes = std::move(logSizes);
  RWScores = std::move(scores);
  RDoublePrimeT = std::move(rDoublePrime);
  AffineR = std::move(affine);
  RWRightVectors = std::move(right);
  nRelativeWarps = k;
  ++revision_;
  return true;
}

void AnalysisState::SetAlpha(double alpha) {
  if (!std::isfinite(alpha)) throw ElmkException("Alpha must be a finite number.");
  // The same alpha again reports nothing and keeps every result, but the revision still changes.
  if (alpha == options.Alpha) {
    ++revision_;
    return;
  }
  // Reported before anything changes: a report line may be where a cancel is noticed.
  if (report_) {
    report_(Format("Alpha set to = %8.5f", {alpha}));
    report_(" ");
  }
  options.Alpha = alpha;
  // A non-zero alpha forces the uniform method to none, as PartialWarps would.
  if (alpha != 0) options.UniformMethod = UniformOption::None;
  // The uniform directions belong to the partial warps of the old alpha as well.
  FreeWarpResults();
  UniformMatrix.reset();
  ++revision_;
}

// Writes the selected numbers, compressing runs: 1,2,3,5,7,8 gives "1-3,5,7-8".
void AnalysisState::ReportSelection(const std::vector<int>& numbers) const {
  if (!report_) return;
  std::string list;
  for (size_t k = 0; k < numbers.size(); ++k) {
    // Runs of consecutive numbers are written as first-last.
    size_t last = k;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
      ++last;
    if (!list.empty()) list += ",";
    list += Format("%d", {numbers[k]});
    if (last > k) list += Format("-%d", {numbers[last]});
    k = last;
  }
  report_(Format("Landmarks used: %s (%d of %d).", {list, nSelectedLandmarks, nLandmarks}));
  if (Links) {
    const int outside = LinksOutsideSelection(*Links, LandmarkSelected);
    if (outside > 0)
      report_(Format("%d of %d links touch landmarks that are not selected and are left out.",
                     {outside, nLinks}));
  }
}

// Allowed only while the raw data are still held, that is, before the consensus. The flags must
// cover every landmark, and at least three must be true.
void AnalysisState::SetLandmarkSelection(const std::vector<bool>& selected) {
  if (nLandmarks == 0) throw ElmkException("Load a data file before selecting landmarks");
  if (!RawData)
    throw ElmkException("The consensus has used the data of this file:\nload it again to "
                        "choose other landmarks");
  if (selected.size() != static_cast<size_t>(nLandmarks))
    throw ElmkException(Format("The landmark selection has %d entries but\nthe data have %d "
                               "landmarks.",
                               {static_cast<int>(selected.size()), nLandmarks}));
  const int count = static_cast<int>(std::count(selected.begin(), selected.end(), true));
  if (count < 3) throw ElmkException("Select at least three landmarks.");
  LandmarkSelected = selected;
  nSelectedLandmarks = count;
  // Every result from the consensus on belongs to the previous selection.
  AlignedData.reset();
  UnslidReference.reset();
  UnslidAlignedData.reset();
  LandmarkNumbers.clear();
  AlignedAreBoas = false;
  FreeWarpResults();
  UniformMatrix.reset();
  ++revision_;
}

// Only a value in the catalogue is accepted. Bookstein96 also turns PCAAlignReference on; choosing
// another method later does not turn it off.
void AnalysisState::SetUniformMethod(UniformOption method) {
  if (!IsChoice(method))
    throw ElmkException(Format("Unknown uniform method %d.", {CodeOf(method)}));
  // The uniform method belongs to the partial warps computed with it: a new one discards them.
  if (method != options.UniformMethod && WeightMatrix) {
    FreeWarpResults();
    UniformMatrix.reset();
  }
  options.UniformMethod = method;
  if (method == UniformOption::Bookstein96) options.PCAAlignReference = true;
  ++revision_;
}

bool AnalysisState::CanPlotVarBE() const {
  // The plot needs more than three landmarks and more than one specimen.
  return WeightMatrix && BendingEnergies && Reference && Reference->nLM() > 3 && nSpecimens > 1;
}

bool AnalysisState::CanSaveJustUniform() const {
  // True only when the weights carry the two uniform columns, that is, nWeightColumns is 2p-4.
  return WeightMatrix && Reference && nWeightColumns == 2 * Reference->nLM() - 4;
}

std::unique_ptr<Tmatrix> AnalysisState::CentroidSizeMatrix() const {
  if (!CanSaveCentroidSizes()) return nullptr;
  // One row per specimen, labelled with the specimen's label.
  auto m = std::make_unique<Tmatrix>("Centroid size", Tkind::Rectangular, nSpecimens, 1);
  for (int i = 1; i <= nSpecimens; ++i)
    m->Puti(i, CentroidSizes->geti(i));
  m->RowLabs = std::make_unique<TLabels>(SpecimenLabels);
  return m;
}

std::unique_ptr<Tmatrix> AnalysisState::BendingEnergyMatrix() const {
  if (!CanSaveBendingEnergy()) return nullptr;
  const int p = Reference->nLM();
  // The bending energy matrix is LInverse, copied cell by cell into a p x p symmetric matrix.
  auto m = std::make_unique<Tmatrix>("Bending energy matrix", Tkind::dSymmetric, p, p);
  for (int i = 1; i <= p; ++i)
    for (int j = 1; j <= p; ++j)
      m->Putij(i, j, LInverse->Getij(i, j));
  return m;
}

std::unique_ptr<Tmatrix> AnalysisState::JustUniformMatrix() const {
  if (!CanSaveJustUniform()) return nullptr;
  auto m = std::make_unique<Tmatrix>("uniform", Tkind::Rectangular, WeightMatrix->nRows(), 2);
  for (int i = 1; i <= WeightMatrix->nRows(); ++i) {
    // The uniform scores are the last two weight columns: for p=10 these are columns 15 and 16.
    m->Putij(i, 1, WeightMatrix->Getij(i, nWeightColumns - 1));
    m->Putij(i, 2, WeightMatrix->Getij(i, nWeightColumns));
  }
  return m;
}

std::unique_ptr<Tmatrix> AnalysisState::RelativeWarpScoresMatrix() const {
  if (!CanSaveRelativeWarpScores()) return nullptr;
  std::unique_ptr<Tmatrix> m;
  // A copy of the scores, with the specimen labels added as row labels.
  RWScores->CopyTo(m);
  m->RowLabs = std::make_unique<TLabels>(SpecimenLabels);
  return m;
}

} // namespace plexwarp
