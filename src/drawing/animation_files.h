#pragma once
// Animations of a plot for talks and papers: a sequence of frames written as one animated GIF
// or as numbered PNG pictures. Every file goes to disk through a temporary file and a rename, so
// a failed save leaves an existing file as it was and nothing new behind.
#include <QImage>
#include <QRgb>
#include <string>
#include <vector>

namespace plexwarp {

// The GIF palette: the 6 x 6 x 6 colour cube (levels 0, 51, ..., 255; index 36 r + 6 g + b),
// then 40 greys between black and white. Plots are mostly white, black, pure colours and the
// greys of antialiased edges, which this palette keeps without a per-frame quantization.
inline constexpr int kGifPaletteSize = 256;
QRgb GifPaletteColor(int index);
// The palette index of the colour nearest to rgb (squared distance; ties go to the cube).
int GifPaletteIndex(QRgb rgb);

// The frame delay of a GIF in hundredths of a second: milliseconds rounded, at least 1.
int GifDelay(int delayMs);

// Writes the frames (one size for all, at least one frame) as an animated GIF showing each for
// delayMs milliseconds; loop: repeat forever (the NETSCAPE2.0 extension), else play once.
// Raises ElmkException for frames it refuses and when the file cannot be written.
void SaveAnimatedGif(const std::vector<QImage>& frames, int delayMs, bool loop,
                     const std::string& fileName);

// The file names of numbered frames: base + "-001.png", "-002.png", ... (three digits, more
// when the count needs them).
std::vector<std::string> NumberedFrameNames(const std::string& base, int count);

// Writes frame k to NumberedFrameNames(base, count)[k]. Every frame is written beside its target
// before any target is replaced: when one fails, nothing of this call is left and the files that
// were there stay as they were; the ElmkException passes on.
void SavePngFrames(const std::vector<QImage>& frames, const std::string& base);

enum class AnimationType { Gif, PngFrames };

// The kind of animation a file name asks for by its extension, compared without regard to case:
// ".gif" an animated GIF, ".png" numbered PNG frames. Raises ElmkException "Unsupported file
// type for animations" for any other extension or none.
AnimationType AnimationTypeOf(const std::string& fileName);

// Writes the frames as the file name's extension asks: SaveAnimatedGif to the name itself, or
// SavePngFrames beside it (name.png gives name-001.png, name-002.png, ...).
void SaveAnimation(const std::vector<QImage>& frames, int delayMs, bool loop,
                   const std::string& fileName);

} // namespace plexwarp
