#include "analysis/analysis_state.h"

#include <cmath>

#include "analysis/partial_warps.h"
#include "analysis/relative_warps.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

ProgressGauge& GaugeOrNull(ProgressGauge* gauge) {
  return gauge ? *gauge : NullGauge();
}

} // namespace

AnalysisState::AnalysisState(AddProc report, ProgressGauge* gauge)
    : report_(std::move(report)), gauge_(gauge) {}

WorkflowState AnalysisState::State() const {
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

void AnalysisState::FreeWarpResults() {
  LMatrix.reset();
  LInverse.reset();
  PrincipalWarps.reset();
  BendingEnergies.reset();
  WeightMatrix.reset();
  nWeightColumns = 0;
  FreeRelativeWarpResults();
}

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
  CentroidSizes.reset();
  LogCentroidSizes.reset();
  UnslidReference.reset();
  UnslidAlignedData.reset();
  DataRange = TDataRange{};
  FreeWarpResults();
}

bool AnalysisState::Consensus() {
  if (!RawData) return false;
  ConsensusOptions consensusOptions = options;
  consensusOptions.SlideSemilandmarks = options.SlideSemilandmarks && Sliders != nullptr;
  const ConsensusFields fields{RawData,     CentroidSizes.get(), Sliders.get(),     Reference,
                               AlignedData, UnslidReference,     UnslidAlignedData, DataRange};
  const bool ok = RunConsensusCommand(report_, gauge_, consensusOptions, fields);
  if (ok) {
    FreeWarpResults();
    UniformMatrix.reset();
  }
  return ok;
}

bool AnalysisState::PartialWarps() {
  // A reference loaded from a file gives nothing to score until the consensus has fitted the
  // specimens to it.
  if (!AlignedData || !Reference)
    throw ElmkException(
        "The partial warps need the aligned specimens:\ncompute the consensus first");
  // With alpha other than 0 the uniform component has no place in the weighting.
  const std::uint8_t method =
      options.Alpha != 0 ? std::uint8_t{kUniformNone} : options.UniformMethod;
  FreeWarpResults();
  const bool ok = ComputePartialWarps(*AlignedData, options.Alpha, *Reference, LMatrix, LInverse,
                                      WeightMatrix, PrincipalWarps, BendingEnergies, UniformMatrix,
                                      report_, method, GaugeOrNull(gauge_));
  if (!ok) {
    FreeWarpResults();
    return false;
  }
  const int p = Reference->nLM();
  nWeightColumns = method != kUniformNone ? 2 * p - 4 : 2 * p - 6;
  return true;
}

bool AnalysisState::RelativeWarps() {
  if (!WeightMatrix || !PrincipalWarps || !BendingEnergies || !Reference)
    throw ElmkException("The relative warps need the partial warps:\ncompute them first");
  LogCentroidSizes.reset();
  if (options.FormSpace && CentroidSizes) {
    LogCentroidSizes = std::make_unique<TVect>(CentroidSizes->n());
    for (int i = 1; i <= CentroidSizes->n(); ++i)
      LogCentroidSizes->Puti(i, std::log(CentroidSizes->geti(i)));
  }
  FreeRelativeWarpResults();
  const bool ok = ComputeRelativeWarps(report_, Reference->nLM(), options.Alpha, *WeightMatrix,
                                       LogCentroidSizes.get(), *PrincipalWarps, *BendingEnergies,
                                       RWScores, RDoublePrimeT, AffineR, RWRightVectors,
                                       nRelativeWarps, GaugeOrNull(gauge_));
  if (!ok) FreeRelativeWarpResults();
  return ok;
}

void AnalysisState::SetAlpha(double alpha) {
  options.Alpha = alpha;
  if (report_) {
    report_(Format("Alpha set to = %8.5f", {alpha}));
    report_(" ");
  }
  FreeWarpResults();
}

void AnalysisState::SetUniformMethod(std::uint8_t method) {
  options.UniformMethod = method;
  if (method == kUniformBookstein96) options.PCAAlignReference = true;
}

std::unique_ptr<Tmatrix> AnalysisState::CentroidSizeMatrix() const {
  if (!CentroidSizes) return nullptr;
  auto m = std::make_unique<Tmatrix>("Centroid size", Tkind::Rectangular, nSpecimens, 1);
  for (int i = 1; i <= nSpecimens; ++i)
    m->Puti(i, CentroidSizes->geti(i));
  m->RowLabs = std::make_unique<TLabels>(SpecimenLabels);
  return m;
}

std::unique_ptr<Tmatrix> AnalysisState::BendingEnergyMatrix() const {
  if (!LInverse || !Reference) return nullptr;
  const int p = Reference->nLM();
  auto m = std::make_unique<Tmatrix>("Bending energy matrix", Tkind::dSymmetric, p, p);
  for (int i = 1; i <= p; ++i)
    for (int j = 1; j <= p; ++j)
      m->Putij(i, j, LInverse->Getij(i, j));
  return m;
}

std::unique_ptr<Tmatrix> AnalysisState::JustUniformMatrix() const {
  if (!WeightMatrix || !Reference || nWeightColumns != 2 * Reference->nLM() - 4) return nullptr;
  auto m = std::make_unique<Tmatrix>("uniform", Tkind::Rectangular, WeightMatrix->nRows(), 2);
  for (int i = 1; i <= WeightMatrix->nRows(); ++i) {
    m->Putij(i, 1, WeightMatrix->Getij(i, nWeightColumns - 1));
    m->Putij(i, 2, WeightMatrix->Getij(i, nWeightColumns));
  }
  return m;
}

std::unique_ptr<Tmatrix> AnalysisState::RelativeWarpScoresMatrix() const {
  if (!RWScores) return nullptr;
  std::unique_ptr<Tmatrix> m;
  RWScores->CopyTo(m);
  m->RowLabs = std::make_unique<TLabels>(SpecimenLabels);
  return m;
}

} // namespace plexwarp
