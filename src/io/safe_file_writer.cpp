#include "io/safe_file_writer.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/exception.h"

namespace plexwarp {

namespace {

[[noreturn]] void Fail(const std::string& fileName, int error) {
  throw ElmkException("Cannot write file " + fileName + ": " + std::strerror(error));
}

// Closes the descriptor when the scope is left early.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the error of close itself (0 when none).
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

private:
  int fd_;
};

// Writes everything; returns 0 or the error number.
int WriteAll(int fd, std::string_view content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    const ssize_t done = ::write(fd, p, left);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (done == 0) return EIO;
    p += done;
    left -= static_cast<size_t>(done);
  }
  return 0;
}

// Devices and pipes are written where they are: replacing them by a regular file would harm
// the system, and there is nothing of them to preserve.
void WriteInPlace(const std::string& fileName, const std::string& target,
                  std::string_view content) {
  // Non-blocking open: a pipe without a reader fails at once instead of hanging.
  Descriptor fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) Fail(fileName, errno);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  if (const int error = WriteAll(fd.get(), content)) Fail(fileName, error);
  if (const int error = fd.Close()) Fail(fileName, error);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A name beside the target that no other save of this process uses; short enough for any
// file system even when the target's own name is long.
std::string TemporaryNameBeside(const std::string& target) {
  static unsigned counter = 0;
  const size_t slash = target.find_last_of('/');
  const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1, 64);
  return FolderOf(target) + "/.~" + base + "." + std::to_string(::getpid()) + "." +
         std::to_string(++counter) + ".tmp";
}

// Saving through a symbolic link replaces the file it points to, not the link.
std::string ResolveLink(const std::string& fileName) {
  struct stat st {};
  if (::lstat(fileName.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return fileName;
  char resolved[PATH_MAX];
  return ::realpath(fileName.c_str(), resolved) ? std::string(resolved) : fileName;
}

// Creates the temporary file; retries with a new name when one is left from a crashed run.
int CreateTemporary(const std::string& target, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryNameBeside(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

} // namespace

// The temporary file of one save, open for writing; removed unless Finish renames it.
class PendingReplacement {
public:
  // Null when the target is not a regular file: those are written in place.
  static std::unique_ptr<PendingReplacement> Begin(const std::string& fileName) {
    if (fileName.empty()) Fail(fileName, ENOENT);
    std::string target = ResolveLink(fileName);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) Fail(fileName, errno);
    if (exists && S_ISDIR(st.st_mode)) Fail(fileName, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return nullptr;
    // A write-protected file stays protected, as it would with a plain overwrite.
    if (exists && ::access(target.c_str(), W_OK) != 0) Fail(fileName, errno);
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) Fail(fileName, errno);
    std::unique_ptr<PendingReplacement> pending(
        new PendingReplacement(fileName, std::move(target), std::move(temporary), fd));
    // The replaced file keeps its permissions.
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) pending->FailAndRemove(errno);
    return pending;
  }

  ~PendingReplacement() {
    if (!finished_) {
      ::close(fd_);
      ::unlink(temporary_.c_str());
    }
  }
  PendingReplacement(const PendingReplacement&) = delete;
  PendingReplacement& operator=(const PendingReplacement&) = delete;

  void Append(std::string_view content) {
    if (const int error = WriteAll(fd_, content)) FailAndRemove(error);
  }

  // Flushes and closes the temporary file and renames it over the target.
  void Finish() {
    int error = 0;
    if (::fsync(fd_) != 0 && errno != EINVAL) error = errno;
    const int closeError = ::close(fd_) == 0 ? 0 : errno;
    finished_ = true;
    if (!error) error = closeError;
    if (!error && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    if (error) {
      ::unlink(temporary_.c_str());
      Fail(fileName_, error);
    }
  }

private:
  PendingReplacement(std::string fileName, std::string target, std::string temporary, int fd)
      : fileName_(std::move(fileName)), target_(std::move(target)),
        temporary_(std::move(temporary)), fd_(fd) {}

  [[noreturn]] void FailAndRemove(int error) {
    ::close(fd_);
    ::unlink(temporary_.c_str());
    finished_ = true;
    Fail(fileName_, error);
  }

  std::string fileName_, target_, temporary_;
  int fd_;
  bool finished_ = false;
};

void ReplaceFileContents(const std::string& fileName, std::string_view content) {
  std::unique_ptr<PendingReplacement> pending = PendingReplacement::Begin(fileName);
  if (!pending) {
    WriteInPlace(fileName, ResolveLink(fileName), content);
    return;
  }
  pending->Append(content);
  pending->Finish();
}

SafeFileWriter::SafeFileWriter(std::string fileName) : fileName_(std::move(fileName)) {
  text_.reserve(kChunk + 4096);
}

SafeFileWriter::~SafeFileWriter() = default;

void SafeFileWriter::WriteInteger(long long v) {
  char buf[24];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  text_.append(buf, result.ptr);
}

void SafeFileWriter::Flush() {
  if (inPlace_) return;
  if (!pending_) {
    pending_ = PendingReplacement::Begin(fileName_);
    if (!pending_) {
      inPlace_ = true;
      return;
    }
  }
  pending_->Append(text_);
  text_.clear();
}

void SafeFileWriter::Commit() {
  if (!pending_) {
    ReplaceFileContents(fileName_, text_);
    return;
  }
  pending_->Append(text_);
  text_.clear();
  const std::unique_ptr<PendingReplacement> pending = std::move(pending_);
  pending->Finish();
}

} // namespace plexwarp
