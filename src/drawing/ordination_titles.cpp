/*
 * Builds the axis titles of the ordination plots from the analysis state. It appends the bending
 * energy or the explained percentage only when the state holds it and the index is in range;
 * otherwise the bare name is used.
 */
#include "drawing/ordination_titles.h"

#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/relative_warps.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

QString RelativeWarpTitle(const std::vector<double>& percentages, int warp) {
  const std::string name = Format("RW%d", {warp});
  // Warps outside 1 .. size() get the bare name. Example: percentages {46, 20} and warp 2 give
  // "RW2 (20.0 %)"; warp 3 gives "RW3".
  if (warp < 1 || warp > static_cast<int>(percentages.size())) return Text(name);
  return Text(name + Format(" (%*.*f %%)", {0, 1, percentages[static_cast<size_t>(warp) - 1]}));
}

} // namespace

OrdinationTitles PartialWarpTitles(const AnalysisState& state, int warp) {
  if (warp == 0) return {QStringLiteral("Uniform x"), QStringLiteral("Uniform y")};
  const std::string name = Format("PW %d", {warp});
  OrdinationTitles titles{Text(name + " x"), Text(name + " y")};
  // The bending energies run from the largest down: the plot's warp 1 is the last of them.
  const int warps = state.Reference ? state.Reference->nLM() - 3 : 0;
  const int index = warps - warp + 1;
  // Only the x title carries the bending energy, written with four decimals.
  if (state.BendingEnergies && index >= 1 && index <= state.BendingEnergies->n())
    titles.x += Text(Format(" (BE %*.*f)", {0, 4, state.BendingEnergies->geti(index)}));
  return titles;
}

OrdinationTitles RelativeWarpTitles(const AnalysisState& state, int axisX, int axisY) {
  const std::vector<double> percentages =
      state.RWScores ? RelativeWarpPercentages(*state.RWScores) : std::vector<double>{};
  return {RelativeWarpTitle(percentages, axisX), RelativeWarpTitle(percentages, axisY)};
}

} // namespace plexwarp
