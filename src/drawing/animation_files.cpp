/*
 * Encodes frames in memory as GIF or PNG bytes and only then writes files, so an encoding error
 * leaves the disk untouched. The GIF uses one fixed global palette from GifPaletteColor and maps
 * each pixel through GifPaletteIndex; giflib writes through AppendBytes into a string that
 * ReplaceFileContents stores. PNG frames are written to temporary names beside their targets and
 * then renamed onto them one by one. SaveAnimation picks between the two by extension.
 */
#include "drawing/animation_files.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/exception.h"
#include "io/file_names.h"
#include "io/safe_file_writer.h"

namespace plexwarp {

namespace {

constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51; // 255 / (kCubeLevels - 1)
constexpr int kCubeSize = kCubeLevels * kCubeLevels * kCubeLevels;
constexpr int kGreys = kGifPaletteSize - kCubeSize; // 40, strictly between black and white

// Spreads the greys evenly over 41 steps, rounded: k 1 gives 275 / 41 = 6 and k 40 gives 10220 /
// 41 = 249.
int GreyLevel(int k) { // k = 1..kGreys
  return (k * 255 + (kGreys + 1) / 2) / (kGreys + 1);
}

int Square(int v) {
  return v * v;
}

int Distance(QRgb a, QRgb b) {
  return Square(qRed(a) - qRed(b)) + Square(qGreen(a) - qGreen(b)) + Square(qBlue(a) - qBlue(b));
}

void Refuse(const std::string& fileName, const std::string& why) {
  throw ElmkException("Cannot write the animation " + fileName + ": " + why);
}

// The encoder appends to this text; the file is written from it as a whole.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  // UserData is the std::string passed to EGifOpen; returning count tells the encoder every byte
  // was taken.
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
  return count;
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    EGifCloseFile(gif, &ignored);
  }
};

struct MapFree {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

std::string EncodeGif(const std::vector<QImage>& frames, int delayMs, bool loop,
                      const std::string& fileName) {
  const int width = frames.front().width(), height = frames.front().height();
  std::string bytes;
  int error = 0;
  // The deleter closes and frees the encoder when a check throws.
  std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, AppendBytes, &error));
  if (!gif) Refuse(fileName, GifErrorString(error));
  const auto check = [&](int status) {
    if (status != GIF_OK) Refuse(fileName, GifErrorString(gif->Error));
  };

  GifColorType colors[kGifPaletteSize];
  for (int i = 0; i < kGifPaletteSize; ++i) {
    const QRgb c = GifPaletteColor(i);
    colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                 static_cast<GifByteType>(qBlue(c))};
  }
  const std::unique_ptr<ColorMapObject, MapFree> palette(GifMakeMapObject(kGifPaletteSize, colors));
  if (!palette) Refuse(fileName, "no memory for the palette");
  // GIF89a is needed for the graphics control and application extensions written below.
  EGifSetGifVersion(gif.get(), true);
  // Colour resolution is 8 bits, and the background is white's palette index; the global palette
  // serves every frame.
  check(EGifPutScreenDesc(gif.get(), width, height, 8, GifPaletteIndex(qRgb(255, 255, 255)),
                          palette.get()));
  if (loop) {
    // Application extension NETSCAPE2.0, sub-block 1: loop count 0 = forever.
    static const GifByteType kLoopForever[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0"));
    check(EGifPutExtensionBlock(gif.get(), 3, kLoopForever));
    check(EGifPutExtensionTrailer(gif.get()));
  }
  // Every frame leaves the previous picture beneath it, waits for no input and has no transparent
  // colour; the same four extension bytes precede each frame.
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, GifDelay(delayMs), NO_TRANSPARENT_COLOR};
  GifByteType controlBytes[4];
  const size_t controlLength = EGifGCBToExtension(&control, controlBytes);
  std::vector<GifPixelType> line(static_cast<size_t>(width));
  for (const QImage& frame : frames) {
    // Format_RGB32 makes each scan line readable as QRgb values, whatever the frame's format.
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlLength),
                           controlBytes));
    // Each frame covers the whole screen at 0, 0, is not interlaced and uses no local palette.
    check(EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr));
    for (int y = 0; y < height; ++y) {
      const QRgb* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      for (int x = 0; x < width; ++x)
        line[static_cast<size_t>(x)] = static_cast<GifPixelType>(GifPaletteIndex(pixels[x]));
      check(EGifPutLine(gif.get(), line.data(), width));
    }
  }
  // Released first so that the deleter does not close the file a second time; closing writes the
  // trailer and can fail.
  GifFileType* raw = gif.release();
  if (EGifCloseFile(raw, &error) != GIF_OK) Refuse(fileName, GifErrorString(error));
  return bytes;
}

std::string EncodePng(const QImage& image, const std::string& fileName) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) Refuse(fileName, "the frame could not be encoded as PNG");
  return buffer.data().toStdString();
}

} // namespace

QRgb GifPaletteColor(int index) {
  // Indices outside 0..255 give black.
  if (index < 0 || index >= kGifPaletteSize) return qRgb(0, 0, 0);
  if (index < kCubeSize)
    return qRgb(index / 36 * kCubeStep, index / 6 % 6 * kCubeStep, index % 6 * kCubeStep);
  const int grey = GreyLevel(index - kCubeSize + 1);
  return qRgb(grey, grey, grey);
}

