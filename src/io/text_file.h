#pragma once
// A text file read line by line: lines end in LF, CR LF or a lone CR. The whole file is read
// into memory at once, so reading is one linear pass without further system calls. The text is
// UTF-8 from then on (text_encoding.h): a file that is not valid UTF-8 is read as Windows-1252,
// and a UTF-8 byte-order mark at the start (as some editors write it) is passed over, so every
// reader sees the file's first line as it was typed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace plexwarp {

class TextFile {
public:
  // Reads the file; raises ElmkException when it cannot be opened or read.
  static TextFile Open(const std::string& fileName);
  explicit TextFile(std::string content);

  bool Eof() const { return pos_ >= text_.size(); }
  // At a line end or at the end of the file.
  bool Eoln() const { return Eof() || text_[pos_] == '\n' || text_[pos_] == '\r'; }
  // The next line without its line end; an empty view at the end of the file.
  std::string_view ReadLine();
  // Skips the rest of the current line and its line end.
  void SkipLine() { (void)ReadLine(); }
  // The next character of the current line (Eoln must be false).
  char ReadChar() { return text_[pos_++]; }
  // Reads an integer after skipping blanks, control characters and line ends; false when the
  // next word is no integer or the file ends first.
  bool ReadInteger(std::int32_t& value);
  // Bytes not yet read.
  std::size_t Remaining() const { return text_.size() - pos_; }

  // From now on, `observer` hears the share of the file read (0..1) each time a line read passes
  // another hundredth of the file, and 1 when the last line is read. One comparison per line:
  // watching costs the readers nothing they would notice.
  void WatchProgress(std::function<void(double)> observer);

private:
  void ReportProgress();

  std::string text_;
  std::size_t pos_ = 0;
  std::function<void(double)> observer_;
  std::size_t nextReport_ = std::numeric_limits<std::size_t>::max(); // where observer_ hears next
};

} // namespace plexwarp
