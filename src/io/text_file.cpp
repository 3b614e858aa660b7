/*
 * TextFile holds the whole decoded file in text_ with one read position, pos_. ReadLine, ReadChar
 * and ReadInteger all advance that same pos_. Only ReadLine checks nextReport_ and calls the
 * progress observer.
 */
#include "io/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/exception.h"
#include "core/number_format.h"
#include "io/text_encoding.h"

namespace plexwarp {

// Decoding happens once, here, so every later read works on UTF-8.
TextFile::TextFile(std::string content) : text_(DecodeText(std::move(content))) {}

TextFile TextFile::Open(const std::string& fileName) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  // The Closer closes the file on every path out, including the throws below.
  std::unique_ptr<std::FILE, Closer> f(std::fopen(fileName.c_str(), "rb"));
  if (!f) throw ElmkException("Cannot open file " + fileName + ": " + std::strerror(errno));
  std::string content;
  // Room for the whole file at once: growing the text while reading would copy it several
  // times and need up to twice its size for a moment. Other files (pipes, devices) just grow.
  std::error_code ec;
  // The error_code overloads mean a failed size query only skips the reserve.
  if (std::filesystem::is_regular_file(fileName, ec)) {
    const std::uintmax_t size = std::filesystem::file_size(fileName, ec);
    if (!ec && size < content.max_size()) content.reserve(static_cast<std::size_t>(size));
  }
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, f.get());
    content.append(buffer, got);
    // A short read means either the end of the file or an error, and ferror tells them apart.
    if (got < sizeof buffer) break;
  }
  if (std::ferror(f.get()))
    throw ElmkException("Cannot read file " + fileName + ": " + std::strerror(errno));
  return TextFile(std::move(content));
}

std::string_view TextFile::ReadLine() {
  const std::size_t start = pos_;
  const std::size_t size = text_.size();
  const char* p = text_.data();
  std::size_t end = start;
  while (end < size && p[end] != '\n' && p[end] != '\r')
    ++end;
  pos_ = end;
  if (pos_ < size) {
    // CR LF counts as one line end: for "a\r\nb", ReadLine returns "a" and leaves pos_ at 3.
    if (p[pos_] == '\r' && pos_ + 1 < size && p[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  if (pos_ >= nextReport_) ReportProgress();
  return std::string_view(p + start, end - start);
}

void TextFile::WatchProgress(std::function<void(double)> observer) {
  observer_ = std::move(observer);
  // Setting nextReport_ to pos_ makes the next ReadLine report at once; without an observer it
  // never reports.
  nextReport_ = observer_ ? pos_ : std::numeric_limits<std::size_t>::max();
}

void TextFile::ReportProgress() {
  const std::size_t size = text_.size();
  // An empty file reports 1.0.
  observer_(size == 0 ? 1.0 : static_cast<double>(pos_) / static_cast<double>(size));
  // The next report comes one hundredth of the file later, at least one byte on and capped at
  // size, so the last line always reports; for size 1000 and pos_ 37 that is 47. After the end, no
  // further report comes.
  nextReport_ = pos_ >= size ? std::numeric_limits<std::size_t>::max()
                             : std::min(size, pos_ + std::max<std::size_t>(1, size / 100));
}

bool TextFile::ReadInteger(std::int32_t& value) {
  // Line ends count as blanks, so the integer may lie on a later line; progress is not reported
  // here.
  while (!Eof() && static_cast<unsigned char>(text_[pos_]) <= ' ')
    ++pos_;
  if (Eof()) return false;
  const std::size_t start = pos_;
  while (!Eof() && static_cast<unsigned char>(text_[pos_]) > ' ')
    ++pos_;
  return TryParseInt(std::string_view(text_).substr(start, pos_ - start), value);
}

} // namespace plexwarp
