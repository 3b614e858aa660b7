/*
 * Composes the one-line option summaries from the choice tables' labels and report texts: a
 * consensus part, a warp part, and both joined with "; " for the current analysis state.
 */
#include "analysis/options_in_force.h"

#include "analysis/analysis_options.h"
#include "core/number_format.h"

namespace plexwarp {

std::string ConsensusOptionsText(const AnalysisOptions& options, bool sliding) {
  std::string text = ChoiceOf(options.Alignment).label;
  // A projection of None is written as "no projection" rather than through the choice table.
  text += std::string(", ") + ChoiceOf(options.ScaleMethod).report + ", " +
          (options.ProjectionMethod == ProjectionOption::None
               ? std::string("no projection")
               : ChoiceOf(options.ProjectionMethod).report + std::string(" projection"));
  if (sliding) text += std::string(", sliding: ") + ChoiceOf(options.SlideMethod).label;
  return text;
}

std::string WarpOptionsText(const AnalysisOptions& options, bool residualWarps) {
  std::string text =
      Format("alpha = %g, uniform: %s", {options.Alpha, ChoiceOf(options.UniformMethod).label});
  if (residualWarps) text += ", residuals of the regression";
  return text;
}

std::string OptionsInForceText(const AnalysisState& state) {
  // Sliding is mentioned only when sliders exist and semilandmark sliding is switched on.
  const bool sliding = state.Sliders && state.options.SlideSemilandmarks;
  std::string text = ConsensusOptionsText(state.options, sliding) + "; " +
                     WarpOptionsText(state.options, state.ResidualWarps());
  // The relative warp window says so in its caption of its own.
  if (state.options.FormSpace) text += ", form space";
  return text;
}

} // namespace plexwarp
