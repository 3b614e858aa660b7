/*
 * Serialises an Enhanced Metafile in memory: each public call appends one little-endian record to
 * a growing byte buffer, counting records as it goes, while object creators draw indices from a
 * handle table that reuses freed slots. Drawings report their covered area through IncludeBounds,
 * which grows a bounds rectangle. Finish then prefixes the header, built from that bounds
 * rectangle, the record count, the table size and the description, and appends the end-of-file
 * record. Finish is const, so records can still be added and the file finished again.
 */
#include "drawing/emf_writer.h"

#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

#include "core/exception.h"
#include "drawing/emf_format.h"

namespace plexwarp {

using namespace emf;

namespace {

// The reference device: a 96 dpi screen whose size in millimetres is exact.
constexpr int kDeviceWidth = 1920;
// 1920 pixels at 96 dpi are 20 inches, 508 mm; 1440 pixels are 15 inches, 381 mm.
constexpr int kDeviceHeight = 1440;
constexpr int kDeviceWidthMm = 508;
constexpr int kDeviceHeightMm = 381;
constexpr double kHundredthsMmPerPixel = 2540.0 / 96.0;
constexpr std::uint32_t kEofSize = 20;

// Little-endian field writer.
class Fields {
public:
  // Each multi-byte value is converted to little-endian before its bytes are appended, whatever
  // the host order.
  void U32(std::uint32_t v) { Append(qToLittleEndian(v)); }
  void I32(std::int32_t v) { Append(qToLittleEndian(v)); }
  void U16(std::uint16_t v) { Append(qToLittleEndian(v)); }
  void I16(std::int16_t v) { Append(qToLittleEndian(v)); }
  void U8(std::uint8_t v) { data.append(static_cast<char>(v)); }
  // The float's IEEE bits are copied unchanged and stored like an unsigned integer.
  void F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void Rect(int left, int top, int right, int bottom) {
    I32(left);
    I32(top);
    I32(right);
    I32(bottom);
  }
  // QRect's right and bottom are inclusive, matching the metafile's RECTL. An empty rectangle is
  // written as 0, 0, -1, -1, which has no pixels.
  void Rect(const QRect& r) {
    if (r.isEmpty())
      Rect(0, 0, -1, -1);
    else
      Rect(r.left(), r.top(), r.right(), r.bottom());
  }
  void Utf16(const QString& text) {
    for (QChar c : text)
      U16(c.unicode());
  }
  void PadTo4() {
    while (data.size() % 4 != 0)
      data.append('\0');
  }
  QByteArray data;

private:
  template <typename T> void Append(T v) {
    data.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
};

// Inclusive box of the points; e.g. (3,7) and (10,2) give left 3, top 2, right 10, bottom 7. No
// points give a null rectangle, written as 0, 0, -1, -1.
QRect BoundsOf(const QVector<QPoint>& points) {
  if (points.isEmpty()) return QRect();
  int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
  for (const QPoint& p : points) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The 16-bit record forms hold only coordinates in -32768..32767, and every point must fit.
bool Fits16(const QVector<QPoint>& points) {
  constexpr int lo = std::numeric_limits<std::int16_t>::min();
  constexpr int hi = std::numeric_limits<std::int16_t>::max();
  return std::all_of(points.begin(), points.end(), [](const QPoint& p) {
    return p.x() >= lo && p.x() <= hi && p.y() >= lo && p.y() <= hi;
  });
}

// A signed coordinate as the 32 bits it is stored in.
std::uint32_t Bits(int v) {
  return static_cast<std::uint32_t>(v);
}

// Rounds to the nearest hundredth: 96 pixels give exactly 2540, and 100 pixels give 2645.83 + 0.5,
// truncated to 2646.
int ToHundredthsMm(int pixels) {
  return static_cast<int>(pixels * kHundredthsMmPerPixel + 0.5);
}

} // namespace

EmfWriter::EmfWriter(QSize size, QString description)
    : size_(size), description_(std::move(description)) {}

// Scans from 1 for a slot freed by DeleteObject, so indices are reused lowest first.
std::uint32_t EmfWriter::AllocateHandle() {
  for (size_t i = 1; i < handleUsed_.size(); ++i)
    if (!handleUsed_[i]) {
      handleUsed_[i] = true;
      return static_cast<std::uint32_t>(i);
    }
  // The table size goes into a 16-bit header field, so it may not grow past 65535 entries.
  if (handleUsed_.size() >= std::numeric_limits<std::uint16_t>::max())
    throw ElmkException("Too many drawing objects for a metafile");
  handleUsed_.push_back(true);
  return static_cast<std::uint32_t>(handleUsed_.size() - 1);
}

void EmfWriter::AddValues(std::uint32_t type, std::initializer_list<std::uint32_t> values) {
  Fields f;
  for (std::uint32_t v : values)
    f.U32(v);
  AddRecord(type, f.data);
}

// Every record begins with its type and its byte size, which is the 8 header bytes plus the
// payload.
void EmfWriter::AddRecord(std::uint32_t type, const QByteArray& payload) {
  Fields f;
  f.U32(type);
  f.U32(static_cast<std::uint32_t>(8 + payload.size()));
  records_ += f.data;
  records_ += payload;
  ++recordCount_;
}

std::uint32_t EmfWriter::CreatePen(std::uint32_t style, int width, std::uint32_t color) {
  const std::uint32_t handle = AllocateHandle();
  Fields f;
  f.U32(handle);
  f.U32(style);
  // The y half of the point is written as 0 on the next line.
  f.I32(width); // LOGPEN width is a point; only x counts
  f.I32(0);
  f.U32(color);
  AddRecord(EMR_CREATEPEN, f.data);
  return handle;
}

std::uint32_t EmfWriter::ExtCreatePen(std::uint32_t style, int width, std::uint32_t color) {
  const std::uint32_t handle = AllocateHandle();
  Fields f;
  f.U32(handle);
  f.U32(0); // no brush bitmap: offBmi, cbBmi, offBits, cbBits
  f.U32(0);
  f.U32(0);
  f.U32(0);
  f.U32(style);
  // Unlike CreatePen, the extended pen stores its width as a single unsigned value.
  f.U32(static_cast<std::uint32_t>(width));
  f.U32(BS_SOLID);
  f.U32(color);
  f.U32(0); // hatch
  f.U32(0); // no custom dash entries
  AddRecord(EMR_EXTCREATEPEN, f.data);
  return handle;
}

std::uint32_t EmfWriter::CreateBrush(std::uint32_t style, std::uint32_t color) {
  const std::uint32_t handle = AllocateHandle();
  Fields f;
  f.U32(handle);
  f.U32(style);
  f.U32(color);
  f.U32(0);
  AddRecord(EMR_CREATEBRUSHINDIRECT, f.data);
  return handle;
}

std::uint32_t EmfWriter::CreateFont(const EmfFont& font) {
  const std::uint32_t handle = AllocateHandle();
  Fields f;
  f.U32(handle);
  f.I32(font.height);
  f.I32(0); // width: from the height
  f.I32(font.escapement);
  f.I32(font.escapement); // orientation: the letters turn with the line
  f.I32(font.weight);
  f.U8(font.italic ? 1 : 0);
  f.U8(font.underline ? 1 : 0);
  f.U8(font.strikeOut ? 1 : 0);
  f.U8(1); // DEFAULT_CHARSET
  f.U8(0); // output precision
  f.U8(0); // clip precision
  f.U8(0); // quality
  f.U8(0); // pitch and family
  // Keeping at most 31 units leaves at least one terminating zero in the 32-unit face name; a
  // 40-character name is cut to 31 units plus one zero.
  const QString face = font.faceName.left(31);
  f.Utf16(face);
  for (qsizetype i = face.size(); i < 32; ++i)
    f.U16(0);
  AddRecord(EMR_EXTCREATEFONTINDIRECTW, f.data);
  return handle;
}

void EmfWriter::SelectObject(std::uint32_t handle) {
  AddValues(EMR_SELECTOBJECT, {handle});
}

void EmfWriter::DeleteObject(std::uint32_t handle) {
  AddValues(EMR_DELETEOBJECT, {handle});
  // Only an index inside the table is freed for reuse; any other handle, such as a stock object,
  // still gets its record but leaves the table unchanged.
  if (handle > 0 && handle < handleUsed_.size()) handleUsed_[handle] = false;
}

void EmfWriter::SetBkMode(std::uint32_t mode) {
  AddValues(EMR_SETBKMODE, {mode});
}

void EmfWriter::SetTextColor(std::uint32_t color) {
  AddValues(EMR_SETTEXTCOLOR, {color});
}

void EmfWriter::SetTextAlign(std::uint32_t align) {
  AddValues(EMR_SETTEXTALIGN, {align});
}

void EmfWriter::SetPolyFillMode(std::uint32_t mode) {
  AddValues(EMR_SETPOLYFILLMODE, {mode});
}

void EmfWriter::SaveDC() {
  AddRecord(EMR_SAVEDC, {});
}

void EmfWriter::RestoreDC() {
  // -1 is relative: it goes back to the most recent SaveDC.
  AddValues(EMR_RESTOREDC, {Bits(-1)});
}

void EmfWriter::IntersectClipRect(const QRect& clip) {
  // right and bottom are written as left + width and top + height, one past the last pixel,
  // because this record excludes those edges.
  AddValues(EMR_INTERSECTCLIPRECT,
            {Bits(clip.left()), Bits(clip.top()), Bits(clip.left() + clip.width()),
             Bits(clip.top() + clip.height())});
}

void EmfWriter::MoveTo(QPoint p) {
  AddValues(EMR_MOVETOEX, {Bits(p.x()), Bits(p.y())});
}

void EmfWriter::LineTo(QPoint p) {
  AddValues(EMR_LINETO, {Bits(p.x()), Bits(p.y())});
}

void EmfWriter::AddPoints(std::uint32_t type16, std::uint32_t type32,
                          const QVector<QPoint>& points) {
  // A type16 of 0 forces the 32-bit form.
  const bool small = type16 != 0 && Fits16(points);
  Fields f;
  f.Rect(BoundsOf(points));
  // The bounds come first and the point count after them, and the count is followed by the points
  // themselves at 4 bytes (16-bit form) or 8 bytes each.
  f.U32(static_cast<std::uint32_t>(points.size()));
  for (const QPoint& p : points) {
    if (small) {
      f.I16(static_cast<std::int16_t>(p.x()));
      f.I16(static_cast<std::int16_t>(p.y()));
    } else {
      f.I32(p.x());
      f.I32(p.y());
    }
  }
  f.PadTo4();
  AddRecord(small ? type16 : type32, f.data);
}

void EmfWriter::Polyline(const QVector<QPoint>& points) {
  AddPoints(EMR_POLYLINE16, EMR_POLYLINE, points);
}

void EmfWriter::Polygon(const QVector<QPoint>& points) {
  AddPoints(EMR_POLYGON16, EMR_POLYGON, points);
}

void EmfWriter::PolyBezierTo(const QVector<QPoint>& points) {
  // No 16-bit type is given, so Bézier points are always stored with 32 bits.
  AddPoints(0, EMR_POLYBEZIERTO, points);
}

void EmfWriter::Ellipse(QPoint topLeft, QPoint bottomRight) {
  AddValues(EMR_ELLIPSE,
            {Bits(topLeft.x()), Bits(topLeft.y()), Bits(bottomRight.x()), Bits(bottomRight.y())});
}

void EmfWriter::Rectangle(QPoint topLeft, QPoint bottomRight) {
  AddValues(EMR_RECTANGLE,
            {Bits(topLeft.x()), Bits(topLeft.y()), Bits(bottomRight.x()), Bits(bottomRight.y())});
}

void EmfWriter::SetPixel(QPoint p, std::uint32_t color) {
  AddValues(EMR_SETPIXELV, {Bits(p.x()), Bits(p.y()), color});
}

void EmfWriter::BeginPath() {
  AddRecord(EMR_BEGINPATH, {});
}
void EmfWriter::CloseFigure() {
  AddRecord(EMR_CLOSEFIGURE, {});
}
void EmfWriter::EndPath() {
  AddRecord(EMR_ENDPATH, {});
}

// The path records carry only their bounds; they act on the path closed by EndPath.
void EmfWriter::AddPathDrawing(std::uint32_t type, const QRect& bounds) {
  Fields f;
  f.Rect(bounds);
  AddRecord(type, f.data);
}

void EmfWriter::StrokePath(const QRect& bounds) {
  AddPathDrawing(EMR_STROKEPATH, bounds);
}
void EmfWriter::FillPath(const QRect& bounds) {
  AddPathDrawing(EMR_FILLPATH, bounds);
}
void EmfWriter::StrokeAndFillPath(const QRect& bounds) {
  AddPathDrawing(EMR_STROKEANDFILLPATH, bounds);
}

void EmfWriter::TextOut(QPoint reference, const QString& text, const QVector<int>& advances,
                        const QRect& bounds) {
  // 76 bytes: 8 for the record header, 16 for bounds, 4 for the graphics mode and 8 for the two
  // scales, plus 40 for the EMRTEXT part (reference, count, string offset, options, rectangle,
  // advances offset). The offsets count from the start of the record.
  constexpr std::uint32_t kFixedSize = 76; // record header, bounds, mode, scales, EMRTEXT
  const auto chars = static_cast<std::uint32_t>(text.size());
  // UTF-16 bytes rounded up to a multiple of 4: 3 characters take 6 bytes, stored in 8.
  const std::uint32_t stringBytes = (2 * chars + 3) / 4 * 4;
  Fields f;
  f.Rect(bounds);
  f.U32(1); // GM_COMPATIBLE
  f.F32(0);
  f.F32(0);
  f.I32(reference.x());
  f.I32(reference.y());
  f.U32(chars);
  f.U32(kFixedSize);
  f.U32(0);             // options: no clipping, no opaque rectangle
  f.Rect(0, 0, -1, -1); // the (unused) clipping rectangle
  // The advances follow the padded string.
  f.U32(kFixedSize + stringBytes);
  f.Utf16(text);
  f.PadTo4();
  for (qsizetype i = 0; i < text.size(); ++i)
    f.I32(i < advances.size() ? advances[i] : 0);
  AddRecord(EMR_EXTTEXTOUTW, f.data);
}

void EmfWriter::StretchImage(const QRect& destination, const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int w = image.width();
  const int h = image.height();
  // An image with no pixels adds no record.
  if (w <= 0 || h <= 0) return;
  // 80 bytes: record header and bounds (24), destination and source origins (16), source size (8),
  // the four offset and size fields of the bitmap (16), usage and raster operation (8),
  // destination size (8). The bits start at 80 + 40 = 120.
  constexpr std::uint32_t kFixedSize = 80;
  constexpr std::uint32_t kInfoSize = 40;
  // 4 bytes per pixel, so each row is already a multiple of 4 bytes as DIB rows must be, and needs
  // no padding.
  const auto bitsSize = static_cast<std::uint32_t>(w) * static_cast<std::uint32_t>(h) * 4;
  Fields f;
  f.Rect(destination);
  f.I32(destination.x());
  f.I32(destination.y());
  f.I32(0);
  f.I32(0);
  f.I32(w);
  f.I32(h);
  f.U32(kFixedSize);
  f.U32(kInfoSize);
  f.U32(kFixedSize + kInfoSize);
  f.U32(bitsSize);
  f.U32(0);          // DIB_RGB_COLORS
  f.U32(0x00CC0020); // SRCCOPY
  f.I32(destination.width());
  f.I32(destination.height());
  // BITMAPINFOHEADER of a bottom-up 32-bit image.
  f.U32(kInfoSize);
  f.I32(w);
  // A positive height declares a bottom-up image, so the rows are written from the last scanline
  // upward.
  f.I32(h);
  f.U16(1);
  f.U16(32);
  f.U32(0);
  f.U32(bitsSize);
  f.I32(3780);
  f.I32(3780);
  f.U32(0);
  f.U32(0);
  for (int y = h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x)
      f.U32(row[x] & 0x00FFFFFFu); // blue, green, red, 0 in memory order
  }
  AddRecord(EMR_STRETCHDIBITS, f.data);
}

void EmfWriter::IncludeBounds(const QRect& covered) {
  // Empty areas are skipped. Uniting a null bounds_ with a rectangle gives that rectangle, so the
  // first drawing starts the bounds.
  if (!covered.isEmpty()) bounds_ = bounds_.united(covered);
}

QByteArray EmfWriter::Finish() const {
  // Description bytes padded to 4, as in TextOut; the description follows the fixed header
  // directly.
  const auto descriptionBytes = static_cast<std::uint32_t>((2 * description_.size() + 3) / 4 * 4);
  const std::uint32_t headerSize = kHeaderSize + descriptionBytes;
  const std::uint32_t totalSize =
      headerSize + static_cast<std::uint32_t>(records_.size()) + kEofSize;
  Fields f;
  f.U32(EMR_HEADER);
  f.U32(headerSize);
  // Drawing outside the picture is left out of the header's bounds.
  f.Rect(bounds_.intersected(QRect(QPoint(0, 0), size_)));
  // The frame spans the whole picture in hundredths of a millimetre at 96 dpi; the frame is
  // inclusive, so its right and bottom are the rounded sizes themselves.
  f.Rect(0, 0, ToHundredthsMm(size_.width()), ToHundredthsMm(size_.height()));
  f.U32(kSignature);
  f.U32(kVersion);
  f.U32(totalSize);
  f.U32(recordCount_ + 2); // with the header and the end-of-file record
  f.U16(static_cast<std::uint16_t>(handleUsed_.size()));
  f.U16(0);
  f.U32(static_cast<std::uint32_t>(description_.size()));
  // The description offset is 0 when there is none, matching the zero character count above.
  f.U32(description_.isEmpty() ? 0 : kHeaderSize);
  f.U32(0); // no palette
  f.I32(kDeviceWidth);
  f.I32(kDeviceHeight);
  f.I32(kDeviceWidthMm);
  f.I32(kDeviceHeightMm);
  f.U32(0); // no pixel format
  f.U32(0);
  f.U32(0); // not OpenGL
  // The reference device's size in micrometres.
  f.U32(kDeviceWidthMm * 1000);
  f.U32(kDeviceHeightMm * 1000);
  f.Utf16(description_);
  f.PadTo4();
  f.data += records_;
  // EOF record: type, size 20, no palette entries, palette offset 16, and the size repeated as the
  // final field.
  f.U32(EMR_EOF);
  f.U32(kEofSize);
  f.U32(0);  // no palette entries
  f.U32(16); // offset of the (absent) palette
  f.U32(kEofSize);
  return f.data;
}

} // namespace plexwarp
