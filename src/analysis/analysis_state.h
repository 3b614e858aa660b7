#pragma once
// The analysis state: every long-lived result of the workflow load data -> consensus -> partial
// warps -> relative warps, the option values, and the commands that change them. The desktop
// program and the batch command drive the same object, so numbers, report lines and files
// cannot differ between them.
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/consensus_command.h"
#include "analysis/data_range.h"
#include "analysis/group_test.h"
#include "analysis/grouping.h"
#include "analysis/shape_regression.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/progress_gauge.h"
#include "core/report.h"
#include "core/specimen.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp {

enum class WorkflowState { Empty, Loaded, ConsensusDone, PartialWarpsDone, RelativeWarpsDone };

// The option values of the Options menu with their values after start-up.
struct AnalysisOptions : ConsensusOptions {
  UniformOption UniformMethod = UniformOption::Complement;
  double Alpha = 0;
  bool FormSpace = false; // "Procrustes form space"
};

// The most sliders a sliders file may define.
constexpr int kMaxSliders = 255;

class AnalysisState {
public:
  explicit AnalysisState(AddProc report, ProgressGauge* gauge = nullptr);

  // ---- Commands. Each raises ElmkException with the user's message when it refuses its input or
  // its computation fails (out of memory included), and CommandCancelled when the user stopped
  // it; nothing is shown from here: the front end shows the message (error box, standard error).
  // A command either succeeds or leaves every field as it was: results are computed into new
  // objects and installed only when everything worked. The commands that read files or compute
  // take the caller's work pump: it is pumped as they go (and so sees a cancel) and hears the
  // readers' warnings, at the moment they arise.

  // Reads a data file (LMK or TBL), checks it, labels the specimens, applies their scale
  // factors and keeps their centroid sizes. Every earlier result is freed on success; a failed
  // load leaves the state as it was.
  void LoadData(const std::string& fileName, const WorkPump& pump);
  // Reads a reference configuration (it needs loaded data with as many landmarks), centred and
  // scaled to unit centroid size: the consensus then fits every specimen to it.
  void LoadReference(const std::string& fileName, const WorkPump& pump);
  void LoadLinks(const std::string& fileName, const WorkPump& pump);
  // Forgets the links (the plots then draw none) and reports it.
  void RemoveLinks();
  // Reads the sliders and switches sliding on; more than kMaxSliders rows are refused. Only
  // while the raw data are there: the consensus is the one command that slides.
  void LoadSliders(const std::string& fileName, const WorkPump& pump);
  // Forgets the sliders and switches sliding off, and reports it; only before the consensus, as
  // loading them.
  void RemoveSliders();
  // Chooses the landmarks the consensus and everything after it use (one entry per landmark, at
  // least three selected). Only while the raw data are there: the consensus consumes them.
  void SetLandmarkSelection(const std::vector<bool>& selected);
  // False without raw data (the consensus consumes them: a new load is needed).
  bool Consensus(const WorkPump& pump);
  // True: every failure raises.
  bool PartialWarps(const WorkPump& pump);
  bool RelativeWarps(const WorkPump& pump);

  // ---- Groups of specimens. Each assignment needs loaded data, replaces the groups as a whole
  // and reports their counts; a refused one (ElmkException) leaves the previous groups. The groups
  // stay through the consensus and the warps; a data load clears them.
  void SetGroups(Grouping grouping);
  void GroupsFromIdentifiers(const IdentifierRule& rule);
  // Field `field` (1-based) of each specimen's VARIABLES= text.
  void GroupsFromVariables(int field);
  // A group file (io/group_file.h); its errors name the line.
  void LoadGroupFile(const std::string& fileName);
  // One of the three above, as the source says.
  void AssignGroups(const GroupSource& source);
  void ClearGroups();
  // The two-group test of groups a and b by name on the tangent coordinates of the aligned
  // specimens (group_test.h), reported as a table (exact p-values when the relabellings are no
  // more than the permutations asked for); with both names empty, every pair of groups in the
  // order of the names, then one summary table of every pair with Holm-adjusted p-values. Needs
  // the consensus and two groups; the permutations move the gauge and see a cancel.
  std::vector<GroupTestResult> TestGroups(const std::string& a, const std::string& b,
                                          const GroupTestOptions& testOptions,
                                          const WorkPump& pump);

  // ---- Shape regression. The regression of the aligned specimens' tangent coordinates on the
  // variable (shape_regression.h), pooled within the groups when asked, reported as a table and
  // kept in Regression. Needs the consensus (and, pooled, groups). A refused or failed one leaves
  // the previous result. The errors of a covariate file name its line.
  const ShapeRegression& Regress(const RegressionVariable& variable, bool pooled,
                                 const GroupTestOptions& testOptions, const WorkPump& pump);
  // The variable's value of each specimen; ElmkException when there is none. With a name, it
  // receives what the report and the plot call the variable: the column's header in a covariate
  // file that has one, else RegressionVariable::Name().
  std::vector<double> RegressionValues(const RegressionVariable& variable,
                                       std::string* name = nullptr) const;
  // On: the relative warps are those of the residuals of the regression (the shapes corrected
  // for the variable: "size-corrected" on centroid size), and need a regression. A change frees
  // the relative warp results, as does a new regression (or its loss) while it is on.
  void SetResidualWarps(bool on);
  bool ResidualWarps() const { return residualWarps_; }
  // The semilandmarks that slid in the consensus (each takes one dimension of shape away).
  int SlidSemilandmarks() const { return UnslidReference && Sliders ? Sliders->nRows() : 0; }

