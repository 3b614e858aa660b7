#include "app/report_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace plexwarp {

namespace {

constexpr int kSize = 32;
const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 250);
const QColor kAccent(30, 100, 200);

void Letter(QPainter& p, const QString& text, bool bold, bool italic, int size = 20,
            QRectF box = QRectF(0, 0, kSize, kSize)) {
  QFont font(QStringLiteral("Serif"));
  font.setPixelSize(size);
  font.setBold(bold);
  font.setItalic(italic);
  p.setFont(font);
  p.setPen(kInk);
  p.drawText(box, Qt::AlignCenter, text);
}

void Lines(QPainter& p, const QList<std::pair<int, int>>& spans, int top = 7, int step = 6) {
  p.setPen(QPen(kInk, 2));
  int y = top;
  for (const auto& [x0, x1] : spans) {
    p.drawLine(x0, y, x1, y);
    y += step;
  }
}

void Page(QPainter& p, QRectF r) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(kPaper);
  p.drawRect(r);
  p.setBrush(Qt::NoBrush);
}

void Arrow(QPainter& p, bool forward) {
  QPainterPath path;
  p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (forward) {
    path.moveTo(7, 22);
    path.cubicTo(7, 10, 20, 8, 25, 14);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({{18, 14}, {25, 14}, {25, 7}}));
  } else {
    path.moveTo(25, 22);
    path.cubicTo(25, 10, 12, 8, 7, 14);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({{14, 14}, {7, 14}, {7, 7}}));
  }
}

void IndentArrow(QPainter& p, bool more) {
  Lines(p, {{14, 28}, {14, 28}, {14, 28}, {4, 28}}, 6, 7);
  p.setPen(QPen(kAccent, 2));
  p.setBrush(kAccent);
  if (more)
    p.drawPolygon(QPolygonF({{3, 7}, {10, 12}, {3, 17}}));
  else
    p.drawPolygon(QPolygonF({{10, 7}, {3, 12}, {10, 17}}));
}

using Drawing = std::function<void(QPainter&)>;

const std::map<QString, Drawing>& Drawings() {
  static const std::map<QString, Drawing> drawings{
      {"open",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(240, 200, 90));
         p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {14, 11}, {28, 11}, {28, 26}, {3, 26}}));
         p.setBrush(QColor(250, 220, 120));
         p.drawPolygon(QPolygonF({{3, 26}, {8, 15}, {31, 15}, {28, 26}}));
       }},
      {"save",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(kAccent);
         p.drawRect(QRectF(4, 4, 24, 24));
         p.setBrush(kPaper);
         p.drawRect(QRectF(9, 4, 14, 9));
         p.drawRect(QRectF(8, 18, 16, 10));
       }},
      {"copy",
       [](QPainter& p) {
         Page(p, QRectF(4, 3, 15, 19));
         Page(p, QRectF(12, 10, 15, 19));
       }},
      {"paste",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(QColor(190, 140, 80));
         p.drawRect(QRectF(5, 5, 20, 24));
         Page(p, QRectF(13, 12, 15, 17));
         p.setBrush(QColor(160, 160, 160));
         p.drawRect(QRectF(10, 2, 10, 6));
       }},
      {"cut",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 2));
         p.drawLine(9, 3, 20, 21);
         p.drawLine(23, 3, 12, 21);
         p.drawEllipse(QPointF(9, 25), 4.5, 4.5);
         p.drawEllipse(QPointF(23, 25), 4.5, 4.5);
       }},
      {"undo", [](QPainter& p) { Arrow(p, false); }},
      {"redo", [](QPainter& p) { Arrow(p, true); }},
      {"bold", [](QPainter& p) { Letter(p, "B", true, false, 22); }},
      {"italic", [](QPainter& p) { Letter(p, "I", false, true, 22); }},
      {"underline",
       [](QPainter& p) {
         Letter(p, "U", false, false, 20, QRectF(0, -3, kSize, kSize));
         p.drawLine(8, 27, 24, 27);
       }},
      {"strike",
       [](QPainter& p) {
         Letter(p, "S", false, false, 22);
         p.setPen(QPen(Qt::red, 2));
         p.drawLine(5, 17, 27, 17);
       }},
      {"subscript",
       [](QPainter& p) {
         Letter(p, "x", false, false, 20, QRectF(0, 0, 20, 28));
         p.setPen(kAccent);
         Letter(p, "2", true, false, 12, QRectF(16, 14, 14, 16));
       }},
      {"superscript",
       [](QPainter& p) {
         Letter(p, "x", false, false, 20, QRectF(0, 4, 20, 28));
         Letter(p, "2", true, false, 12, QRectF(16, 2, 14, 16));
       }},
      {"picture",
       [](QPainter& p) {
         Page(p, QRectF(3, 5, 26, 22));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(60, 160, 60));
         p.drawPolygon(QPolygonF({{4, 26}, {13, 13}, {20, 22}, {23, 18}, {28, 26}}));
         p.setBrush(QColor(240, 190, 40));
         p.drawEllipse(QPointF(22, 11), 3, 3);
       }},
      {"special", [](QPainter& p) { Letter(p, QString(QChar(0x03A9)), false, false, 22); }},
      {"bullets",
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(kInk);
         for (int y : {7, 16, 25})
           p.drawEllipse(QPointF(6, y), 2.5, 2.5);
         Lines(p, {{12, 28}, {12, 28}, {12, 28}}, 7, 9);
       }},
      {"numbers",
       [](QPainter& p) {
         for (int i = 0; i < 3; ++i)
           Letter(p, QString::number(i + 1), true, false, 9, QRectF(0, 2 + 9 * i, 10, 10));
         Lines(p, {{12, 28}, {12, 28}, {12, 28}}, 7, 9);
       }},
      {"textcolour",
       [](QPainter& p) {
         Letter(p, "A", true, false, 20, QRectF(0, -3, kSize, kSize));
         p.fillRect(QRectF(5, 24, 22, 5), Qt::red);
       }},
      {"background",
       [](QPainter& p) {
         p.fillRect(QRectF(4, 4, 24, 24), QColor(255, 240, 80));
         Letter(p, "A", true, false, 20);
       }},
      {"left",
       [](QPainter& p) {
         Lines(p, {{4, 28}, {4, 20}, {4, 28}, {4, 18}}, 7, 6);
       }},
      {"centre",
       [](QPainter& p) {
         Lines(p, {{4, 28}, {9, 23}, {4, 28}, {10, 22}}, 7, 6);
       }},
      {"right",
       [](QPainter& p) {
         Lines(p, {{4, 28}, {12, 28}, {4, 28}, {14, 28}}, 7, 6);
       }},
      {"link",
       [](QPainter& p) {
         p.setPen(QPen(kAccent, 3));
         p.drawRoundedRect(QRectF(3, 11, 15, 10), 5, 5);
         p.drawRoundedRect(QRectF(14, 11, 15, 10), 5, 5);
       }},
      {"indentmore", [](QPainter& p) { IndentArrow(p, true); }},
      {"indentless", [](QPainter& p) { IndentArrow(p, false); }},
  };
  return drawings;
}

} // namespace

QIcon ToolIcon(const QString& themeName, const QString& drawing) {
  if (QIcon::hasThemeIcon(themeName)) return QIcon::fromTheme(themeName);
  const auto found = Drawings().find(drawing);
  if (found == Drawings().end()) return {};
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  found->second(painter);
  painter.end();
  return QIcon(pixmap);
}

} // namespace plexwarp
