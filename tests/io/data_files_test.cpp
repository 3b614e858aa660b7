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
  DataFiles() {
    rawData_ = std::make_unique<TdataList>();
    rawData_->Add(std::make_unique<TSpecimen>(3, 2));
    previous_ = rawData_.get();
    reference_ = std::make_unique<TSpecimen>(3, 2);
    previousReference_ = reference_.get();
  }
  void ExpectPreviousKept() {
    EXPECT_EQ(rawData_.get(), previous_);
    EXPECT_EQ(nLandmarks_, -7);
    EXPECT_EQ(nSpecimens_, -8);
    EXPECT_EQ(reference_.get(), previousReference_);
  }
  std::string LoadData(const std::string& name) {
    return MessageOf([&] { ok_ = ReadDataFile(name, rawData_, nLandmarks_, nSpecimens_); });
  }
  std::string LoadReference(const std::string& name) {
    return MessageOf([&] { ok_ = ReadReferenceFile(name, reference_, nLandmarks_); });
  }
  // Each file (written first unless its contents are null) fails to load with its message
  // (none for a silent failure) and leaves the previous state alone.
  struct FailureCase {
    const char* name;
    const char* contents;
    std::string message;
  };
  void ExpectFailures(const std::vector<FailureCase>& cases,
                      std::string (DataFiles::*load)(const std::string&)) {
    for (const FailureCase& c : cases) {
      SCOPED_TRACE(c.name);
      if (c.contents) WriteBytes(dir_ / c.name, c.contents);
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
  int depth = 0;
  InstallUiHooks({{}, [&] { ++depth; }, [&] { --depth; }, {}});
  ASSERT_EQ(LoadData(kData + "gorilla.lmk"), "");
  EXPECT_TRUE(ok_);
  EXPECT_EQ(nSpecimens_, 59);
  EXPECT_EQ(nLandmarks_, 8);
  EXPECT_EQ(rawData_->Count(), 59);
  ASSERT_EQ(LoadData(kData + "digit3.tbl"), "");
  EXPECT_EQ(nSpecimens_, 30);
  EXPECT_EQ(nLandmarks_, 13);
  EXPECT_EQ((*rawData_)[29].ID, "digit30");
  InstallUiHooks({});
  EXPECT_EQ(depth, 0);
}

TEST_F(DataFiles, FailedDataLoadsKeepThePreviousData) {
  ExpectFailures(
      {
          {"data.txt", "LM=3\n", "Unknown file extension: .TXT (must be LMK, TBL, or M)"},
          {"data", nullptr, "Unknown file extension:  (must be LMK, TBL, or M)"},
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
  EXPECT_EQ(reference_->ID, "Spec1");
}

TEST_F(DataFiles, FailedReferenceLoadsKeepThePreviousReference) {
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
