/*
 * Tests that saving through ReplaceFileContents, SaveMatrix and SafeFileWriter replaces a file
 * only once the write is complete. The output goes to a temporary file beside the target, and
 * Commit puts it in place while keeping the permissions and any symbolic link. Before each test
 * the SafeFileFailure fixture writes known bytes to keep.tbl. Afterwards it checks that those
 * bytes and that single folder entry survive each failure: a folder as target, a missing folder,
 * denied permissions, a refused extension, a file size limit that stands for a full disk, and an
 * abandoned writer. Devices are written in place at Commit.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/matrix.h"
#include "core/point_lists.h"
#include "core/ui_hooks.h"
#include "io/matrix_files.h"
#include "io/point_list_files.h"
#include "io/safe_file_writer.h"
#include "io_test_files.h"

namespace plexwarp {
namespace {

using namespace iotest;

// The contents put in the target before each failure; every failing test compares the file byte
// for byte with this string.
const std::string kPrevious = "previous contents\r\n";

// A matrix large enough that a write cannot fit into a small buffer by chance.
Tmatrix BigMatrix() {
  // 200 rows by 20 columns; DiskFullWhileWriting depends on its saved text going past the
  // 1000-byte file size limit set there.
  Tmatrix m("big", Tkind::Rectangular, 200, 20);
  m.fill(1.25);
  return m;
}

// Every failed save must leave the target as it was and nothing else in the folder.
class SafeFileFailure : public ::testing::Test {
protected:
  // Runs before each test, so the target exists with known contents and a save that wrote nothing
  // can be told apart from one that left the file alone.
  void SetUp() override { WriteBytes(target_, kPrevious); }
  // Checks both the bytes and the folder listing, so a leftover temporary file would show up as a
  // second entry.
  void ExpectTargetKept() {
    EXPECT_EQ(ReadBytes(target_), kPrevious);
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"keep.tbl"});
  }

  ScratchDir dir_;
  // Built after dir_ because members are initialised in declaration order; putting target_ first
  // would read an unconstructed dir_.
  std::string target_ = dir_ / "keep.tbl";
};

TEST(SafeFile, WritesNewAndReplacesOldContentsKeepingPermissions) {
  ScratchDir dir;
  const std::string name = dir / "out.txt";
  ReplaceFileContents(name, "first\r\n");
  EXPECT_EQ(ReadBytes(name), "first\r\n");
  ::chmod(name.c_str(), 0640);
  // The file now has mode 0640, set just above, and the replacing save must carry those bits over
  // to the new file.
  ReplaceFileContents(name, "second");
  EXPECT_EQ(ReadBytes(name), "second");
  // Only the permission bits are compared; the mask drops the file type bits of st_mode.
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.txt"});
}

TEST(SafeFile, ThroughASymbolicLinkTheFileIsReplacedAndTheLinkStays) {
  ScratchDir dir;
  WriteBytes(dir / "real.txt", "old");
  std::filesystem::create_symlink(dir / "real.txt", dir / "link.txt");
  // Saving through link.txt must write real.txt and leave link.txt a link, rather than replacing
  // the link with a regular file.
  ReplaceFileContents(dir / "link.txt", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  EXPECT_EQ(ReadBytes(dir / "real.txt"), "new");
}

TEST_F(SafeFileFailure, TargetThatIsAFolder) {
  std::filesystem::create_directory(dir_ / "sub.tbl");
  // The message joins the path with the system error text; the folder must stay empty, so no
  // temporary file was created inside it.
  const std::string message = MessageOf([&] { SaveMatrix(BigMatrix(), dir_ / "sub.tbl"); });
  EXPECT_EQ(message, "Cannot write file " + (dir_ / "sub.tbl") + ": Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "sub.tbl"));
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "sub.tbl"));
  EXPECT_EQ(ReadBytes(target_), kPrevious);
}

TEST_F(SafeFileFailure, FolderThatDoesNotExist) {
  const std::string name = dir_ / "missing/out.tbl";
  EXPECT_EQ(MessageOf([&] { SaveMatrix(BigMatrix(), name); }),
            "Cannot write file " + name + ": No such file or directory");
  ExpectTargetKept();
}

TEST_F(SafeFileFailure, ReadOnlyFolderAndWriteProtectedFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user may write anywhere";
  ::chmod(target_.c_str(), 0444);
  // First the file is read-only (0444) in a writable folder; then the file is writable but the
  // folder is 0555, so no temporary file can be made beside it. Permissions are restored before
  // ExpectTargetKept so the folder can be listed and removed.
  EXPECT_EQ(MessageOf([&] { SaveMatrix(BigMatrix(), target_); }),
            "Cannot write file " + target_ + ": Permission denied");
  ::chmod(target_.c_str(), 0644);
  ::chmod(dir_.path().c_str(), 0555);
  EXPECT_EQ(MessageOf([&] { SaveMatrix(BigMatrix(), target_); }),
            "Cannot write file " + target_ + ": Permission denied");
  ::chmod(dir_.path().c_str(), 0755);
  ExpectTargetKept();
}

TEST_F(SafeFileFailure, RefusedExtensionTouchesNothing) {
  WriteBytes(dir_ / "result.txt", kPrevious);
  // The extension is checked before anything is written. Here .txt and .dat are refused with the
  // extension shown in upper case, the existing file keeps its bytes and the new name is never
  // created.
  EXPECT_EQ(MessageOf([&] { SaveMatrix(BigMatrix(), dir_ / "result.txt"); }),
            "Invalid file type: .TXT");
  EXPECT_EQ(ReadBytes(dir_ / "result.txt"), kPrevious);
  EXPECT_EQ(MessageOf([&] { SaveMatrix(BigMatrix(), dir_ / "new.dat"); }),
            "Invalid file type: .DAT");
  EXPECT_FALSE(iotest::Exists(dir_ / "new.dat"));
}

// A full disk, simulated by a file size limit: the write of the temporary file fails.
TEST_F(SafeFileFailure, DiskFullWhileWriting) {
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Without ignoring SIGXFSZ, going past the limit would end the process instead of making the
  // write fail with EFBIG; both the limit and the handler are restored right after the save,
  // before the checks.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = MessageOf([&] { SaveMatrix(BigMatrix(), target_); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(message, "Cannot write file " + target_ + ": File too large");
  ExpectTargetKept();
}

// Large files go to the temporary file in pieces while they are written: the guarantees hold
// for a failure after some pieces are on disk too.
std::string LargeText() {
  // Appends numbered lines until the text reaches at least 5,000,000 bytes; every line differs, so
  // a piece written twice or out of place changes what is compared after Commit.
  std::string text;
  for (int i = 0; text.size() < 5'000'000; ++i)
    text += "line " + std::to_string(i) + " of a text longer than the writer's buffer\r\n";
  return text;
}

void WriteInSmallSteps(SafeFileWriter& out, const std::string& text) {
  // Passes the text in 1000-byte slices; substr clips the last slice to whatever remains.
  for (size_t at = 0; at < text.size(); at += 1000)
    out.Write(std::string_view(text).substr(at, 1000));
}

TEST(SafeFile, LargeFileIsWrittenInPiecesAndReplacesTheTargetOnlyAtCommit) {
  ScratchDir dir;
  const std::string name = dir / "large.txt";
  WriteBytes(name, kPrevious);
  const std::string text = LargeText();
  SafeFileWriter out(name);
  WriteInSmallSteps(out, text);
  // Megabytes have already gone to the temporary file, yet the target still holds its old bytes.
  EXPECT_EQ(ReadBytes(name), kPrevious);
  EXPECT_EQ(dir.Entries().size(), 2u); // the target and the temporary file
  out.Commit();
  EXPECT_EQ(ReadBytes(name), text);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"large.txt"});
  // A device is written as a whole at the end, in place.
  SafeFileWriter device("/dev/null");
  WriteInSmallSteps(device, text);
  device.Commit();
  // /dev/null accepts everything; the check only confirms that Commit left the device a character
  // device and did not replace it with a regular file.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(SafeFileFailure, LargeSaveAbandonedOrFailingAfterSomePiecesWereWritten) {
  const std::string text = LargeText();
  {
    // Destroying the writer without Commit must remove the temporary file, even though it already
    // holds pieces.
    SafeFileWriter out(target_);
    WriteInSmallSteps(out, text); // abandoned without Commit, as when a writer raises
  }
  ExpectTargetKept();
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // 3,000,000 bytes lets some pieces of the 5,000,000-byte text reach the disk before the limit
  // stops the write.
  small.rlim_cur = 3'000'000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = MessageOf([&] {
    SafeFileWriter out(target_);
    WriteInSmallSteps(out, text);
    // The error may come from Write or from Commit; MessageOf catches whichever throws, and the
    // writer is destroyed as the lambda exits.
    out.Commit();
  });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(message, "Cannot write file " + target_ + ": File too large");
  ExpectTargetKept();
}

TEST(SafeFile, DeviceThatIsFullReportsTheErrorAndStaysADevice) {
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The 3-D point list writes its TBL layout whatever the extension.
  Txyz points(3);
  // Every write to /dev/full fails with no space left, so the error comes when the device is
  // written; afterwards it must still be a character device.
  EXPECT_EQ(MessageOf([&] { SavePoints(points, "/dev/full", "full"); }),
            "Cannot write file /dev/full: No space left on device");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(SafeFile, AFailedSaveLeavesTheBusyCursorAlone) {
  // The busy cursor is the front end's: the readers and writers never touch it.
  int busyCalls = 0;
  InstallUiHooks({[&] { ++busyCalls; }, [&] { ++busyCalls; }, {}});
  // One save fails on a missing folder and one on a refused extension; neither may call either
  // counting hook.
  EXPECT_NE(MessageOf([] { SaveMatrix(BigMatrix(), "/nonexistent-folder/x.tbl"); }), "");
  EXPECT_NE(MessageOf([] { SaveMatrix(BigMatrix(), "x.txt"); }), "");
  InstallUiHooks({});
  EXPECT_EQ(busyCalls, 0);
}

} // namespace
} // namespace plexwarp
