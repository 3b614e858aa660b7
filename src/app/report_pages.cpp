/*
 * Lays a copy of a text document out for a paged device and paints it one page at a time. The copy
 * is measured in the device's own pixels, with the page body as its page size. Each page's band of
 * that layout is then shifted into the margins, clipped and drawn, and a centred page number
 * follows it. The caller's document is left untouched; only the device's margins are zeroed, so
 * the margins set here are the only ones.
 */
#include "app/report_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <memory>

namespace plexwarp {

namespace {

constexpr double kLeft = 20, kTop = 50, kRight = 20, kBottom = 50;
constexpr double kPageNumberSide = 10, kPageNumberEdge = 5;

} // namespace

bool PaintReportPages(const QTextDocument& document, QPagedPaintDevice& device) {
  device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  const QSizeF pagePoints = device.pageLayout().fullRect(QPageLayout::Point).size();
  // The copy is laid out in the device's own pixels: fonts and pictures keep their size.
  const double pixelsPerPoint = device.logicalDpiY() / 72.0;
  // At 300 dots per inch a point is 300/72 ≈ 4.17 pixels. An A4 page about 595 points wide then
  // gives a body of (595 − 40) × 4.17 ≈ 2312 pixels.
  const QSizeF body((pagePoints.width() - kLeft - kRight) * pixelsPerPoint,
                    (pagePoints.height() - kTop - kBottom) * pixelsPerPoint);

  std::unique_ptr<QTextDocument> pages(document.clone());
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF()
                                                              : 10);
  pages->setDefaultFont(arial);
  // The layout must measure text for this device before the page size is set, so that pageCount
  // reflects the device's fonts.
  pages->documentLayout()->setPaintDevice(&device);
  pages->setPageSize(body);
  const int pageCount = pages->pageCount();

  QPainter painter;
  if (!painter.begin(&device)) return false;
  QFont numberFont(QStringLiteral("Arial"));
  numberFont.setPointSizeF(9);
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) device.newPage();
    painter.save();
    // Page n covers layout y from n·H to (n+1)·H. The shift moves that band to the top margin, and
    // the clip, given in layout coordinates, hides the neighbouring pages.
    painter.translate(kLeft * pixelsPerPoint, kTop * pixelsPerPoint - page * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, page * body.height(), body.width(), body.height());
    painter.setClipRect(context.clip);
    context.palette.setColor(QPalette::Text, Qt::black);
    pages->documentLayout()->draw(&painter, context);
    painter.restore();

    painter.setFont(numberFont);
    painter.setPen(Qt::black);
    // The box runs from 45 to 5 points above the bottom edge; bottom alignment puts the number on
    // its lower edge.
    const QRectF numberBox(kPageNumberSide * pixelsPerPoint,
                           (pagePoints.height() - kBottom + kPageNumberEdge) * pixelsPerPoint,
                           (pagePoints.width() - 2 * kPageNumberSide) * pixelsPerPoint,
                           (kBottom - 2 * kPageNumberEdge) * pixelsPerPoint);
    painter.drawText(numberBox, Qt::AlignHCenter | Qt::AlignBottom,
                     QString::asprintf("%d", page + 1));
  }
  return painter.end();
}

} // namespace plexwarp
