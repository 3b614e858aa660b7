#pragma once
// The configuration results of an analysis written to files, the same for the desktop program's
// Save menu and the batch command's result folder.
#include <string>

namespace plexwarp {

class AnalysisState;

// The consensus (the reference the specimens were fitted to), as LMK, TBL or Matlab by the
// extension (none counts as LMK; any other raises ElmkException before the disk is touched).
// Nothing is written without a consensus.
void WriteConsensusResult(const AnalysisState& state, const std::string& fileName);
// The aligned specimens with the alignment options of the consensus. With boas they are brought
// back to their centroid sizes, unless the alignment was Boas already.
void WriteAlignedResult(const AnalysisState& state, bool boas, const std::string& fileName);

// The results of the shape regression; nothing is written without one.
// The coefficients: one row per landmark (its number), the change of x and y per unit of the
// variable, as TBL, Matlab or CSV by the extension (io/matrix_files.h).
void WriteRegressionCoefficients(const AnalysisState& state, const std::string& fileName);
// The configuration the regression predicts at the smallest or the largest value of the
// variable, as LMK, TBL or Matlab (io/point_list_files.h), its identifier naming the value.
void WritePredictedShape(const AnalysisState& state, bool largest, const std::string& fileName);
// The residuals, one row per specimen: as CSV the score table with each specimen's identifier
// and group first (io/score_table.h), as TBL or Matlab the matrix with the identifiers as row
// labels.
void WriteRegressionResiduals(const AnalysisState& state, const std::string& fileName);
// Each specimen's value of the variable and regression score as a score table (CSV only, columns
// "variable" and "score" after the identifier and the group). Raises ElmkException for another
// extension (before the disk is touched) and without a regression.
void WriteRegressionScores(const AnalysisState& state, const std::string& fileName);

// The scores of the specimens as a table that R reads (io/score_table.h), each row starting with
// the specimen's identifier and group (empty without groups): the relative warp scores (columns
// RW1, RW2, ...) or the partial warp scores (the weight matrix, its column labels with PW before
// a leading digit: PW1X, PW1Y, ..., UniX). Raises ElmkException for a name without the extension
// .csv (before the disk is touched) and when the scores do not exist.
enum class ScoreKind { RelativeWarps, PartialWarps };
void WriteScoreTable(const AnalysisState& state, ScoreKind kind, const std::string& fileName);

} // namespace plexwarp