int GifPaletteIndex(QRgb rgb) {
  // Rounds each channel to the nearest of the six levels: 128 gives (128 + 25) / 51 = 3, that is
  // 153.
  const auto level = [](int c) { return (c + kCubeStep / 2) / kCubeStep; };
  const int cube = 36 * level(qRed(rgb)) + 6 * level(qGreen(rgb)) + level(qBlue(rgb));
  // The nearest grey is the one nearest to the mean of the three channels.
  const int mean = (qRed(rgb) + qGreen(rgb) + qBlue(rgb) + 1) / 3;
  const int k = std::clamp((mean * (kGreys + 1) + 127) / 255, 1, kGreys);
  const int grey = kCubeSize + k - 1;
  // Example: grey 128, 128, 128 has cube index 129 (153 each, distance 1875) and grey k 21 at
  // level 131 (distance 27), so index 236 wins. On equal distance the cube is kept.
  return Distance(rgb, GifPaletteColor(grey)) < Distance(rgb, GifPaletteColor(cube)) ? grey : cube;
}

int GifDelay(int delayMs) {
  // Example: 1234 ms gives 1239 / 10 = 123 hundredths, and 0 ms gives the least delay, 1.
  return std::clamp((delayMs + 5) / 10, 1, 65535);
}

void SaveAnimatedGif(const std::vector<QImage>& frames, int delayMs, bool loop,
                     const std::string& fileName) {
  if (frames.empty()) Refuse(fileName, "there are no frames");
  const QSize size = frames.front().size();
  // GIF stores width and height in 16 bits.
  if (size.isEmpty() || size.width() > 65535 || size.height() > 65535)
    Refuse(fileName, "the frames have no size a GIF can hold");
  for (const QImage& frame : frames)
    if (frame.size() != size) Refuse(fileName, "the frames differ in size");
  ReplaceFileContents(fileName, EncodeGif(frames, delayMs, loop, fileName));
}

std::vector<std::string> NumberedFrameNames(const std::string& base, int count) {
  // Example: 1234 frames need four digits, giving base-0001.png; a count of zero or less gives no
  // names.
  const int digits = std::max(3, static_cast<int>(std::to_string(std::max(count, 0)).size()));
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) {
    std::string number = std::to_string(k);
    number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
    names.push_back(base + "-" + number + ".png");
  }
  return names;
}

void SavePngFrames(const std::vector<QImage>& frames, const std::string& base) {
  const std::vector<std::string> names = NumberedFrameNames(base, static_cast<int>(frames.size()));
  std::vector<std::string> encoded;
  // All frames are encoded before any file is touched, so an encoding error writes nothing.
  for (size_t k = 0; k < frames.size(); ++k)
    encoded.push_back(EncodePng(frames[k], names[k]));
  // A target taken by a folder is refused before anything is written.
  std::error_code ignored;
  for (const std::string& name : names)
    if (std::filesystem::is_directory(name, ignored))
      throw ElmkException("Cannot write file " + name + ": it is a folder");
  // Every frame goes to a file of its own beside its target first; the targets are replaced only
  // when all of them were written, so a full disk halfway leaves the previous frames as they were.
  const std::string suffix = ".plexwarp-" + std::to_string(QCoreApplication::applicationPid());
  std::vector<std::string> written;
  auto remove = [&](const std::vector<std::string>& files) {
    for (const std::string& file : files)
      std::filesystem::remove(file, ignored);
  };
  try {
    for (size_t k = 0; k < frames.size(); ++k) {
      ReplaceFileContents(names[k] + suffix, encoded[k]);
      written.push_back(names[k] + suffix);
    }
  } catch (const ElmkException&) {
    // Removes the temporary files written so far before the exception passes on.
    remove(written);
    throw;
  }
  std::vector<std::string> created; // targets that did not exist before this call
  for (size_t k = 0; k < frames.size(); ++k) {
    // Looked up before the rename, so a target this call creates is known and removed when a later
    // rename fails.
    const bool existed = std::filesystem::exists(names[k], ignored);
    std::error_code error;
    std::filesystem::rename(written[k], names[k], error);
    if (error) {
      // Removes the temporary files not yet renamed, from k on, and the targets this call created.
      remove(std::vector<std::string>(written.begin() + static_cast<std::ptrdiff_t>(k),
                                      written.end()));
      remove(created);
      throw ElmkException("Cannot write file " + names[k] + ": " + error.message());
    }
    if (!existed) created.push_back(names[k]);
  }
}

AnimationType AnimationTypeOf(const std::string& fileName) {
  const std::string ext = UpperExtension(fileName);
  if (ext == ".GIF") return AnimationType::Gif;
  if (ext == ".PNG") return AnimationType::PngFrames;
  throw ElmkException("Unsupported file type for animations");
}

void SaveAnimation(const std::vector<QImage>& frames, int delayMs, bool loop,
                   const std::string& fileName) {
  if (AnimationTypeOf(fileName) == AnimationType::Gif)
    SaveAnimatedGif(frames, delayMs, loop, fileName);
  else
    SavePngFrames(frames, fileName.substr(0, fileName.size() - 4));
}

} // namespace plexwarp
