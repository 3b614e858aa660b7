// Metafiles written through the EMF paint device, read back record by record; and, where
// LibreOffice is installed, drawn by it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <map>
#include <set>

#include "drawing/emf_format.h"
#include "drawing/emf_paint_device.h"
#include "drawing/plot_arrow.h"
#include "drawing/plot_axes.h"
#include "drawing/plot_markers.h"
#include "drawing/plot_picture.h"
#include "drawing/plot_render.h"
#include "drawing/plot_scale.h"
#include "drawing/plot_text.h"

namespace plexwarp {
namespace {

using namespace emf;

// Byte position of each record in the file, with the type and size read from its first two 32-bit
// words; a record's parameters start at offset + 8.
struct Record {
  std::uint32_t type;
  std::uint32_t size;
  qsizetype offset;
};

// Reads little-endian fields at absolute byte offsets into the metafile. The readers do no range
// checks, so callers keep offsets inside records that Walk returned.
class EmfFile {
public:
  explicit EmfFile(QByteArray bytes) : bytes_(std::move(bytes)) {}
  std::uint32_t U32(qsizetype at) const {
    return qFromLittleEndian<std::uint32_t>(bytes_.constData() + at);
  }
  std::int32_t I32(qsizetype at) const {
    return qFromLittleEndian<std::int32_t>(bytes_.constData() + at);
  }
  std::uint16_t U16(qsizetype at) const {
    return qFromLittleEndian<std::uint16_t>(bytes_.constData() + at);
  }
  // The four 32-bit values are left, top, right and bottom. Building the QRect from two corner
  // points makes right and bottom inclusive, so a stored (0, 0, 240, 180) compares equal to
  // QRect(QPoint(0, 0), QPoint(240, 180)), whose width is 241.
  QRect Rectl(qsizetype at) const { // inclusive-inclusive
    return QRect(QPoint(I32(at), I32(at + 4)), QPoint(I32(at + 8), I32(at + 12)));
  }
  // Reads the code units one at a time, so embedded zero characters are kept as QChar(0); the
  // header description check depends on this.
  QString Utf16(qsizetype at, qsizetype chars) const {
    QString s;
    for (qsizetype i = 0; i < chars; ++i)
      s.append(QChar(U16(at + 2 * i)));
    return s;
  }
  // Walks the records; every size must be a positive multiple of 4 inside the file.
  std::vector<Record> Walk() const {
    std::vector<Record> records;
    qsizetype at = 0;
    // A record needs at least 8 bytes for its type and size words.
    while (at + 8 <= bytes_.size()) {
      const Record r{U32(at), U32(at + 4), at};
      EXPECT_GE(r.size, 8u);
      EXPECT_EQ(r.size % 4, 0u) << "record " << records.size();
      // A size below 8 also stops the walk, because a zero size would never advance the offset and
      // the loop would not end.
      if (r.size < 8 || at + r.size > static_cast<std::uint32_t>(bytes_.size())) {
        ADD_FAILURE() << "record " << records.size() << " runs past the end";
        break;
      }
      records.push_back(r);
      at += r.size;
      // Everything after the end-of-file record counts as trailing bytes, and the check below
      // fails on them.
      if (r.type == EMR_EOF) break;
    }
    // This check also fails when the loop above stopped early on a bad record.
    EXPECT_EQ(at, bytes_.size()) << "bytes after the end-of-file record";
    return records;
  }
  const QByteArray& bytes() const { return bytes_; }

private:
  QByteArray bytes_;
};

// The record types our device writes.
const std::set<std::uint32_t> kKnownTypes = {EMR_HEADER,
                                             EMR_EOF,
                                             EMR_SETBKMODE,
                                             EMR_SETPOLYFILLMODE,
                                             EMR_SETTEXTALIGN,
                                             EMR_SETTEXTCOLOR,
                                             EMR_MOVETOEX,
                                             EMR_SELECTOBJECT,
                                             EMR_CREATEPEN,
                                             EMR_CREATEBRUSHINDIRECT,
                                             EMR_DELETEOBJECT,
                                             EMR_ELLIPSE,
                                             EMR_RECTANGLE,
                                             EMR_LINETO,
                                             EMR_EXTCREATEFONTINDIRECTW,
                                             EMR_EXTTEXTOUTW,
                                             EMR_POLYGON16,
                                             EMR_POLYLINE16,
                                             EMR_EXTCREATEPEN,
                                             EMR_SAVEDC,
                                             EMR_RESTOREDC,
                                             EMR_INTERSECTCLIPRECT};

// Created handles lie below the header's count, are selected only while alive, deleted once,
// none is left at the end; a restored drawing state never brings back a deleted object.
void CheckObjectBookkeeping(const EmfFile& emf, const std::vector<Record>& records) {
  // The 16-bit handle count sits at byte 56 of the header. Every created object index must be
  // below it, and index 0 is never created.
  const std::uint32_t handleCount = emf.U16(56);
  std::set<std::uint32_t> alive;
  std::vector<std::uint32_t> selected; // objects of ours selected so far
  std::vector<std::vector<std::uint32_t>> saved;
  for (const Record& r : records) {
    // In the create, select and delete records, the first parameter (offset + 8) is the object
    // index. Records shorter than 12 bytes get 0, and no case that reads the handle sees such a
    // record.
    const std::uint32_t handle = r.size >= 12 ? emf.U32(r.offset + 8) : 0;
    switch (r.type) {
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_EXTCREATEFONTINDIRECTW:
      EXPECT_GT(handle, 0u);
      EXPECT_LT(handle, handleCount);
      EXPECT_TRUE(alive.insert(handle).second) << "handle " << handle << " created twice";
      break;
    case EMR_SELECTOBJECT:
      // An index with the high bit set is a stock object. It is never created, so it is neither
      // tracked as alive nor recorded as selected.
      EXPECT_TRUE(alive.count(handle) || (handle & 0x80000000u)) << "selects dead " << handle;
      if (!(handle & 0x80000000u)) selected.push_back(handle);
      break;
    case EMR_DELETEOBJECT:
      EXPECT_EQ(alive.erase(handle), 1u) << "deletes dead " << handle;
      // Dropping a deleted object from the selection keeps later SAVEDC snapshots from listing it.
      std::erase(selected, handle);
      break;
    // Saved states form a stack of the selections current at each SAVEDC.
    case EMR_SAVEDC:
      saved.push_back(selected);
      break;
    case EMR_RESTOREDC:
      // An ASSERT here leaves the whole function when a restore has no matching save.
      ASSERT_FALSE(saved.empty());
      // Restoring a state whose selection holds a deleted object would select a dead handle, which
      // is what this detects.
      for (std::uint32_t h : saved.back())
        EXPECT_TRUE(alive.count(h)) << "restores deleted " << h;
      selected = saved.back();
      saved.pop_back();
      break;
    default:
      break;
    }
  }
  // At the end, every created object must have been deleted and every saved state restored.
  EXPECT_TRUE(alive.empty());
  EXPECT_TRUE(saved.empty());
}

// Picture size in pixels for the tests that draw TestPlot.
constexpr int kWidth = 240;
constexpr int kHeight = 180;

// A small plot using every kind of drawing the plot procedures use.
void TestPlot(QPainter& painter, int width, int height, bool) {
  PlotScale scale;
  SetPlotScale(scale, -1, -1, 3, 2, width, height);
  AxesLook axes;
  axes.AxesColor = 0x00000080;
  axes.BackgroundColor = 0x00FFF0E0;
  DrawOrdinationAxes(painter, scale, axes, width, height, -1, -1, 3, 2);
  painter.setPen(QPen(QColor(0, 0, 255), 1, Qt::DashLine));
  painter.drawLine(30, 150, 200, 150);
  painter.setPen(QPen(QColor(0, 128, 0), 3));
  painter.drawLine(30, 160, 200, 160);
  MarkerLook look;
  look.PointColor = 0x00FF0000;
  look.PointFill = true;
  look.radius = 4;
  const QPoint p = *DataToPixel(scale, 2, 1);
  DrawPointMarker(painter, look, p);
  DrawPointLabel(painter, look, p, "12");
  DrawArrow(painter, 1, 0, 0x000000FF, 15, 40, 40, p.x(), p.y());
  const QPoint triangle[3] = {{150, 20}, {170, 20}, {160, 35}};
  painter.setBrush(QColor(255, 200, 0));
  painter.drawPolygon(triangle, 3);
}

// Checks the header fields against the file itself: size, record count, bounds, frame and
// description.
TEST(PlotEmfTest, RecordsHeaderAndDescriptionAreConsistent) {
  FunctionPlot plot(TestPlot);
  const EmfFile emf(RenderPlotEmf(plot, kWidth, kHeight, PictureEmfDescription()));
  const std::vector<Record> records = emf.Walk();
  ASSERT_GE(records.size(), 3u);

  // Header.
  ASSERT_EQ(records.front().type, EMR_HEADER);
  // Header words at bytes 40, 44, 48 and 52: signature, version, total byte count and number of
  // records.
  EXPECT_EQ(emf.U32(40), kSignature);
  EXPECT_EQ(emf.U32(44), kVersion);
  EXPECT_EQ(emf.U32(48), static_cast<std::uint32_t>(emf.bytes().size()));
  EXPECT_EQ(emf.U32(52), records.size());
  // The bounds lie in pixels at byte 8; the frame at byte 24 is in units of 0.01 mm.
  const QRect bounds = emf.Rectl(8);
  EXPECT_FALSE(bounds.isEmpty());
  EXPECT_TRUE(QRect(0, 0, kWidth, kHeight).contains(bounds));
  EXPECT_EQ(bounds.topLeft(), QPoint(0, 0)); // the background fills the whole area
  const QRect frame = emf.Rectl(24);
  EXPECT_EQ(frame.topLeft(), QPoint(0, 0));
  // 240 / 96 inch × 2540 = 6350.
  EXPECT_EQ(frame.right(), 6350); // 240 pixels at 96 dpi in 0.01 mm
  // 180 / 96 × 2540 = 4762.5, which rounds to 4763.
  EXPECT_EQ(frame.bottom(), 4763);
  const std::uint32_t chars = emf.U32(60);
  const std::uint32_t offset = emf.U32(64);
  EXPECT_EQ(offset, kHeaderSize);
  // Two zero-terminated strings followed by a final zero. Here that is 5 + 1 + 12 + 1 + 1 = 20
  // characters.
  EXPECT_EQ(emf.Utf16(offset, chars),
            QString("Ornel") + QChar(0) + "Scatter plot" + QChar(0) + QChar(0));
  // The description is padded to a multiple of 4 bytes. With 20 characters: (40 + 3) / 4 × 4 = 40
  // bytes after the fixed header.
  EXPECT_EQ(records.front().size, kHeaderSize + (2 * chars + 3) / 4 * 4);

  // End of file.
  EXPECT_EQ(records.back().type, EMR_EOF);
  // The end-of-file record holds type, size, palette count, palette offset and a final size word:
  // 5 × 4 = 20 bytes.
  EXPECT_EQ(records.back().size, 20u);

  std::map<std::uint32_t, int> typeCounts;
  for (const Record& r : records) {
    ++typeCounts[r.type];
    EXPECT_TRUE(kKnownTypes.count(r.type)) << "unexpected record type " << r.type;
  }
  CheckObjectBookkeeping(emf, records);
  // Each of these kinds must occur at least once, so TestPlot's drawing really reaches every
  // writer.
  for (std::uint32_t type :
       {EMR_CREATEPEN, EMR_EXTCREATEPEN, EMR_CREATEBRUSHINDIRECT, EMR_RECTANGLE, EMR_ELLIPSE,
        EMR_MOVETOEX, EMR_LINETO, EMR_POLYLINE16, EMR_POLYGON16, EMR_EXTCREATEFONTINDIRECTW,
        EMR_EXTTEXTOUTW, EMR_SETTEXTCOLOR, EMR_SETBKMODE})
    EXPECT_GT(typeCounts[type], 0) << "no record of type " << type;
}

TEST(PlotEmfTest, RecordContentsFollowThePlot) {
  FunctionPlot plot(TestPlot);
  const EmfFile emf(RenderPlotEmf(plot, kWidth, kHeight, QString()));
  // An empty description leaves both the character count and its offset at 0.
  EXPECT_EQ(emf.U32(60), 0u); // no description
  EXPECT_EQ(emf.U32(64), 0u);
  PlotScale scale;
  // Repeats TestPlot's scale to recompute the marker's pixel independently.
  SetPlotScale(scale, -1, -1, 3, 2, kWidth, kHeight);
  const QPoint p = *DataToPixel(scale, 2, 1);

  bool background = false, marker = false, dashed = false, wide = false, label = false;
  bool barbs = false;
  for (const Record& r : emf.Walk()) {
    const qsizetype at = r.offset + 8;
    switch (r.type) {
    case EMR_RECTANGLE:
      // The background rectangle spans the whole picture, with its far corner at (240, 180).
      background |= emf.Rectl(at) == QRect(QPoint(0, 0), QPoint(kWidth, kHeight));
      break;
    case EMR_ELLIPSE: // the marker's box (px - r, py - r, px + r, py + r)
      marker |= emf.Rectl(at) == QRect(p - QPoint(4, 4), p + QPoint(4, 4));
      break;
    case EMR_CREATEPEN: // style, width, colour
      // CREATEPEN parameters: index, then style at +4, width at +8 and colour at +16. The colour
      // is in COLORREF byte order, so QColor(0, 0, 255) is stored as 0xFF0000.
      dashed |= emf.U32(at + 4) == PS_DASH && emf.I32(at + 8) == 1 && emf.U32(at + 16) == 0xFF0000;
      break;
    case EMR_EXTCREATEPEN:
      // EXTCREATEPEN keeps the pen style at +20, where the low byte holds the kind and a flag
      // marks a geometric pen. The width is at +24 and the colour at +32; QColor(0, 128, 0) is
      // stored as 0x008000.
      wide |= (emf.U32(at + 20) & 0xFF) == PS_SOLID && (emf.U32(at + 20) & PS_GEOMETRIC) &&
              emf.U32(at + 24) == 3 && emf.U32(at + 32) == 0x008000;
      break;
    case EMR_POLYLINE16: // the barbs meet at the arrow's tip
      // The point count is at +16 and the points start at +20. A three-point polyline whose middle
      // point is the tip (+24, +26) is a barb, tip, barb pair.
      barbs |= emf.U32(at + 16) == 3 && emf.U16(at + 24) == p.x() && emf.U16(at + 26) == p.y();
      break;
    case EMR_EXTTEXTOUTW: {
      // The text block follows 28 bytes of bounds, graphics mode and scales. Within it, the
      // character count is at +8, and the string offset at +12 is measured from the record's
      // start.
      const qsizetype text = at + 28;
      const std::uint32_t chars = emf.U32(text + 8);
      label |= emf.Utf16(r.offset + emf.U32(text + 12), chars) == "12";
      // The reference x is the marker's x plus its radius of 4.
      EXPECT_EQ(emf.I32(text), p.x() + 4); // reference point at x = px + r, on the baseline
      break;
    }
    default:
      break;
    }
  }
  EXPECT_TRUE(background);
  EXPECT_TRUE(marker);
  EXPECT_TRUE(dashed);
  EXPECT_TRUE(wide);
  EXPECT_TRUE(barbs);
  EXPECT_TRUE(label);
}

// An axis title that reads upwards is written with a font turned by 90 degrees (escapement and
// orientation 900), other text with an upright one; the text's box covers a tall, narrow area.
TEST(PlotEmfTest, UpwardTextIsWrittenWithATurnedFont) {
  FunctionPlot plot([](QPainter& painter, int, int, bool) {
    painter.setFont(AxisTitleFont());
    DrawUpwardText(painter, QPoint(60, 90), QStringLiteral("ln(Var)"));
    DrawAnchoredText(painter, QPoint(150, 90), TextAnchor::Centre, QStringLiteral("ln(BE)"));
  });
  const EmfFile emf(RenderPlotEmf(plot, kWidth, kHeight, QString()));
  std::vector<int> escapements;
  std::map<QString, QRect> boxes;
  for (const Record& r : emf.Walk()) {
    const qsizetype at = r.offset + 8;
    if (r.type == EMR_EXTCREATEFONTINDIRECTW) {
      // The font index is at +0; the LOGFONTW escapement is at +12 and the orientation at +16, in
      // tenths of a degree.
      escapements.push_back(emf.I32(at + 12));
      EXPECT_EQ(emf.I32(at + 16), emf.I32(at + 12)) << "orientation follows the escapement";
    }
    if (r.type == EMR_EXTTEXTOUTW) {
      const qsizetype text = at + 28;
      boxes[emf.Utf16(r.offset + emf.U32(text + 12), emf.U32(text + 8))] = emf.Rectl(at);
    }
  }
  // Exactly two fonts are created, in drawing order: the turned one first, then the upright one.
  EXPECT_EQ(escapements, (std::vector<int>{900, 0}));
  ASSERT_EQ(boxes.size(), 2u);
  const QRect upward = boxes.at(QStringLiteral("ln(Var)"));
  EXPECT_GT(upward.height(), upward.width());
  EXPECT_TRUE(upward.contains(QPoint(60, 90)));
  const QRect across = boxes.at(QStringLiteral("ln(BE)"));
  EXPECT_GT(across.width(), across.height());
}

// 40000 exceeds the 16-bit maximum of 32767, so the whole polyline has to be written with 32-bit
// points.
TEST(PlotEmfTest, CoordinatesBeyond16BitsUse32BitRecords) {
  FunctionPlot plot([](QPainter& painter, int, int, bool) {
    const QPoint line[3] = {{0, 0}, {40000, 10}, {5, 5}};
    painter.drawPolyline(line, 3);
  });
  const EmfFile emf(RenderPlotEmf(plot, 50, 50, QString()));
  int wide = 0;
  for (const Record& r : emf.Walk()) {
    EXPECT_NE(r.type, EMR_POLYLINE16);
    if (r.type == EMR_POLYLINE) {
      ++wide;
      // The point count is at +16 and the 32-bit points start at +20, so +28 is the second point's
      // x.
      EXPECT_EQ(emf.I32(r.offset + 8 + 20 + 8), 40000);
    }
  }
  EXPECT_EQ(wide, 1);
  // Bounds are kept inside the 50 × 50 picture, so the far x is the last column, 49, not 40000.
  EXPECT_EQ(emf.Rectl(8), QRect(QPoint(0, 0), QPoint(49, 11))); // bounds clipped to the picture
}

TEST(PlotEmfTest, ClippingSavesAndRestoresTheDrawingState) {
  FunctionPlot plot([](QPainter& painter, int, int, bool) {
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(0, 0, 50, 50);
    painter.setClipRect(QRect(10, 10, 20, 20));
    painter.setPen(QPen(Qt::blue, 3));
    painter.drawLine(0, 50, 50, 0);
    painter.setClipping(false);
    painter.drawLine(0, 25, 50, 25);
  });
  const EmfFile emf(RenderPlotEmf(plot, 50, 50, QString()));
  const std::vector<Record> records = emf.Walk();
  CheckObjectBookkeeping(emf, records);
  std::vector<std::uint32_t> order;
  for (const Record& r : records) {
    if (r.type == EMR_SAVEDC || r.type == EMR_RESTOREDC || r.type == EMR_LINETO)
      order.push_back(r.type);
    if (r.type == EMR_INTERSECTCLIPRECT) {
      order.push_back(r.type);
      // QRect(10, 10, 20, 20) ends at the inclusive corner (29, 29), but the record stores the
      // edge just past it, (30, 30).
      EXPECT_EQ(emf.Rectl(r.offset + 8), QRect(QPoint(10, 10), QPoint(30, 30)));
    }
  }
  // The clip rectangle is wrapped in SAVEDC / RESTOREDC. Turning clipping off restores the saved
  // state, and only the middle line is drawn clipped.
  const std::vector<std::uint32_t> expected = {EMR_LINETO, EMR_SAVEDC,    EMR_INTERSECTCLIPRECT,
                                               EMR_LINETO, EMR_RESTOREDC, EMR_LINETO};
  EXPECT_EQ(order, expected);
}

// The painter fills an opaque text background itself: a rectangle in the background colour
// before the text, which stays transparent in the metafile.
TEST(PlotEmfTest, OpaqueTextBackgroundIsARectangleBeforeTheText) {
  FunctionPlot plot([](QPainter& painter, int, int, bool) {
    painter.drawText(QPoint(5, 20), "a");
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor(1, 2, 3));
    painter.drawText(QPoint(5, 40), "b");
  });
  const EmfFile emf(RenderPlotEmf(plot, 50, 50, QString()));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> seen; // type, first value
  for (const Record& r : emf.Walk())
    if (r.type == EMR_SETBKMODE || r.type == EMR_CREATEBRUSHINDIRECT || r.type == EMR_RECTANGLE ||
        r.type == EMR_EXTTEXTOUTW)
      seen.emplace_back(r.type, r.type == EMR_SETBKMODE             ? emf.U32(r.offset + 8)
                                : r.type == EMR_CREATEBRUSHINDIRECT ? emf.U32(r.offset + 16)
                                                                    : 0);
  // Background mode is set to transparent just once. The opaque background of the second text
  // arrives as a brush and a rectangle drawn before that text.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
      {EMR_SETBKMODE, kTransparent},
      {EMR_EXTTEXTOUTW, 0},
      {EMR_CREATEBRUSHINDIRECT, 0x030201},
      {EMR_RECTANGLE, 0},
      {EMR_EXTTEXTOUTW, 0}};
  EXPECT_EQ(seen, expected);
}

