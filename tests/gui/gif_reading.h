#pragma once
// Reads animated GIFs back with giflib for the tests: the whole file, the colour of a frame's
// pixel, the delay of a frame and whether the NETSCAPE2.0 extension makes it loop forever.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <QRgb>
#include <memory>
#include <string>

namespace plexwarp::test {

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

inline GifFile SlurpGif(const std::string& fileName) {
  int error = 0;
  GifFile gif(DGifOpenFileName(fileName.c_str(), &error));
  if (!gif) {
    ADD_FAILURE() << fileName << ": " << GifErrorString(error);
    return gif;
  }
  EXPECT_EQ(DGifSlurp(gif.get()), GIF_OK) << fileName;
  return gif;
}

// The colour of pixel (x, y) of frame k.
inline QRgb GifPixel(GifFileType* gif, int k, int x, int y) {
  const SavedImage& image = gif->SavedImages[k];
  const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
  const GifColorType c = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
  return qRgb(c.Red, c.Green, c.Blue);
}

// The delay of frame k in hundredths of a second; -1 without a graphics control block.
inline int GifFrameDelay(GifFileType* gif, int k) {
  GraphicsControlBlock control;
  return DGifSavedExtensionToGCB(gif, k, &control) == GIF_OK ? control.DelayTime : -1;
}

inline bool GifLoopsForever(GifFileType* gif) {
  const SavedImage& first = gif->SavedImages[0];
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = first.ExtensionBlocks[i];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
      const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
      return data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
    }
  }
  return false;
}

} // namespace plexwarp::test