  // ---- Options with side effects.
  // A different alpha is reported and frees the partial and relative warp results; alpha other
  // than 0 has no uniform component (the uniform method becomes none).
  void SetAlpha(double alpha);
  // Bookstein96 needs the principal-axes alignment and switches it on. A value that is no choice
  // (cast from a wrong number) is refused.
  void SetUniformMethod(UniformOption method);

  // ---- What the window may enable: each query answers from the same facts that the command
  // checks, so that no enabled control leads to a refusal.
  bool CanLoadLinks() const { return RawData || AlignedData; }
  bool CanRemoveLinks() const { return Links != nullptr; }
  bool CanLoadSliders() const { return RawData != nullptr; }
  bool CanRemoveSliders() const { return RawData && Sliders; }
  bool CanConsensus() const;
  bool CanPartialWarps() const;
  bool CanRelativeWarps() const;
  bool CanTestGroups() const { return AlignedData && Groups.nGroups() > 1; }
  bool CanRegress() const { return AlignedData && Reference; }
  bool CanSaveRegression() const { return Regression != nullptr; }
  bool CanPlotConsensus() const { return Reference && AlignedData; }
  bool CanPlotPartialWarps() const { return WeightMatrix && PrincipalWarps && Reference; }
  bool CanPlotRelativeWarps() const { return RWScores && nRelativeWarps > 1; }
  bool CanPlotVarBE() const;
  bool CanSaveConsensus() const { return CanPlotConsensus(); }
  bool CanSaveAlignedSpecimens() const { return AlignedData && CentroidSizes; }
  bool CanSaveCentroidSizes() const { return CentroidSizes != nullptr; }
  bool CanSaveBendingEnergy() const { return LInverse && Reference; }
  bool CanSavePrincipalWarps() const { return PrincipalWarps != nullptr; }
  bool CanSaveUniformMatrix() const { return UniformMatrix && WeightMatrix; }
  bool CanSaveJustUniform() const;
  bool CanSaveWeightMatrix() const { return WeightMatrix != nullptr; }
  bool CanSaveRelativeWarpScores() const { return RWScores != nullptr; }
  bool CanSaveRMatrix() const { return RDoublePrimeT != nullptr; }
  bool CanSaveEigenvectors() const { return RWRightVectors != nullptr; }
  // Whether the "Boas aligned" save has to bring the aligned specimens to their centroid sizes:
  // not when the alignment was Boas already.
  bool BoasSaveRescales() const { return !AlignedAreBoas; }

  WorkflowState State() const;

  // False when the partial warp scores of the specimens are all rounding noise (the specimens do
  // not differ in shape): then there are no relative warps, and the plots of the scores and
  // their variances have nothing to show. True before the partial warps.
  bool ShapeVaries() const { return shapeVaries_; }

  // Increases with every command that succeeds; a refused or failed command leaves it as it
  // was. What a window computed from the state at one revision holds as long as it is current.
  std::uint64_t Revision() const { return revision_; }
  // The revision of the command that last replaced or freed the partial warp results (weight
  // matrix, bending energies and what follows from them): a window that shows only what is
  // computed from them compares this one, so that loading links does not recompute them.
  std::uint64_t WarpResultsRevision() const { return warpResultsRevision_; }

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
  // The VARIABLES= text of each specimen (empty when the file has none), kept from the load.
  std::vector<std::string> SpecimenVariables;
  // The group of each specimen; empty when none was assigned.
  Grouping Groups;
  // The last shape regression; null before one, after a data load, and after new groups when it
  // was pooled within the old ones.
  std::unique_ptr<ShapeRegression> Regression;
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
  bool AlignedAreBoas = false; // the consensus used the Boas alignment
  // The numbers in the data file of the landmarks of the consensus, when it used a selection of
  // them (empty: all landmarks, numbered 1, 2, ...).
  std::vector<int> LandmarkNumbers;

private:
  void FreeWarpResults();
  void FreeRelativeWarpResults();
  // Marks the partial warp results as changed by the command under way.
  void WarpResultsChanged() { warpResultsRevision_ = revision_ + 1; }
  void FreeAllResults();
  // Reads a links or sliders table; needs loaded data and refuses a landmark number outside
  // 1..nLandmarks with a clear message.
  std::unique_ptr<Tmatrix> ReadLandmarkTable(const std::string& fileName, const std::string& label,
                                             int columns, const WorkPump& pump) const;
  // The options of the next consensus, and its checks (ElmkException with the message).
  ConsensusOptions NextConsensusOptions() const;
  void CheckConsensus() const;
  bool SelectionIsPartial() const;
  void ReportSelection(const std::vector<int>& numbers) const;
  void ReportResidualWarps() const;
  // A regression pooled within the groups goes with them (and the relative warps of its
  // residuals with it).
  void ForgetPooledRegression();
  void CheckPartialWarps() const;
  void CheckRelativeWarps() const;
  void CheckSlidersChange() const;

  AddProc report_;
  ProgressGauge* gauge_;
  bool consensusDone_ = false;
  bool shapeVaries_ = true;
  bool residualWarps_ = false;
  std::uint64_t revision_ = 0;
  std::uint64_t warpResultsRevision_ = 0;
};

} // namespace plexwarp
