#pragma once
// Every result file goes through here. The text goes to a temporary file beside the target,
// which replaces the target only after everything was written, flushed and closed without
// error. A failed save therefore leaves the previous file exactly as it was and no temporary
// file behind.
#include <memory>
#include <string>
#include <string_view>

#include "core/number_format.h"

namespace plexwarp {

// Replaces the contents of fileName by content (8-bit text as it is). Targets that are not
// regular files (devices, pipes) are written in place, never replaced. Raises ElmkException
// "Cannot write file <name>: <reason of the system>" on any failure.
void ReplaceFileContents(const std::string& fileName, std::string_view content);

class PendingReplacement;

// A text file under construction: lines end with CR LF. The text is collected in a buffer of
// about a megabyte; a full buffer goes to the temporary file, so a large file never sits in
// memory as a whole. Nothing replaces the target before Commit; a writer destroyed without
// Commit (a failed save) removes its temporary file.
class SafeFileWriter {
public:
  explicit SafeFileWriter(std::string fileName);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  void Write(std::string_view text) {
    text_ += text;
    FlushIfFull();
  }
  void Write(char c) { text_ += c; }
  void WriteLine(std::string_view text = {}) {
    text_ += text;
    text_ += "\r\n";
    FlushIfFull();
  }
  // What Format("%e", {x}) writes.
  void WriteExponent(double x) {
    AppendExponent(text_, x);
    FlushIfFull();
  }
  // What Format("%*.*f", {width, decimals, x}) writes.
  void WriteFixed(double x, int width, int decimals) {
    AppendFixed(text_, x, width, decimals);
    FlushIfFull();
  }
  // What FormatFixedDot(x, width, decimals) writes.
  void WriteFixedDot(double x, int width, int decimals) {
    AppendFixedDot(text_, x, width, decimals);
    FlushIfFull();
  }
  void WriteInteger(long long v);
  // Puts the rest of the text on disk and replaces the target.
  void Commit();

  const std::string& fileName() const { return fileName_; }

private:
  static constexpr size_t kChunk = size_t{1} << 20;
  void FlushIfFull() {
    if (text_.size() >= kChunk) Flush();
  }
  void Flush();

  std::string fileName_;
  std::string text_;
  std::unique_ptr<PendingReplacement> pending_;
  bool inPlace_ = false; // the target is a device or pipe: written at Commit, as a whole
};

} // namespace plexwarp
