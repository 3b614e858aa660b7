/*
 * Keeps one fixed table per option and hands each out through a specialization of Choices<E>,
 * which the lookup templates of the header walk in row order. A table's row order is the order of
 * its menu and is independent of the codes. OptionOfWord and OptionOfCode return the first row
 * that matches, so the words and codes within a table must stay distinct. ChoiceOf falls back to
 * the first row for a value it cannot find.
 */
#include "analysis/analysis_options.h"

#include <array>

namespace plexwarp {

namespace {

constexpr std::array<OptionChoice<ScaleOption>, 2> kScale{{
    {ScaleOption::CosRho, "cos-rho", "Cos(rho)", "cos(rho)"},
    {ScaleOption::UnitSize, "unit", "1", "unit centroid size"},
}};

constexpr std::array<OptionChoice<ProjectionOption>, 3> kProjection{{
    {ProjectionOption::Orthogonal, "orthogonal", "Orthogonal", "orthogonal"},
    {ProjectionOption::Stereographic, "stereographic", "Stereographic", "stereographic"},
    {ProjectionOption::None, "none", "None", "none"},
}};

// Procrustes is listed first although Boas has code 0, so a value cast from an unknown number
// falls back to Procrustes in ChoiceOf.
constexpr std::array<OptionChoice<AlignmentOption>, 2> kAlignment{{
    {AlignmentOption::Procrustes, "procrustes", "Procrustes", ""},
    {AlignmentOption::Boas, "boas", "Boas", "Boas coordinates used rather than Procrustes"},
}};

constexpr std::array<OptionChoice<BoasSizeOption>, 2> kBoasSize{{
    {BoasSizeOption::CsBeforeSliding, "before-sliding", "CS before sliding",
     "Centroid size before sliding used to scale"},
    {BoasSizeOption::CsOfFixedLandmarks, "fixed-landmarks", "CS of fixed LMs",
     "Centroid size of fixed landmarks used to scale"},
}};

// The slide codes start at 1: OptionOfCode<SlideOption>(0) gives none.
constexpr std::array<OptionChoice<SlideOption>, 2> kSlide{{
    {SlideOption::MinD2, "min-d2", "Chord - min d\u00B2", ""},
    {SlideOption::MinBendingEnergy, "min-be", "Chord - min BE", ""},
}};

// No row has code 1, so OptionOfCode<UniformOption>(1) gives none, and IsChoice refuses a
// UniformOption cast from 1.
constexpr std::array<OptionChoice<UniformOption>, 4> kUniform{{
    {UniformOption::None, "none", "none", ""},
    {UniformOption::Bookstein96, "bookstein96", "Bookstein96", ""},
    {UniformOption::Complement, "complement", "complement", ""},
    {UniformOption::Regression, "regression", "regression", ""},
}};

} // namespace

// Each specialization returns a view of a table with static storage, so the span stays valid for
// the whole run.
template <> std::span<const OptionChoice<ScaleOption>> Choices() {
  return kScale;
}
template <> std::span<const OptionChoice<ProjectionOption>> Choices() {
  return kProjection;
}
template <> std::span<const OptionChoice<AlignmentOption>> Choices() {
  return kAlignment;
}
template <> std::span<const OptionChoice<BoasSizeOption>> Choices() {
  return kBoasSize;
}
template <> std::span<const OptionChoice<SlideOption>> Choices() {
  return kSlide;
}
template <> std::span<const OptionChoice<UniformOption>> Choices() {
  return kUniform;
}

} // namespace plexwarp
