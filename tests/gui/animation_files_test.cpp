// Animated GIFs and numbered PNG frames: read back with giflib (frames, size, delays, the loop
// extension, the colours of solid frames), the palette, and failures that leave nothing behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "core/exception.h"
#include "drawing/animation_files.h"
#include "gif_reading.h"
#include "gui_test_support.h"

namespace plexwarp {
namespace {

using test::GifFrameDelay;
using test::GifLoopsForever;
using test::GifPixel;
using test::SlurpGif;

QImage Solid(QSize size, QRgb color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

TEST(AnimationFiles, ThreeSolidFramesReadBackWithGiflib) {
  QTemporaryDir dir;
  const QSize size(37, 23);
  const QRgb colors[] = {qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 51, 204)};
  std::vector<QImage> frames;
  for (const QRgb c : colors)
    frames.push_back(Solid(size, c));
  // A pixel of a colour between the palette's is drawn in the nearest one.
  frames[1].setPixel(5, 7, qRgb(120, 121, 119));

  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop);
    const std::string name = (dir.path() + (loop ? "/loop.gif" : "/once.gif")).toStdString();
    SaveAnimatedGif(frames, 250, loop, name);
    const test::GifFile gif = SlurpGif(name);
    ASSERT_TRUE(gif);
    EXPECT_EQ(EGifGetGifVersion(gif.get()), std::string("GIF89a"));
    EXPECT_EQ(gif->SWidth, size.width());
    EXPECT_EQ(gif->SHeight, size.height());
    ASSERT_EQ(gif->ImageCount, 3);
    EXPECT_EQ(GifLoopsForever(gif.get()), loop);
    for (int k = 0; k < 3; ++k) {
      const GifImageDesc& desc = gif->SavedImages[k].ImageDesc;
      EXPECT_EQ(desc.Left, 0);
      EXPECT_EQ(desc.Top, 0);
      EXPECT_EQ(desc.Width, size.width());
      EXPECT_EQ(desc.Height, size.height());
      EXPECT_EQ(GifFrameDelay(gif.get(), k), 25);
      for (const QPoint p : {QPoint(0, 0), QPoint(36, 22), QPoint(20, 3)})
        EXPECT_EQ(GifPixel(gif.get(), k, p.x(), p.y()), colors[k]) << k;
    }
    // (120, 121, 119) lies nearer to a grey of the palette than to any colour of the cube.
    const QRgb grey = GifPixel(gif.get(), 1, 5, 7);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qRed(grey), qBlue(grey));
    EXPECT_LE(std::abs(qRed(grey) - 120), 4);
  }
}

TEST(AnimationFiles, PaletteAndDelays) {
  // Every palette colour maps to itself; the cube and the greys are all there.
  for (int i = 0; i < kGifPaletteSize; ++i)
    EXPECT_EQ(GifPaletteIndex(GifPaletteColor(i)), i) << i;
  EXPECT_EQ(GifPaletteColor(0), qRgb(0, 0, 0));
  EXPECT_EQ(GifPaletteColor(215), qRgb(255, 255, 255));
  EXPECT_EQ(GifPaletteColor(36 * 5), qRgb(255, 0, 0));
  // Nearest colours: a near-black, a near-grey, a near-orange.
  EXPECT_EQ(GifPaletteColor(GifPaletteIndex(qRgb(3, 2, 4))), qRgb(0, 0, 0));
  EXPECT_EQ(GifPaletteColor(GifPaletteIndex(qRgb(200, 110, 0))), qRgb(204, 102, 0));
  const QRgb grey = GifPaletteColor(GifPaletteIndex(qRgb(130, 128, 129)));
  EXPECT_TRUE(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey));
  EXPECT_LE(std::abs(qRed(grey) - 129), 3);

  const std::pair<int, int> delays[] = {
      {0, 1}, {4, 1}, {5, 1}, {15, 2}, {100, 10}, {500, 50}, {1'000'000, 65535}};
  for (const auto& [ms, hundredths] : delays)
    EXPECT_EQ(GifDelay(ms), hundredths) << ms;
}

TEST(AnimationFiles, NumberedPngFrames) {
  QTemporaryDir dir;
  const std::string base = (dir.path() + "/sweep").toStdString();
  EXPECT_EQ(NumberedFrameNames(base, 2),
            (std::vector<std::string>{base + "-001.png", base + "-002.png"}));
  EXPECT_EQ(NumberedFrameNames(base, 1000).back(), base + "-1000.png");
  EXPECT_EQ(NumberedFrameNames(base, 1000).front(), base + "-0001.png");

  const std::vector<QImage> frames = {Solid({9, 4}, qRgb(1, 2, 3)), Solid({9, 4}, qRgb(250, 0, 7)),
                                      Solid({9, 4}, qRgb(0, 128, 255))};
  SavePngFrames(frames, base);
  const std::vector<std::string> names = NumberedFrameNames(base, 3);
  for (size_t k = 0; k < 3; ++k) {
    const QImage read(QString::fromStdString(names[k]));
    EXPECT_EQ(read.size(), QSize(9, 4));
    EXPECT_EQ(read.pixel(8, 3), frames[k].pixel(0, 0)) << k;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// Refused frames and unwritable places leave no file (and an existing file as it was).
TEST(AnimationFiles, FailuresLeaveNothingBehind) {
  QTemporaryDir dir;
  const std::string gif = (dir.path() + "/a.gif").toStdString();
  test::WriteBytes(QString::fromStdString(gif), "old");
  const std::vector<QImage> mixed = {Solid({4, 4}, qRgb(0, 0, 0)), Solid({5, 4}, qRgb(0, 0, 0))};
  EXPECT_THROW(SaveAnimatedGif(mixed, 100, true, gif), ElmkException);
  EXPECT_THROW(SaveAnimatedGif({}, 100, true, gif), ElmkException);
  EXPECT_EQ(test::ReadBytes(QString::fromStdString(gif)), "old");

  const std::string missing = (dir.path() + "/no/such/folder/b").toStdString();
  const std::vector<QImage> frames = {Solid({4, 4}, qRgb(0, 0, 0))};
  EXPECT_THROW(SaveAnimatedGif(frames, 100, true, missing + ".gif"), ElmkException);
  EXPECT_THROW(SavePngFrames(frames, missing), ElmkException);

  // The second frame's name is taken by a folder: nothing is written, and the first frame of an
  // earlier save stays as it was.
  const std::string base = (dir.path() + "/f").toStdString();
  std::filesystem::create_directories(base + "-002.png/inside");
  test::WriteBytes(QString::fromStdString(base + "-001.png"), "old frame");
  EXPECT_THROW(SavePngFrames({frames[0], frames[0], frames[0]}, base), ElmkException);
  EXPECT_EQ(test::ReadBytes(QString::fromStdString(base + "-001.png")), "old frame");
  std::filesystem::remove(base + "-001.png");
  EXPECT_FALSE(std::filesystem::exists(base + "-003.png"));
  EXPECT_TRUE(std::filesystem::is_directory(base + "-002.png/inside"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.gif"});
}

} // namespace
} // namespace plexwarp