// A real client draws our metafile: LibreOffice converts it to PNG, which must show the plot.
TEST(PlotEmfTest, LibreOfficeDrawsTheMetafile) {
  const QString office = QStandardPaths::findExecutable("libreoffice");
  // Skips rather than fails on machines without LibreOffice.
  if (office.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir;
  // Setting PLEXWARP_KEEP_PICTURES to any non-empty value keeps the EMF and PNG for inspection.
  dir.setAutoRemove(qEnvironmentVariableIsEmpty("PLEXWARP_KEEP_PICTURES"));
  ASSERT_TRUE(dir.isValid());
  const QString emfName = dir.filePath("plot.emf");
  FunctionPlot plot(TestPlot);
  SavePlotPicture(plot, emfName.toStdString(), kWidth, kHeight);
  QProcess process;
  // A user installation inside the temporary directory makes the conversion run with its own fresh
  // profile.
  process.start(office, {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless",
                         "--convert-to", "png", "--outdir", dir.path(), emfName});
  // Waits up to 180000 ms, that is three minutes, since a first start has to build the profile.
  ASSERT_TRUE(process.waitForFinished(180000)) << "LibreOffice did not finish";
  const QImage png(dir.filePath("plot.png"));
  ASSERT_FALSE(png.isNull()) << process.readAllStandardError().toStdString();
  if (!dir.autoRemove()) std::printf("pictures kept in %s\n", qPrintable(dir.path()));
  // The picture sits somewhere on LibreOffice's page: find the area that is not white.
  QRect drawn;
  // The drawn area is the bounding box of every pixel darker than grey 0xF8.
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x)
      if (qGray(png.pixel(x, y)) < 0xF8) drawn = drawn.united(QRect(x, y, 1, 1));
  ASSERT_FALSE(drawn.isEmpty()) << "the picture is blank";
  // The picture must keep its 240 : 180 = 1.33 shape within 0.05, whatever scale LibreOffice
  // chooses.
  EXPECT_NEAR(static_cast<double>(drawn.width()) / drawn.height(),
              static_cast<double>(kWidth) / kHeight, 0.05);
  int background = 0, blue = 0, dark = 0;
  for (int y = drawn.top(); y <= drawn.bottom(); ++y)
    for (int x = drawn.left(); x <= drawn.right(); ++x) {
      const QColor c = png.pixelColor(x, y);
      // TestPlot's background 0x00FFF0E0 is RGB(0xE0, 0xF0, 0xFF). The bounds bracket it, and red
      // below 0xF0 excludes white.
      if (c.red() > 0xD8 && c.green() > 0xE0 && c.blue() > 0xF0 && c.red() < 0xF0) ++background;
      if (c.blue() > 0xC0 && c.red() < 0x60 && c.green() < 0x60) ++blue;
      // Dark reds and near-blacks: the axes' RGB(0x80, 0, 0) and the label text.
      if (c.red() < 0xA0 && c.green() < 0x40 && c.blue() < 0x40) ++dark;
    }
  const int total = drawn.width() * drawn.height();
  // The background must cover more than half the drawn area, since it fills the whole plot.
  EXPECT_GT(background, total / 2) << "the background colour is missing";
  EXPECT_GT(blue, 20) << "the marker is missing";
  EXPECT_GT(dark, 50) << "the axes and the label are missing";
}

} // namespace
} // namespace plexwarp
