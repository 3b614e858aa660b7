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
// The document is laid out in the screen's logical pixels (96 per inch) and scaled to the
// device, so fonts and pictures keep their size on any resolution.
constexpr double kLayoutDpi = 96;

} // namespace

bool PaintReportPages(const QTextDocument& document, QPagedPaintDevice& device) {
  device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  const QSizeF pagePoints = device.pageLayout().fullRect(QPageLayout::Point).size();
  const double toLayout = kLayoutDpi / 72.0;
  const QSizeF body((pagePoints.width() - kLeft - kRight) * toLayout,
                    (pagePoints.height() - kTop - kBottom) * toLayout);

  std::unique_ptr<QTextDocument> pages(document.clone());
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF()
                                                              : 10);
  pages->setDefaultFont(arial);
  pages->setPageSize(body);
  const int pageCount = pages->pageCount();

  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double scale = device.logicalDpiX() / kLayoutDpi;
  QFont numberFont(QStringLiteral("Arial"));
  numberFont.setPointSizeF(9);
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) device.newPage();
    painter.save();
    painter.scale(scale, scale);
    painter.translate(kLeft * toLayout, kTop * toLayout - page * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, page * body.height(), body.width(), body.height());
    painter.setClipRect(context.clip);
    context.palette.setColor(QPalette::Text, Qt::black);
    pages->documentLayout()->draw(&painter, context);
    painter.restore();

    painter.save();
    painter.scale(scale, scale);
    painter.setFont(numberFont);
    painter.setPen(Qt::black);
    const QRectF numberBox(kPageNumberSide * toLayout,
                           (pagePoints.height() - kBottom + kPageNumberEdge) * toLayout,
                           (pagePoints.width() - 2 * kPageNumberSide) * toLayout,
                           (kBottom - 2 * kPageNumberEdge) * toLayout);
    painter.drawText(numberBox, Qt::AlignHCenter | Qt::AlignBottom,
                     QString::asprintf("%d", page + 1));
    painter.restore();
  }
  return painter.end();
}

} // namespace plexwarp
