/*
 * Checks that the data and reference readers pick the right format from the file extension and
 * report each failure as one exact message. Each fixture starts from a previous data set, a
 * reference and sentinel counts. LoadData and LoadReference run a reader inside MessageOf, so a
 * test compares one string: empty on success or on a silent failure. ExpectFailures drives a table
 * of bad files through either loader. After each one it checks that nothing the caller held was
 * replaced.
 */
#include <gtest/gtest.h>

#include "core/exception.h"
#include "core/ui_hooks.h"
#include "io/data_files.h"
#include "io_test_files.h"

namespace plexwarp {
namespace {

using namespace iotest;

const std::string kData = PLEXWARP_FIXTURE_DIR "/samples/";

// The caller's previous data set and counts, to see that a failed load keeps them.
class DataFiles : public ::testing::Test {
public:
  // One specimen goes into the data list before any load. The raw pointers of the list and the
  // reference are kept so ExpectPreviousKept can tell whether a reader swapped in a new object.
  DataFiles() {
    rawData_ = std::make_unique<TdataList>();
    rawData_->Add(std::make_unique<TSpecimen>(3, 2));
    previous_ = rawData_.get();
    reference_ = std::make_unique<TSpecimen>(3, 2);
    previousReference_ = reference_.get();
  }
  // The -7 and -8 are the initial values of the counts, never a real result, so any write to a
  // count by a failed load shows here.
  void ExpectPreviousKept() {
    EXPECT_EQ(rawData_.get(), previous_);
    EXPECT_EQ(nLandmarks_, -7);
    EXPECT_EQ(nSpecimens_, -8);
    EXPECT_EQ(reference_.get(), previousReference_);
  }
  // ok_ is assigned only if the reader returns; when it throws, ok_ keeps whatever the caller set
  // and the message carries the failure.
  std::string LoadData(const std::string& name) {
    return MessageOf(
        [&] { ok_ = ReadDataFile(name, rawData_, nLandmarks_, nSpecimens_, WorkPump::None()); });
  }
  std::string LoadReference(const std::string& name) {
    return MessageOf(
        [&] { ok_ = ReadReferenceFile(name, reference_, nLandmarks_, WorkPump::None()); });
  }
  // Each file (written first unless its contents are null) fails to load with its message
  // (none for a silent failure) and leaves the previous state alone.
  struct FailureCase {
    const char* name;
    const char* contents;
    std::string message;
  };
  // Takes a pointer to LoadData or LoadReference so both failure tables share one loop.
  void ExpectFailures(const std::vector<FailureCase>& cases,
                      std::string (DataFiles::*load)(const std::string&)) {
    for (const FailureCase& c : cases) {
      SCOPED_TRACE(c.name);
      // A null contents value leaves the file unwritten, for a missing file or a name refused
      // before any open.
      if (c.contents) WriteBytes(dir_ / c.name, c.contents);
      // ok_ is reset to true first, so a silent failure must make the reader return false itself.
      // It is checked only when there is no message, because after a throw the assignment never
      // runs.
      ok_ = true;
      EXPECT_EQ((this->*load)(dir_ / c.name), c.message);
      if (c.message.empty()) {
        EXPECT_FALSE(ok_);
      }
      ExpectPreviousKept();
    }
  }

