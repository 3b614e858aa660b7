#pragma once
// Builds an Enhanced Metafile record by record: object creation and selection, drawing state,
// drawing records, and at the end the header (bounds, frame, description, record count, byte
// size, handle count) and the end-of-file record. All numbers little-endian. Knows nothing of
// painters: the paint engine translates what a plot paints into these calls.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <cstdint>
#include <initializer_list>
#include <vector>

class QImage;

namespace plexwarp {

// The GDI font description of a text record.
struct EmfFont {
  int height = 0; // negative: character height in pixels
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  QString faceName;
  // The direction of the text in tenths of a degree, counterclockwise: 900 reads upwards.
  int escapement = 0;
};

class EmfWriter {
public:
  // size: the picture in pixels of the reference device (a 96 dpi screen). description: the
  // header's description string as stored (application, NUL, title, NUL, NUL), or empty.
  EmfWriter(QSize size, QString description);

  // Objects get the lowest free index of the handle table; 0 is the metafile's own.
  std::uint32_t CreatePen(std::uint32_t style, int width, std::uint32_t color);
  std::uint32_t ExtCreatePen(std::uint32_t style, int width, std::uint32_t color);
  std::uint32_t CreateBrush(std::uint32_t style, std::uint32_t color);
  std::uint32_t CreateFont(const EmfFont& font);
  void SelectObject(std::uint32_t handle); // an index or a stock object
  void DeleteObject(std::uint32_t handle);

  void SetBkMode(std::uint32_t mode);
  void SetTextColor(std::uint32_t color);
  void SetTextAlign(std::uint32_t align);
  void SetPolyFillMode(std::uint32_t mode);

  // Drawing state kept on a stack; RestoreDC returns to the state of the last SaveDC.
  void SaveDC();
  void RestoreDC();
  // Limits drawing to the rectangle (right and bottom edges excluded).
  void IntersectClipRect(const QRect& clip);

  void MoveTo(QPoint p);
  void LineTo(QPoint p);
  void Polyline(const QVector<QPoint>& points);
  void Polygon(const QVector<QPoint>& points);
  void PolyBezierTo(const QVector<QPoint>& points);
  // box: left, top, right, bottom as GDI takes them (right and bottom excluded).
  void Ellipse(QPoint topLeft, QPoint bottomRight);
  void Rectangle(QPoint topLeft, QPoint bottomRight);
  void SetPixel(QPoint p, std::uint32_t color);

  void BeginPath();
  void CloseFigure();
  void EndPath();
  // After EndPath: outline, fill or both of the path; bounds as drawn.
  void StrokePath(const QRect& bounds);
  void FillPath(const QRect& bounds);
  void StrokeAndFillPath(const QRect& bounds);

  // Text at its baseline reference point with the advance of each UTF-16 unit.
  void TextOut(QPoint reference, const QString& text, const QVector<int>& advances,
               const QRect& bounds);
  // An image stretched over the destination rectangle.
  void StretchImage(const QRect& destination, const QImage& image);

  // Widens the header's bounds by what a drawing covered (device pixels, inclusive).
  void IncludeBounds(const QRect& covered);

  // The whole metafile: header, the records so far, end-of-file.
  QByteArray Finish() const;

private:
  std::uint32_t AllocateHandle();
  void AddRecord(std::uint32_t type, const QByteArray& payload);
  void AddValues(std::uint32_t type, std::initializer_list<std::uint32_t> values);
  void AddPoints(std::uint32_t type16, std::uint32_t type32, const QVector<QPoint>& points);
  void AddPathDrawing(std::uint32_t type, const QRect& bounds);

  QSize size_;
  QString description_;
  QByteArray records_;
  std::uint32_t recordCount_ = 0;
  std::vector<bool> handleUsed_{true}; // index 0 is the metafile itself
  QRect bounds_;
};

} // namespace plexwarp
