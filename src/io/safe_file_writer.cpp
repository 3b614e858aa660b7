#include "io/safe_file_writer.h"

#include <cerrno>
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

void WriteAndReplace(const std::string& fileName, const std::string& target,
                     const struct stat* existing, std::string_view content) {
  std::string temporary;
  Descriptor fd(CreateTemporary(target, temporary));
  if (fd.get() < 0) Fail(fileName, errno);
  int error = 0;
  // The replaced file keeps its permissions.
  if (existing && ::fchmod(fd.get(), existing->st_mode & 07777) != 0) error = errno;
  if (!error) error = WriteAll(fd.get(), content);
  if (!error && ::fsync(fd.get()) != 0 && errno != EINVAL) error = errno;
  if (const int closeError = fd.Close(); !error) error = closeError;
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    Fail(fileName, error);
  }
}

} // namespace

void ReplaceFileContents(const std::string& fileName, std::string_view content) {
  if (fileName.empty()) Fail(fileName, ENOENT);
  const std::string target = ResolveLink(fileName);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) Fail(fileName, errno);
    WriteAndReplace(fileName, target, nullptr, content);
    return;
  }
  if (S_ISDIR(st.st_mode)) Fail(fileName, EISDIR);
  if (!S_ISREG(st.st_mode)) {
    WriteInPlace(fileName, target, content);
    return;
  }
  // A write-protected file stays protected, as it would with a plain overwrite.
  if (::access(target.c_str(), W_OK) != 0) Fail(fileName, errno);
  WriteAndReplace(fileName, target, &st, content);
}

} // namespace plexwarp