  ScratchDir dir_;
  std::unique_ptr<TdataList> rawData_;
  std::unique_ptr<TSpecimen> reference_;
  TdataList* previous_;
  TSpecimen* previousReference_;
  int nLandmarks_ = -7;
  int nSpecimens_ = -8;
  bool ok_ = false;
};

TEST_F(DataFiles, SampleDataByExtension) {
  // The busy cursor is the front end's: the readers and writers never touch it.
  int busyCalls = 0;
  // Both busy hooks count calls; loading two sample files must leave the count at zero.
  InstallUiHooks({[&] { ++busyCalls; }, [&] { ++busyCalls; }, {}});
  ASSERT_EQ(LoadData(kData + "gorilla.lmk"), "");
  EXPECT_TRUE(ok_);
  EXPECT_EQ(nSpecimens_, 59);
  EXPECT_EQ(nLandmarks_, 8);
  EXPECT_EQ(rawData_->Count(), 59);
  ASSERT_EQ(LoadData(kData + "digit3.tbl"), "");
  EXPECT_EQ(nSpecimens_, 30);
  EXPECT_EQ(nLandmarks_, 13);
  EXPECT_EQ((*rawData_)[29].ID, "digit30");
  // The hooks are reset before the check, so later tests run without these lambdas.
  InstallUiHooks({});
  EXPECT_EQ(busyCalls, 0);
}

// The digitising tools' landmark files (.tps) are LMK files and their matrices (.nts) TBL files,
// in any letter case, for data and reference alike.
TEST_F(DataFiles, TpsAndNtsFilesAreReadAsLmkAndTbl) {
  // Two specimens of three landmarks. In the TBL header the 2 matches the specimen count and the 6
  // matches three landmarks of two coordinates, as the counts checked below bear out.
  const char* const lmk = "LM=3\n0 0\n1 0\n0 1\nLM=3\n0 0\n2 0\n0 1\n";
  const char* const tbl = "1 2 6 0\n0 0 1 0 0 1\n0 0 2 0 0 1\n";
  const struct {
    const char* name;
    const char* contents;
  } cases[] = {{"a.tps", lmk}, {"b.TPS", lmk}, {"c.Tps", lmk}, {"d.LmK", lmk},
               {"e.nts", tbl}, {"f.NTS", tbl}, {"g.nTs", tbl}, {"h.TbL", tbl}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_ / c.name, c.contents);
    ASSERT_EQ(LoadData(dir_ / c.name), "");
    EXPECT_EQ(nSpecimens_, 2);
    EXPECT_EQ(nLandmarks_, 3);
    // GetXY is 1-based here: landmark 2 of the second specimen is "2 0", so x is 2.
    EXPECT_EQ((*rawData_)[1].GetXY(2).x, 2);
    // A reference load takes the first configuration, whose landmark 2 is "1 0", so x is 1.
    ASSERT_EQ(LoadReference(dir_ / c.name), "");
    EXPECT_EQ(reference_->nLM(), 3);
    EXPECT_EQ(reference_->GetXY(2).x, 1);
  }
}

// Editors on Windows start a UTF-8 file with a byte-order mark; the file reads as without it.
TEST_F(DataFiles, ByteOrderMarkIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  WriteBytes(dir_ / "gorilla.lmk", bom + ReadBytes(kData + "gorilla.lmk"));
  ASSERT_EQ(LoadData(dir_ / "gorilla.lmk"), "");
  EXPECT_EQ(nSpecimens_, 59);
  EXPECT_EQ(nLandmarks_, 8);
  ASSERT_EQ(LoadReference(dir_ / "gorilla.lmk"), "");
  EXPECT_EQ(reference_->nLM(), 8);
  WriteBytes(dir_ / "digit3.tbl", bom + ReadBytes(kData + "digit3.tbl"));
  ASSERT_EQ(LoadData(dir_ / "digit3.tbl"), "");
  EXPECT_EQ(nSpecimens_, 30);
  EXPECT_EQ((*rawData_)[29].ID, "digit30");
  // Only the mark itself is passed over: a second one is text.
  WriteBytes(dir_ / "twice.lmk", bom + bom + "LM=3\n0 0\n1 0\n0 1\n");
  // The second mark sits before "LM=", so the first line fails the LM= check.
  EXPECT_EQ(LoadData(dir_ / "twice.lmk"), "Invalid format: a lmk file must begin with LM= or LM3=");
}

TEST_F(DataFiles, FailedDataLoadsKeepThePreviousData) {
  // The extension in the message is upper-cased, and only the last one counts ("data.tps.txt"
  // gives .TXT). A name without one shows an empty extension. "LM=" without a count and a TBL of
  // zero specimens are silent failures for data.
  ExpectFailures(
      {
          {"data.txt", "LM=3\n", "Unknown file extension: .TXT (must be LMK, TBL, TPS, or NTS)"},
          {"data", nullptr, "Unknown file extension:  (must be LMK, TBL, TPS, or NTS)"},
          {"data.tps.txt", "LM=3\n",
           "Unknown file extension: .TXT (must be LMK, TBL, TPS, or NTS)"},
          {"missing.lmk", nullptr,
           "Cannot open file " + (dir_ / "missing.lmk") + ": No such file or directory"},
          {"bad.lmk", "LM=3\n1 2\n3 4\nx y\n",
           "'x' is not a valid floating point value\nBad decimal character in coordinates?"},
          {"bad.tbl", "1 2 2 0\n1 2\n", "End of file reading row 2."},
          {"silent.LMK", "LM=\n", ""},
          {"none.tbl", "1 0 6 0\n", ""},
      },
      &DataFiles::LoadData);
}

TEST_F(DataFiles, ReferenceByExtension) {
  ASSERT_EQ(LoadReference(kData + "gorilla.lmk"), "");
  EXPECT_TRUE(ok_);
  EXPECT_EQ(nLandmarks_, 8);
  EXPECT_EQ(reference_->nLM(), 8);
  WriteBytes(dir_ / "ref.tbl", "1 1 6 0\n0 0 1 0 0 1\n");
  EXPECT_EQ(LoadReference(dir_ / "ref.tbl"), "");
  EXPECT_EQ(nLandmarks_, 3);
  // The TBL row gives no identifier, so the reference gets the name Spec1.
  EXPECT_EQ(reference_->ID, "Spec1");
}

TEST_F(DataFiles, FailedReferenceLoadsKeepThePreviousReference) {
  // Unlike data loads, an empty LMK file and a zero-specimen TBL are errors with a message for a
  // reference; only "LM=" stays silent. A TBL with four columns holds two landmarks, below the
  // minimum of three.
  ExpectFailures(
      {
          {"ref.m", nullptr, "Unknown file extension: .M"},
          {"empty.lmk", "",
           "The reference file " + (dir_ / "empty.lmk") + " holds no configuration"},
          {"none.tbl", "1 0 6 0\n",
           "The reference file " + (dir_ / "none.tbl") + " holds no configuration"},
          {"silent.lmk", "LM=\n", ""},
          {"bad.tbl", "1 1 4 0\n1 2 3 4\n", "Error: cannot use < 3 landmarks"},
      },
      &DataFiles::LoadReference);
}

} // namespace
} // namespace plexwarp
