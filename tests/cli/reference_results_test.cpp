// The whole analysis (load -> consensus -> partial warps -> relative warps) against the expected
// results of the sample data, once through the analysis state in memory and once through the
// files that the batch command writes with --out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "analysis/analysis_state.h"
#include "cli/batch_run.h"
#include "core/number_format.h"
#include "io/lmk_reader.h"
#include "io/tbl_reader.h"
#include "support/json_reader.h"

namespace plexwarp::cli {
namespace {

using Rows = std::vector<std::vector<double>>;
using test::JsonValue;

// One parameterised run: name selects the expected JSON under reference/ and becomes the test's
// instance name, data is a file under samples/, and args go on the command line before that file.
struct ReferenceCase {
  const char* name;
  const char* data;
  std::vector<std::string> args; // options besides the data file
  double tol;                    // relative to the largest value of each compared quantity
};

// Ends with a slash so that file names can be appended directly.
const std::string kData = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";
const std::string kSliders = kData + "mouse-t2-sliders.tbl";

// Each case runs twice, once in memory and once through the --out files. The slider cases allow
// 1e-8 rather than 1e-9.
const ReferenceCase kCases[] = {
    {"gorilla-default", "gorilla.lmk", {}, 1e-9},
    {"gorilla-cosrho-stereo-regression",
     "gorilla.lmk",
     {"--scale", "cos-rho", "--projection", "stereographic", "--uniform", "regression"},
     1e-9},
    {"gorilla-bookstein96", "gorilla.lmk", {"--uniform", "bookstein96"}, 1e-9},
    {"gorilla-pca-flip", "gorilla.lmk", {"--pca-align", "--flip-180"}, 1e-9},
    {"gorilla-alpha1", "gorilla.lmk", {"--alpha", "1"}, 1e-9},
    {"gorilla-alpha-minus1", "gorilla.lmk", {"--alpha", "-1"}, 1e-9},
    {"gorilla-boas", "gorilla.lmk", {"--alignment", "boas"}, 1e-9},
    {"gorilla-formspace", "gorilla.lmk", {"--form-space"}, 1e-9},
    {"digit3-default", "digit3.tbl", {}, 1e-9},
    {"mouse-slide-be", "mouse-t2-outline.lmk", {"--sliders", kSliders}, 1e-8},
    {"mouse-slide-d2",
     "mouse-t2-outline.lmk",
     {"--sliders", kSliders, "--slide-method", "min-d2"},
     1e-8},
    {"mouse-slide-be-recursive",
     "mouse-t2-outline.lmk",
     {"--sliders", kSliders, "--slide-max-iters", "3", "--slide-recursive"},
     1e-8},
    {"mouse-slide-boas-fixed",
     "mouse-t2-outline.lmk",
     {"--sliders", kSliders, "--slide-max-iters", "3", "--alignment", "boas", "--boas-size",
      "fixed-landmarks"},
     1e-8},
};

// Largest absolute entry over all rows, and 0 for an empty matrix, in which case the allowed error
// is 0.
double MaxAbs(const Rows& m) {
  double max = 0;
  for (const auto& row : m)
    for (double v : row)
      max = std::max(max, std::fabs(v));
  return max;
}

// Compares column groups of `group` columns each up to one sign per group (a warp's x and y
// scores flip together; group 1 compares every column up to its own sign).
void ExpectColumnsUpToSign(const Rows& actual, const Rows& expected, int columns, int group,
                           double tol, const std::string& what) {
  // An ASSERT here leaves only this helper, so the caller goes on to its next comparison. Only the
  // first `columns` columns of actual are read.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  // The allowed error is absolute, scaled to the expected matrix: a largest |value| of 250 with
  // tol 1e-9 allows 2.5e-7 on every entry.
  const double scale = MaxAbs(expected) * tol;
  // Groups are taken left to right and the last one may be cut short: columns 5 with group 2 gives
  // {1,2}, {3,4}, {5}.
  for (int first = 0; first < columns; first += group) {
    // The group's sign comes from the dot product of actual with expected over its columns. A
    // negative sum means the eigenvector came out negated, so the whole group is compared flipped.
    double dot = 0;
    for (size_t i = 0; i < expected.size(); ++i)
      for (int j = first; j < first + group && j < columns; ++j)
        dot += actual[i][j] * expected[i][j];
    // A dot product of exactly 0 counts as positive.
    const double sign = dot < 0 ? -1 : 1;
    for (size_t i = 0; i < expected.size(); ++i)
      for (int j = first; j < first + group && j < columns; ++j)
        ASSERT_NEAR(sign * actual[i][j], expected[i][j], scale)
            << what << " row " << i + 1 << " column " << j + 1;
  }
}

// A group of 1 << 20 columns puts every column into one group, so the whole matrix may differ by
// one overall sign. The column count comes from expected[0], so expected needs at least one row.
void ExpectRowsNear(const Rows& actual, const Rows& expected, double tol, const std::string& what) {
  ExpectColumnsUpToSign(actual, expected, static_cast<int>(expected[0].size()), 1 << 20, tol, what);
}

// The matrix is indexed from 1 and the rows are indexed from 0.
Rows RowsOf(const Tmatrix& m) {
  Rows rows(static_cast<size_t>(m.nRows()), std::vector<double>(static_cast<size_t>(m.nCols())));
  for (int i = 1; i <= m.nRows(); ++i)
    for (int j = 1; j <= m.nCols(); ++j)
      rows[i - 1][j - 1] = m.Getij(i, j);
  return rows;
}

// A vector becomes a single column, one row per element.
Rows RowsOf(const TVect& v) {
  Rows rows;
  for (int i = 1; i <= v.n(); ++i)
    rows.push_back({v.geti(i)});
  return rows;
}

// A specimen becomes one (x, y) row per landmark.
Rows RowsOf(const TSpecimen& s) {
  Rows rows;
  for (int i = 1; i <= s.nLM(); ++i)
    rows.push_back({s.GetXY(i).x, s.GetXY(i).y});
  return rows;
}

Rows Column(const std::vector<double>& v) {
  Rows rows;
  for (double x : v)
    rows.push_back({x});
  return rows;
}

// Reads with no progress pump, then parses every cell, indexed from 1, as a double.
Rows ReadTbl(const std::filesystem::path& file) {
  TextFile text = TextFile::Open(file.string());
  TblMatrix m;
  ReadTblMatrix(text, m, WorkPump::None());
  Rows rows(static_cast<size_t>(m.rows), std::vector<double>(static_cast<size_t>(m.columns)));
  for (int i = 1; i <= m.rows; ++i)
    for (int j = 1; j <= m.columns; ++j)
      rows[i - 1][j - 1] = ParseDouble(m.Cell(i, j));
  return rows;
}

// The results that a run produced, whether from memory or from its files.
struct Results {
  // bendingEnergies stays empty for a run read back from files, and ExpectMatches then skips it.
  Rows consensus, centroidSizes, bendingEnergies, principalWarps, weights, scores;
};

void ExpectMatches(const Results& r, const JsonValue& expected, double tol, bool bookstein96) {
  // With p landmarks there are p - 3 nonaffine principal warps, and they set the column counts
  // below.
  const int p = expected["p"].Int();
  ExpectRowsNear(r.consensus, expected["consensus"].Rows(), tol, "consensus");
  ExpectRowsNear(r.centroidSizes, Column(expected["centroid_sizes"].Vector()), tol,
                 "centroid sizes");
  if (!r.bendingEnergies.empty()) {
    // Only the first p - 3 energies are compared. Any further ones belong to the affine part.
    const Rows energies(r.bendingEnergies.begin(), r.bendingEnergies.begin() + (p - 3));
    ExpectRowsNear(energies, Column(expected["bending_energies"].Vector()), tol, "energies");
  }
  // The last three eigenvectors span the affine part in no particular basis.
  ExpectColumnsUpToSign(r.principalWarps, expected["principal_warps"].Rows(), p - 3, 1, tol * 10,
                        "principal warps");
  const Rows w = expected["weight_matrix"].Rows();
  // The weight matrix holds each warp's x and y scores side by side: 2 * (p - 3) columns in pairs
  // that share one sign.
  ExpectColumnsUpToSign(r.weights, w, 2 * (p - 3), 2, tol * 10, "partial warp scores");
  // Columns beyond the warp pairs hold the uniform scores, which are the last two of each row.
  if (w[0].size() > static_cast<size_t>(2 * (p - 3))) {
    Rows uniform, expectedUniform;
    for (size_t i = 0; i < w.size(); ++i) {
      uniform.push_back({r.weights[i].end()[-2], r.weights[i].end()[-1]});
      expectedUniform.push_back({w[i].end()[-2], w[i].end()[-1]});
    }
    // Under bookstein96 the two uniform columns share one sign. Otherwise each one may flip on its
    // own.
    ExpectColumnsUpToSign(uniform, expectedUniform, 2, bookstein96 ? 1 << 20 : 1, tol * 10,
                          "uniform scores");
  }
  const Rows scores = expected["rw_scores"].Rows();
  // Eigenvector-derived quantities get ten times the tolerance, and every relative warp column may
  // flip alone.
  ExpectColumnsUpToSign(r.scores, scores, static_cast<int>(scores[0].size()), 1, tol * 10,
                        "relative warp scores");
}

class ReferenceResults : public ::testing::TestWithParam<ReferenceCase> {
protected:
  // The order is the case's options, then the data file, then --out. An empty path leaves out
  // --out, so no result files are written.
  CliOptions Options(const std::filesystem::path& out) const {
    std::vector<std::string> args = GetParam().args;
    args.push_back(kData + GetParam().data);
    if (!out.empty()) {
      args.push_back("--out");
      args.push_back(out.string());
    }
    return ParseArguments(args);
  }
  JsonValue Expected() const {
    return JsonValue::ReadFile(std::string(PLEXWARP_FIXTURE_DIR) + "/reference/" + GetParam().name +
                               ".json");
  }
  // Only this case ties the two uniform score columns to one sign.
  bool Bookstein96() const { return std::string(GetParam().name) == "gorilla-bookstein96"; }
};

TEST_P(ReferenceResults, InMemory) {
  AnalysisState state{AddProc()};
  // The result pointers dereferenced below are only read after this run succeeded.
  ASSERT_TRUE(RunAnalysis(Options({}), state, WorkPump::None()));
  const JsonValue expected = Expected();
  // k is the expected number of relative warps.
  EXPECT_EQ(state.nRelativeWarps, expected["k"].Int());
  Results r{RowsOf(*state.Reference),       RowsOf(*state.CentroidSizes),
            RowsOf(*state.BendingEnergies), RowsOf(*state.PrincipalWarps),
            RowsOf(*state.WeightMatrix),    RowsOf(*state.RWScores)};
  ExpectMatches(r, expected, GetParam().tol, Bookstein96());
}

TEST_P(ReferenceResults, ThroughTheResultFiles) {
  // The process id and case name keep parallel runs apart. The folder is cleared before the run
  // and removed after it.
  const auto out = std::filesystem::temp_directory_path() /
                   ("plexwarp-ref-" + std::to_string(getpid()) + "-" + GetParam().name);
  std::filesystem::remove_all(out);
  std::ostringstream report, errors;
  ASSERT_EQ(RunBatch(Options(out), report, errors, false), 0) << errors.str();
  const JsonValue expected = Expected();

  TextFile consensusFile = TextFile::Open((out / "consensus.lmk").string());
  std::unique_ptr<TSpecimen> consensus;
  ASSERT_TRUE(ReadLmkFile(consensusFile, consensus, WorkPump::None()));
  // Bending energies are not read from the files. Their logarithms are checked against ln_be
  // below.
  Results r{RowsOf(*consensus),
            ReadTbl(out / "centroid_size.tbl"),
            {},
            ReadTbl(out / "principal_warps.tbl"),
            ReadTbl(out / "weight_matrix.tbl"),
            ReadTbl(out / "relative_warp_scores.tbl")};
  ExpectMatches(r, expected, GetParam().tol, Bookstein96());
  const double tol = GetParam().tol;
  ExpectRowsNear(ReadTbl(out / "ln_bending_energy.tbl"), Column(expected["ln_be"].Vector()), tol,
                 "ln bending energy");
  ExpectRowsNear(ReadTbl(out / "ln_variance.tbl"), Column(expected["ln_var_pw"].Vector()), tol,
                 "ln variance");
  std::filesystem::remove_all(out);
}

// Instance names may not contain '-', so gorilla-alpha-minus1 becomes gorilla_alpha_minus1.
INSTANTIATE_TEST_SUITE_P(SampleData, ReferenceResults, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

} // namespace
} // namespace plexwarp::cli
