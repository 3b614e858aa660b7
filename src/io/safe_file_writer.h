#pragma once
// Every result file goes through here. The text is collected in memory and put on disk in one
// step: it is written to a temporary file beside the target, which replaces the target only
// after everything was written, flushed and closed without error. A failed save therefore
// leaves the previous file exactly as it was and no temporary file behind.
#include <string>
#include <string_view>

namespace plexwarp {

// Replaces the contents of fileName by content (8-bit text as it is). Targets that are not
// regular files (devices, pipes) are written in place, never replaced. Raises ElmkException
// "Cannot write file <name>: <reason of the system>" on any failure.
void ReplaceFileContents(const std::string& fileName, std::string_view content);

// A text file under construction: lines end with CR LF. Nothing touches the disk before Commit.
class SafeFileWriter {
public:
  explicit SafeFileWriter(std::string fileName) : fileName_(std::move(fileName)) {}

  void Write(std::string_view text) { text_ += text; }
  void WriteLine(std::string_view text = {}) {
    text_ += text;
    text_ += "\r\n";
  }
  // Puts the text on disk through ReplaceFileContents.
  void Commit() const { ReplaceFileContents(fileName_, text_); }

  const std::string& fileName() const { return fileName_; }

private:
  std::string fileName_;
  std::string text_;
};

} // namespace plexwarp
