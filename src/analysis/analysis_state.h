#pragma once
// The analysis state: every long-lived result of the workflow load data -> consensus -> partial
// warps -> relative warps, the option values, and the commands that change them. The desktop
// program and the batch command drive the same object, so numbers, report lines and files
// cannot differ between them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/consensus_command.h"
#include "analysis/data_range.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/report.h"
#include "core/specimen.h"
#include "core/ui_hooks.h"
#include "core/vect.h"

namespace plexwarp {

enum class WorkflowState { Empty, Loaded, ConsensusDone, PartialWarpsDone, RelativeWarpsDone };

// The option values of the Options menu with their values after start-up.
struct AnalysisOptions : ConsensusOptions {
  std::uint8_t UniformMethod = 3; // 0 none, 2 Bookstein96, 3 complement, 4 regression
  double Alpha = 0;
  bool FormSpace = false; // "Procrustes form space"
};

// The most sliders a sliders file may define.
constexpr int kMaxSliders = 255;

class AnalysisState {
public:
  explicit AnalysisState(AddProc report, ProgressGauge* gauge = nullptr);

  // ---- Commands. Each raises ElmkException with the user's message when it fails; the warp
  // commands show their own failures in the error box and return false.

  // Reads a data file (LMK or TBL), checks it, labels the specimens, applies their scale
  // factors and keeps their centroid sizes. Every earlier result is freed on success; a failed
  // load leaves the state as it was.
  void LoadData(const std::string& fileName);
  // Reads a reference configuration: the consensus then fits every specimen to it.
  void LoadReference(const std::string& fileName);
  void LoadLinks(const std::string& fileName);
  void ClearLinks();
  // Reads the sliders and switches sliding on.
  void LoadSliders(const std::string& fileName);
  void ClearSliders();
  bool Consensus();
  bool PartialWarps();
  bool RelativeWarps();

  // ---- Options with side effects.
  // A different alpha frees the warp results; alpha other than 0 has no uniform component.
  void SetAlpha(double alpha);
  // Bookstein96 needs the principal-axes alignment and switches it on.
  void SetUniformMethod(std::uint8_t method);

  WorkflowState State() const;

  // ---- The matrices of the Save menu (null when the result does not exist).
  std::unique_ptr<Tmatrix> CentroidSizeMatrix() const;
  std::unique_ptr<Tmatrix> BendingEnergyMatrix() const;
  std::unique_ptr<Tmatrix> JustUniformMatrix() const;
  // RWScores with the specimen labels as row labels.
  std::unique_ptr<Tmatrix> RelativeWarpScoresMatrix() const;

  AnalysisOptions options;
  // The check state of "Slide semilandmarks": on after a sliders load, off without sliders.
  bool slidingEnabled() const { return options.SlideSemilandmarks; }

  // ---- The fields (read by the plots and the save commands).
  std::string DataFileName, ReferenceFileName, LinkFileName, SlidersFileName;
  std::unique_ptr<TdataList> RawData;
  int nSpecimens = 0;
  int nLandmarks = 0;
  std::vector<std::string> SpecimenLabels;
  std::unique_ptr<TVect> CentroidSizes;
  std::unique_ptr<TVect> LogCentroidSizes;
  std::vector<bool> LandmarkSelected;
  int nSelectedLandmarks = 0;
  std::unique_ptr<Tmatrix> Links;
  int nLinks = 0;
  std::unique_ptr<Tmatrix> Sliders;
  int nSliders = 0;
  std::unique_ptr<TSpecimen> Reference;
  std::unique_ptr<TdataList> AlignedData;
  std::unique_ptr<TSpecimen> UnslidReference;
  std::unique_ptr<TdataList> UnslidAlignedData;
  TDataRange DataRange;
  std::unique_ptr<Tmatrix> LMatrix, LInverse, PrincipalWarps, WeightMatrix, UniformMatrix;
  std::unique_ptr<TVect> BendingEnergies;
  int nWeightColumns = 0;
  std::unique_ptr<Tmatrix> RWScores, RDoublePrimeT, AffineR, RWRightVectors;
  int nRelativeWarps = 0;

private:
  void FreeWarpResults();
  void FreeRelativeWarpResults();
  void FreeAllResults();
  // Reads a links or sliders table; needs loaded data and refuses a landmark number outside
  // 1..nLandmarks with a clear message.
  std::unique_ptr<Tmatrix> ReadLandmarkTable(const std::string& fileName, const std::string& label,
                                             int columns) const;

  AddProc report_;
  ProgressGauge* gauge_;
  bool consensusDone_ = false;
};

} // namespace plexwarp
