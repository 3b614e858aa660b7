// The result files of --out, byte for byte against the files of an earlier build: the speed of
// the writers must not cost a single byte. The expected files are in tests/data/cli/gorilla-out-*
// (report.txt left out: it holds the date; the LMK files only once). After a deliberate change of
// a result, refresh them with
//   build/plexwarp-cli tests/data/samples/gorilla.lmk --out DIR --format FORMAT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "cli/batch_run.h"
#include "cli/cli_options.h"

namespace plexwarp::cli {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The consensus file names the file it was written to.
std::string WithoutTargetName(std::string text) {
  const size_t start = text.find("ID=Consensus (Data=");
  if (start != std::string::npos) text.erase(start, text.find('\n', start) - start);
  return text;
}

TEST(ResultFiles, ByteForByteAsBeforeInEveryFormat) {
  for (const char* format : {"tbl", "csv", "m"}) {
    const std::filesystem::path expected =
        std::string(PLEXWARP_TEST_DATA_DIR) + "/cli/gorilla-out-" + format;
    ASSERT_TRUE(std::filesystem::is_directory(expected)) << "missing fixture " << expected;
    const auto out = std::filesystem::temp_directory_path() /
                     ("plexwarp-files-" + std::to_string(getpid()) + "-" + format);
    std::filesystem::remove_all(out);
    std::ostringstream report, errors;
    ASSERT_EQ(RunBatch(ParseArguments({std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk",
                                       "--out", out.string(), "--format", format}),
                       report, errors, false),
              0)
        << errors.str();
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(expected)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(WithoutTargetName(Bytes(out / name)), WithoutTargetName(Bytes(entry.path())))
          << format << ": " << name;
      ++compared;
    }
    EXPECT_GE(compared, 11) << format;
    std::filesystem::remove_all(out);
  }
}

// Specimens without shape variation: the run succeeds, the report says why there are no
// relative warps and reads no NAN, and no file of relative warps (scores of noise) is written.
TEST(ResultFiles, SpecimensWithoutShapeVariationHaveNoRelativeWarpFiles) {
  for (const char* data : {"four-identical.lmk", "rounding-level.lmk"}) {
    SCOPED_TRACE(data);
    const auto out = std::filesystem::temp_directory_path() /
                     ("plexwarp-degenerate-" + std::to_string(getpid()));
    std::filesystem::remove_all(out);
    std::ostringstream report, errors;
    ASSERT_EQ(RunBatch(ParseArguments({std::string(PLEXWARP_FIXTURE_DIR) + "/degenerate/" + data,
                                       "--out", out.string()}),
                       report, errors, false),
              0)
        << errors.str();
    EXPECT_EQ(errors.str(), "");
    EXPECT_NE(report.str().find("The specimens have no shape variation"), std::string::npos);
    EXPECT_EQ(report.str().find("Computing relative warps"), std::string::npos);
    EXPECT_EQ(Bytes(out / "report.txt").find("NAN"), std::string::npos);
    for (const char* name : {"relative_warp_scores.tbl", "r_matrix.tbl", "eigenvectors.tbl"})
      EXPECT_FALSE(std::filesystem::exists(out / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(out / "weight_matrix.tbl"));
    std::filesystem::remove_all(out);
  }
}

} // namespace
} // namespace plexwarp::cli
