// Hostile input files through the whole batch command: every one must end with exit status 1,
// exactly the expected message on standard error and nothing written into the result folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli_runner.h"

namespace plexwarp::clitest {
namespace {

// In the file and argument columns {bad} stands for tests/data/bad, {samples} for the sample
// data sets (tests/data/samples) and {tmp} for the test's scratch folder (where the large cases
// are generated); the same names may appear in the expected message.
struct HostileCase {
  // Data file, possibly with placeholders; it goes last on the command line, after --out and the
  // arguments.
  const char* dataFile;
  // Options put before the data file, also with placeholders; empty when the case tests the data
  // file alone.
  const char* arguments;
  // All of standard error without its final newline, which the test adds; an embedded "\n"
  // separates the lines of a message of several lines.
  const char* message;
};

// Used as the data file where the case is about an option's file, so any failure comes from the
// reference, links or sliders file.
constexpr const char* kData = "{samples}/gorilla.lmk"; // 8 landmarks: a good data set

const HostileCase kCases[] = {
    // The landmark reader, data-set mode.
    {"{bad}/empty.lmk", "", "Need at least two specimens"},
    {"{bad}/binary.lmk", "", "Invalid format: a lmk file must begin with LM= or LM3="},
    {"{bad}/utf16.lmk", "", "Invalid format: a lmk file must begin with LM= or LM3="},
    {"{bad}/lmk-no-lm-first.lmk", "", "Invalid format: a lmk file must begin with LM= or LM3="},
    {"{bad}/lmk-count-2-31.lmk", "",
     "Error in reading landmarks for specimen 1 (ID=0),\nthe file ends after 1 of 2147483647 "
     "points"},
    {"{bad}/lmk-count-over-int.lmk", "", "Error in file,\n\"2147483648\" not a valid integer"},
    {"{bad}/lmk-count-not-integer.lmk", "", "Error in file,\n\"3x\" not a valid integer"},
    {"{bad}/lmk-count-negative.lmk", "", "Error in specimen 1 (ID=0),\ninvalid count LM=-5"},
    {"{bad}/lmk-count-minus-one.lmk", "",
     "Could not read the data file {bad}/lmk-count-minus-one.lmk"},
    {"{bad}/lmk-count-empty.lmk", "", "Could not read the data file {bad}/lmk-count-empty.lmk"},
    {"{bad}/lmk-count-zero.lmk", "", "Error in specimen 1 (ID=),\ntoo few landmarks (0)"},
    {"{bad}/lmk-too-few.lmk", "", "Error in specimen 1 (ID=),\ntoo few landmarks (2)"},
    {"{bad}/lmk3-too-few.lmk", "", "Error in specimen 1 (ID=),\ntoo few landmarks"},
    {"{bad}/lmk-count-mismatch.lmk", "",
     "Error in specimen 2, number of landmarks (4)\nnot the same as for previous specimen (3)"},
    {"{bad}/lmk3-count-mismatch.lmk", "",
     "Error in specimen 2 (ID=),\nnumber of landmarks not\nthe same as for previous specimen"},
    {"{bad}/lmk3-data.lmk", "", "Error in file,\nprogram not yet ready for 3D data"},
    {"{bad}/lmk-one-specimen.lmk", "", "Need at least two specimens"},
    {"{bad}/lmk-second-empty.lmk", "",
     "Error in specimen 2, number of landmarks (0)\nnot the same as for previous specimen (3)"},
    {"{bad}/lmk-2d-then-3d.lmk", "", "Specimen 2 (1) has 3 landmarks in 3 dimensions, not 3 in 2."},
    {"{bad}/lmk-truncated-points.lmk", "",
     "Error in reading landmarks for specimen 1 (ID=0),\nthe file ends after 1 of 3 points"},
    {"{bad}/lmk3-truncated-points.lmk", "",
     "Error in reading landmarks for specimen 1 (ID=0),\nthe file ends after 1 of 3 points"},
    {"{bad}/lmk-three-numbers.lmk", "", "Error in reading coordinates: 3 4 5"},
    {"{bad}/lmk-nan.lmk", "",
     "'nan' is not a valid floating point value\nBad decimal character in coordinates?"},
    {"{bad}/lmk-inf.lmk", "",
     "'inf' is not a valid floating point value\nBad decimal character in coordinates?"},
    {"{bad}/lmk-huge.lmk", "",
     "'1e999' is not a valid floating point value\nBad decimal character in coordinates?"},
    {"{bad}/lmk-comma.lmk", "",
     "'1,5' is not a valid floating point value\nBad decimal character in coordinates?"},
    {"{tmp}/long-line.lmk", "", "Error in reading coordinates: {200 characters of the line}"},
    {"{bad}/lmk-truncated-curve.lmk", "", "Error in reading curve for specimen 1 (ID=0)"},
    {"{bad}/lmk-truncated-curves.lmk", "", "Error in reading curve for specimen 1 (ID=0)"},
    {"{bad}/lmk-curves-twice.lmk", "",
     "Error in file,\nCURVES given more than once\nfor same specimen"},
    {"{bad}/lmk-curve-no-points.lmk", "", "Error in file,\nPOINTS= not found"},
    {"{bad}/lmk-truncated-outlines.lmk", "", "Error in reading outline for specimen 1 (ID=0"},
    {"{bad}/lmk-outlines-twice.lmk", "",
     "Error in file,\nOUTLINES given more than once\nfor same specimen"},
    {"{bad}/lmk-outline-kind.lmk", "", "Error in file,\nPOINTS= or CHAIN= or RADII= not found"},
    {"{bad}/lmk-truncated-outline-points.lmk", "", "Error in reading outline for specimen 1 (ID=0"},
    {"{bad}/lmk-outline-one-number.lmk", "",
     "Error in reading outline points: 7\nTwo numbers x and y expected"},
    {"{bad}/lmk-outline-bad-number.lmk", "",
     "'x' is not a valid floating point value\nBad decimal character in XY points? should be:."},
    {"{bad}/lmk-outline-out-of-range.lmk", "", "Value out of integer range: 1E+300"},
    {"{bad}/lmk-truncated-radii-header.lmk", "", "Error in reading outline for specimen 1 (ID=0"},
    {"{bad}/lmk-truncated-radii.lmk", "", "Error in reading outline for specimen 1 (ID=0"},
    {"{bad}/lmk-radii-header.lmk", "", "Could not read the data file {bad}/lmk-radii-header.lmk"},
    {"{bad}/lmk-radii-bad-header.lmk", "",
     "Error in file,\n\"z\" not a valid integer\nBad decimal character in radii? should be:."},
    {"{bad}/lmk-radii-bad-number.lmk", "",
     "'y' is not a valid floating point value\nBad decimal character in radii? should be:."},
    {"{bad}/lmk-truncated-radiixy.lmk", "", "Error in reading outline for specimen 1 (ID=0"},
    {"{bad}/lmk-radiixy-bad-number.lmk", "",
     "'q' is not a valid floating point value\nBad decimal character in XY radii?"},
    {"{bad}/lmk-truncated-chain-start.lmk", "", "Error in reading outline for specimen 1 (ID=0"},
    {"{bad}/lmk-chain-start.lmk", "", "Error in reading outline for specimen 1 (ID=0"},
    {"{tmp}/long-chain.lmk", "",
     "Error in specimen 1 (ID=0),\nCHAIN=12001 is longer than 12000 codes"},
    {"{bad}/lmk-image-twice.lmk", "",
     "Error in file,\nIMAGE given more than once\nfor same specimen"},
    {"{bad}/lmk-comment-twice.lmk", "",
     "Error in file,\nCOMMENT given more than once\nfor same specimen"},
    {"{bad}/lmk-variables-twice.lmk", "",
     "Error in file,\nVARIABLES given more than once\nfor same specimen"},
    {"{bad}/lmk-scale-twice.lmk", "",
     "Error in file,\nSCALE given more than once\nfor same specimen"},
    {"{bad}/lmk-scale-bad.lmk", "", "'two' is not a valid floating point value"},
    {"{bad}/lmk-unknown-keyword.lmk", "", "Error in file,\nunrecognized parameter: COLOUR"},
    {"{bad}/lmk-no-equals.lmk", "", "Error in input file, \"=\" not found"},
    // The data file itself.
    {"{tmp}/data.txt", "", "Unknown file extension: .TXT (must be LMK, TBL, TPS, or NTS)"},
    {"{tmp}/missing.lmk", "", "Cannot open file {tmp}/missing.lmk: No such file or directory"},
    {"{tmp}/folder.lmk", "", "Cannot read file {tmp}/folder.lmk: Is a directory"},
    // The landmark reader, reference mode.
    {kData, "--reference {bad}/empty.lmk",
     "The reference file {bad}/empty.lmk holds no configuration"},
    {kData, "--reference {bad}/binary.lmk",
     "Invalid format: a lmk file must begin with LM= or LM3="},
    {kData, "--reference {bad}/lmk-count-empty.lmk",
     "Could not read the reference file {bad}/lmk-count-empty.lmk"},
    {kData, "--reference {bad}/lmk-count-2-31.lmk",
     "Error in reading landmarks for specimen 1 (ID=Ref),\nthe file ends after 1 of 2147483647 "
     "points"},
    {kData, "--reference {bad}/lmk-count-negative.lmk",
     "Error in specimen 1 (ID=Ref),\ninvalid count LM=-5"},
    {kData, "--reference {bad}/lmk-too-few.lmk",
     "Error in specimen 1 (ID=),\ntoo few landmarks (2)"},
    {kData, "--reference {bad}/lmk-truncated-points.lmk",
     "Error in reading landmarks for specimen 1 (ID=Ref),\nthe file ends after 1 of 3 points"},
    {kData, "--reference {bad}/lmk-truncated-curve.lmk",
     "Error in reading curve for specimen 1 (ID=Ref)"},
    {kData, "--reference {bad}/ref-four.lmk",
     "The reference has 4 landmarks but\nthe specimens have 8."},
    {kData, "--reference {tmp}/ref.txt", "Unknown file extension: .TXT"},
    // The TBL readers, data-set mode.
    {"{bad}/empty.tbl", "", "Empty file"},
    {"{bad}/tbl-comment-only.tbl", "", "Empty file"},
    {"{bad}/tbl-lmk.tbl", "", "Wrong format, perhaps this is a lmk file?"},
    {"{bad}/tbl-short-header.tbl", "", "Bad format for TBL header line."},
    {"{bad}/tbl-type.tbl", "", "Must be Tabulon matrix type = 1"},
    {"{bad}/tbl-missing-code.tbl", "", "Missing value code must be provided."},
    {"{bad}/tbl-count-not-integer.tbl", "", "'two' is not a valid integer value"},
    {"{bad}/tbl-count-over-int.tbl", "", "'2147483648' is not a valid integer value"},
    {"{bad}/tbl-count-negative.tbl", "", "TBL header line: invalid size (-2 rows, 6 columns)."},
    {"{bad}/tbl-count-zero.tbl", "", "Could not read the data file {bad}/tbl-count-zero.tbl"},
    {"{bad}/tbl-count-2-31.tbl", "", "End of file reading row 2."},
    {"{bad}/tbl-columns-2-31.tbl", "", "End of file reading row 1."},
    {"{bad}/tbl-truncated-row-labels.tbl", "", "End of file reading row labels."},
    {"{bad}/tbl-truncated-column-labels.tbl", "", "End of file reading column labels."},
    {"{bad}/tbl-truncated-rows.tbl", "", "End of file reading row 2."},
    {"{bad}/tbl-truncated-row.tbl", "", "End of file reading row 2."},
    {"{bad}/tbl-truncated-end-label.tbl", "", "End of file reading end label for row 2."},
    {"{bad}/tbl-blank-line.tbl", "", "Line of blanks only among the values of row 1."},
    {"{bad}/tbl-bad-value.tbl", "", "Invalid data value (x) for row 1, column 6"},
    {"{bad}/tbl-nan.tbl", "", "Invalid data value (nan) for row 1, column 6"},
    {"{bad}/tbl-inf.tbl", "", "Invalid data value (-inf) for row 1, column 6"},
    {"{bad}/tbl-missing-marker.tbl", "", "No misssing values permitted"},
    {"{bad}/tbl-missing-flag.tbl", "", "No misssing values permitted"},
    {"{bad}/tbl-dim-zero.tbl", "", "Error: cannot use DIM=0 (must be 2 or 3)"},
    {"{bad}/tbl-dim-four.tbl", "", "Error: cannot use DIM=4 (must be 2 or 3)"},
    {"{bad}/tbl-odd-columns.tbl", "", "Error: number of columns not a multple of dimensions"},
    {"{bad}/tbl-two-landmarks.tbl", "", "Error: cannot use < 3 landmarks"},
    {"{bad}/tbl-one-row.tbl", "", "Need at least two specimens"},
    {"{bad}/tbl-three-d.tbl", "", "Error in file,\nprogram not yet ready for 3D data"},
    // The TBL coordinate reader, reference mode.
    {kData, "--reference {bad}/tbl-count-zero.tbl",
     "The reference file {bad}/tbl-count-zero.tbl holds no configuration"},
    {kData, "--reference {bad}/tbl-lmk.tbl", "Wrong format, perhaps this is a lmk file?"},
    {kData, "--reference {bad}/tbl-truncated-rows.tbl", "End of file reading row 2."},
    {kData, "--reference {bad}/tbl-one-row.tbl",
     "The reference has 3 landmarks but\nthe specimens have 8."},
    {kData, "--reference {bad}/ref-3d.tbl",
     "The reference has 8 landmarks in 3 dimensions, the data 8 in 2."},
    {kData, "--reference {bad}/tbl-two-landmarks.tbl", "Error: cannot use < 3 landmarks"},
    // The link file.
    {kData, "--links {bad}/links-empty.tbl", "Links file {bad}/links-empty.tbl holds no table"},
    {kData, "--links {bad}/links-comment-only.tbl", "Links: no header line found in the file."},
    {kData, "--links {bad}/links-type.tbl", "Links: Must be Tabulon matrix type = 1"},
    {kData, "--links {bad}/links-columns.tbl", "Links file must have just 2 columns - not 3."},
    {kData, "--links {bad}/links-missing.tbl", "No misssing values permitted."},
    {kData, "--links {bad}/links-short-header.tbl",
     "Too few tokens in input parameter line\nToo few tokens in input parameter line\n'' is not a "
     "valid integer value"},
    {kData, "--links {bad}/links-count-not-integer.tbl", "'x' is not a valid integer value"},
    {kData, "--links {bad}/links-count-negative.tbl", "Links: invalid size (-1 rows, 2 columns)."},
    {kData, "--links {bad}/links-count-2-31.tbl", "Links: EOF in trying to read row 2, column 1."},
    {kData, "--links {bad}/links-truncated-row-labels.tbl",
     "Links: End of file reading row labels."},
    {kData, "--links {bad}/links-truncated-column-labels.tbl",
     "Links: End of file reading column labels."},
    {kData, "--links {bad}/links-truncated.tbl", "Links: EOF in trying to read row 2, column 2."},
    {kData, "--links {bad}/links-bad-value.tbl", "Links: Error in reading mxtrix[2,2]"},
    {kData, "--links {bad}/links-nan.tbl", "Links: Error in reading mxtrix[1,2]"},
    {kData, "--links {bad}/links-huge.tbl", "Links: Error in reading mxtrix[1,2]"},
    {kData, "--links {bad}/links-landmark-range.tbl",
     "Links file: landmark 9 in row 2 is not one of the\n8 landmarks of the data"},
    {kData, "--links {bad}/links-landmark-zero.tbl",
     "Links file: landmark 0 in row 1 is not one of the\n8 landmarks of the data"},
    {kData, "--links {bad}/binary.lmk",
     "Too few tokens in input parameter line\nToo few tokens in input parameter line\nToo few "
     "tokens in input parameter line\nLinks: Must be Tabulon matrix type = 1"},
    {kData, "--links {tmp}/missing.tbl",
     "Cannot open file {tmp}/missing.tbl: No such file or directory"},
    // The sliders file.
    {kData, "--sliders {bad}/links-empty.tbl", "Sliders file {bad}/links-empty.tbl holds no table"},
    {kData, "--sliders {bad}/sliders-columns.tbl",
     "Sliders file must have just 3 columns - not 2."},
    {kData, "--sliders {bad}/sliders-truncated.tbl",
     "Sliders: EOF in trying to read row 2, column 3."},
    {kData, "--sliders {bad}/sliders-bad-value.tbl", "Sliders: Error in reading mxtrix[1,3]"},
    {kData, "--sliders {bad}/sliders-landmark-range.tbl",
     "Sliders file: landmark -4 in row 1 is not one of the\n8 landmarks of the data"},
    {kData, "--sliders {tmp}/many-sliders.tbl", "Too many sliders (256). Max = 255"},
    // Numbers that parse but whose squares or scaled values do not fit in a double.
    {"{bad}/lmk-size-overflow.lmk", "",
     "Specimen 1 is too large: its coordinates are out of range."},
    {"{bad}/lmk-scale-overflow.lmk", "",
     "Specimen 2 is too large: its coordinates are out of range."},
    // Degenerate shapes.
    {"{bad}/lmk-all-equal.lmk", "",
     "Specimen 1 (0) cannot be aligned: all its landmarks lie at one point."},
    {"{bad}/lmk-duplicate-landmarks.lmk", "", "Landmarks 1 and 2 are identical in position."},
    {"{bad}/lmk-collinear.lmk", "",
     "Problem in computing bending energy matrix,\nco-linear landmarks?"},
    {"{bad}/good-three-landmarks.lmk", "--reference {bad}/ref-all-equal.lmk",
     "The reference cannot be used: all its landmarks lie at one point."},
    {"{bad}/good-three-landmarks.lmk", "--reference {bad}/ref-collinear.lmk",
     "Problem in computing bending energy matrix,\nco-linear landmarks?"},
    {kData, "--reference {bad}/ref-3d.lmk",
     "The reference has 8 landmarks in 3 dimensions, the data 8 in 2."},
};

// Replaces left to right and goes on searching after the inserted text, so text that contains
// `from` inside `to` is not replaced again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
}

void WriteFile(const std::string& path, const std::string& content) {
  // Binary mode writes "\n" as it is; the temporary stream flushes and closes at the end of the
  // statement.
  std::ofstream(path, std::ios::binary) << content;
}

// A point line of 50 MB.
std::string LongLine() {
  std::string line;
  // Reserved in one step so the 50 MB are not reallocated again and again while the line grows.
  line.reserve(50'000'000);
  // "1 2 " is four characters and 50'000'000 is a multiple of four, so the loop stops at exactly
  // 12'500'000 repeats.
  while (line.size() < 50'000'000)
    line += "1 2 ";
  // Expand calls this again to build the expected start of the message, so the line and the
  // message come from the same text.
  return line;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Returns all bytes; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sound data under the digitising tools' extensions, opened by the byte-order mark that
// Windows editors write.
void GenerateSoundFiles(const TempDir& tmp) {
  // The UTF-8 byte-order mark, put before otherwise unchanged copies of the samples.
  const std::string bom = "\xEF\xBB\xBF";
  // The macro is joined to the literal at compile time, so PLEXWARP_FIXTURE_DIR has to be a string
  // literal.
  const std::string samples = PLEXWARP_FIXTURE_DIR "/samples/";
  // lmk content under an upper-case .TPS extension, which the sound runs must accept as data and
  // as reference.
  WriteFile(tmp / "gorilla.TPS", bom + ReadFile(samples + "gorilla.lmk"));
  // A TBL matrix under the .nts extension.
  WriteFile(tmp / "digit3.nts", bom + ReadFile(samples + "digit3.tbl"));
  // A link table opened by the mark, given with --links in the sound runs.
  WriteFile(tmp / "links.tbl", bom + ReadFile(samples + "gorilla-links.tbl"));
}

// The cases too large to keep in the repository.
void GenerateLargeFiles(const TempDir& tmp) {
  // The first point line is 50 MB; the expected message quotes only its first 200 characters.
  WriteFile(tmp / "long-line.lmk", "LM=3\n" + LongLine() + "\n1 2\n3 4\n");
  // CHAIN=12001 is one more than the 12000 codes the expected message allows, and all 12001 codes
  // follow, so the length alone causes the failure.
  WriteFile(tmp / "long-chain.lmk", "LM=3\n1 2\n3 5\n4 1\nOUTLINES=1\nCHAIN=12001\n10 20\n" +
                                        std::string(12001, '0') + "\n");
  // A folder named like a data file, which must be refused with "Is a directory".
  fs::create_directory(tmp / "folder.lmk");
  // A table of 256 slider rows of three landmarks each, one more than the 255 the expected message
  // allows.
  std::string sliders = "1 256 3 0\n";
  for (int i = 0; i < 256; ++i)
    sliders += "1 2 3\n";
  WriteFile(tmp / "many-sliders.tbl", sliders);
}

// Each test gets its own TempDir, removed with every result folder when the test ends.
class HostileFiles : public ::testing::Test {
protected:
  // Takes its text by value, so kCases stays as it is.
  std::string Expand(std::string text) const {
    // {bad} and {samples} come from two different roots, the test data and the fixture folder.
    ReplaceAll(text, "{bad}", PLEXWARP_TEST_DATA_DIR "/bad");
    ReplaceAll(text, "{samples}", PLEXWARP_FIXTURE_DIR "/samples");
    // The mkdtemp folder of this test, where the large cases and the result folders lie.
    ReplaceAll(text, "{tmp}", tmp_.str());
    const std::string longLine = "{200 characters of the line}";
    // Only the long-line message holds this placeholder, so the 50 MB line is built only for it
    // and not for each of the three expansions of every case.
    if (text.find(longLine) != std::string::npos)
      ReplaceAll(text, longLine, LongLine().substr(0, 200));
    return text;
  }
  TempDir tmp_;
};

TEST_F(HostileFiles, FailWithTheirMessageAndWriteNothing) {
  // Only the large files are needed here; the sound files belong to the other test.
  GenerateLargeFiles(tmp_);
  // Numbers the result folders out1, out2 and so on, so each case is checked in a folder of its
  // own.
  int number = 0;
  for (const HostileCase& c : kCases) {
    const std::string out = tmp_ / ("out" + std::to_string(++number));
    // --out first, then the case's options, then the data file last.
    const std::string arguments =
        "--out " + out + " " + Expand(c.arguments) + " " + Expand(c.dataFile);
    // Each failure shows the expanded command line.
    SCOPED_TRACE(arguments);
    // Created beforehand so the emptiness check below tests an existing folder: a run that writes
    // anything into it fails.
    fs::create_directory(out);
    // Runs through the shell in the test's working folder; standard output is discarded.
    const CliResult result = RunCli(arguments, tmp_);
    // Status 1, not the 2 of a usage error: each command line is well formed and only its file is
    // bad.
    EXPECT_EQ(result.status, 1);
    // The whole of standard error must be the message followed by one newline.
    EXPECT_EQ(result.err, Expand(c.message) + "\n");
    EXPECT_TRUE(fs::is_empty(out));
  }
}

// Files that look odd but are sound: a lone CR ends a line like LF does; a link or sliders
// table may be empty; a chain outline may be cut off by the end of the file; a byte-order mark
// may open a file; landmark and matrix files may be named .tps and .nts.
TEST_F(HostileFiles, OddButSoundFilesReadFine) {
  // Only the byte-order-mark copies are needed; the large files are not generated.
  GenerateSoundFiles(tmp_);
  // Whole argument strings with the data file last; gorilla.TPS serves as both reference and data.
  const char* const runs[] = {
      "{bad}/lmk-cr-only.lmk",
      "{bad}/good-three-landmarks.lmk",
      "{bad}/lmk-truncated-chain.lmk",
      "--reference {tmp}/gorilla.TPS --links {tmp}/links.tbl {tmp}/gorilla.TPS",
      "{tmp}/digit3.nts",
      "--links {bad}/links-zero-rows.tbl --sliders {bad}/sliders-zero-rows.tbl "
      "{samples}/gorilla.lmk",
  };
  for (const char* arguments : runs) {
    // One result folder, removed before each run so the consensus check sees only the file of this
    // run.
    const std::string out = tmp_ / "out";
    fs::remove_all(out);
    SCOPED_TRACE(arguments);
    // --out is put before the expanded arguments, as in the failing cases.
    const CliResult result = RunCli("--out " + out + " " + Expand(arguments), tmp_);
    // Status 0 and an empty standard error: the odd files raise neither a failure nor a warning.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // A consensus file shows the run read the data and completed the alignment.
    EXPECT_TRUE(fs::exists(fs::path(out) / "consensus.lmk"));
  }
}

} // namespace
} // namespace plexwarp::clitest
