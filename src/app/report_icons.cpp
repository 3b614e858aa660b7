/*
 * Gives tool buttons an icon from the desktop theme when the theme has one, and otherwise from a
 * named vector drawing. Each drawing paints on a 32-unit grid through a painter that
 * DrawnIconEngine has moved and scaled to the target rectangle. The engine derives the colours
 * from the icon mode, so one drawing serves every size as well as the disabled state. Pixmaps are
 * made by painting into a transparent pixmap whose size is the requested size times the device
 * scale.
 */
#include "app/report_icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <functional>
#include <map>

namespace plexwarp {

namespace {

// The side of the drawing grid; every coordinate in the drawings is in these units.
constexpr int kSize = 32;

// The colours of a drawing, taken from the application's palette when the icon is painted: the
// ink is the text colour of the window (so the icons stand out on a dark style as on a light
// one), the paper of pages is the colour of text fields, the accent the selection colour.
struct Ink {
  QColor ink, paper, accent;
};

Ink InkOf(QIcon::Mode mode) {
  const QPalette palette = QGuiApplication::palette();
  const QPalette::ColorGroup group =
      mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
  return {palette.color(group, QPalette::WindowText), palette.color(group, QPalette::Base),
          palette.color(group, QPalette::Highlight)};
}

// Draws text centred in box. The default box is the whole grid; callers shift or shrink it to
// place raised, lowered or small glyphs.
void Letter(QPainter& p, const QColor& colour, const QString& text, bool bold, bool italic,
            int size = 20, QRectF box = QRectF(0, 0, kSize, kSize)) {
  QFont font(QStringLiteral("Serif"));
  font.setPixelSize(size);
  font.setBold(bold);
  font.setItalic(italic);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

// Draws one horizontal stroke per span, from x0 to x1, moving down by step from top. For example,
// top 7 and step 6 with four spans draw at y = 7, 13, 19 and 25.
void Lines(QPainter& p, const Ink& c, const QList<std::pair<int, int>>& spans, int top = 7,
           int step = 6) {
  p.setPen(QPen(c.ink, 2));
  int y = top;
  for (const auto& [x0, x1] : spans) {
    p.drawLine(x0, y, x1, y);
    y += step;
  }
}

void Page(QPainter& p, const Ink& c, QRectF r) {
  p.setPen(QPen(c.ink, 1.5));
  p.setBrush(c.paper);
  p.drawRect(r);
  // The brush is reset so that later strokes of the same drawing are not filled with paper.
  p.setBrush(Qt::NoBrush);
}

// The two arrows are mirror images about x = 16: each x in one equals 32 minus the matching x in
// the other, for example 7 and 25.
void Arrow(QPainter& p, const Ink& c, bool forward) {
  QPainterPath path;
  p.setPen(QPen(c.accent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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

void IndentArrow(QPainter& p, const Ink& c, bool more) {
  // Three short lines on the right and a full-width fourth, at y = 6, 13, 20 and 27, which leaves
  // the upper left free for the triangle.
  Lines(p, c, {{14, 28}, {14, 28}, {14, 28}, {4, 28}}, 6, 7);
  p.setPen(QPen(c.accent, 2));
  p.setBrush(c.accent);
  // The triangle spans x 3 to 10 and points right for more indent and left for less.
  if (more)
    p.drawPolygon(QPolygonF({{3, 7}, {10, 12}, {3, 17}}));
  else
    p.drawPolygon(QPolygonF({{10, 7}, {3, 12}, {10, 17}}));
}

using Drawing = std::function<void(QPainter&, const Ink&)>;

// Built once on first use. Its keys are the names that callers pass as ToolIcon's second argument.
const std::map<QString, Drawing>& Drawings() {
  static const std::map<QString, Drawing> drawings{
      {"open",
       [](QPainter& p, const Ink& c) {
         p.setPen(QPen(c.ink, 1.5));
         // The folder's colours are fixed rather than taken from the palette; only the outline
         // follows the ink.
         p.setBrush(QColor(240, 200, 90));
         p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {14, 11}, {28, 11}, {28, 26}, {3, 26}}));
         p.setBrush(QColor(250, 220, 120));
         p.drawPolygon(QPolygonF({{3, 26}, {8, 15}, {31, 15}, {28, 26}}));
       }},
      {"save",
       [](QPainter& p, const Ink& c) {
         p.setPen(QPen(c.ink, 1.5));
         p.setBrush(c.accent);
         p.drawRect(QRectF(4, 4, 24, 24));
         p.setBrush(c.paper);
         p.drawRect(QRectF(9, 4, 14, 9));
         p.drawRect(QRectF(8, 18, 16, 10));
       }},
      {"copy",
       [](QPainter& p, const Ink& c) {
         Page(p, c, QRectF(4, 3, 15, 19));
         // The second page is drawn after the first, so its paper covers the overlapping corner.
         Page(p, c, QRectF(12, 10, 15, 19));
       }},
      {"paste",
       [](QPainter& p, const Ink& c) {
         p.setPen(QPen(c.ink, 1.5));
         p.setBrush(QColor(190, 140, 80));
         p.drawRect(QRectF(5, 5, 20, 24));
         Page(p, c, QRectF(13, 12, 15, 17));
         p.setBrush(QColor(160, 160, 160));
         // Drawn last so the clip covers the board's top edge at y = 5.
         p.drawRect(QRectF(10, 2, 10, 6));
       }},
      {"cut",
       [](QPainter& p, const Ink& c) {
         p.setPen(QPen(c.ink, 2));
         p.drawLine(9, 3, 20, 21);
         p.drawLine(23, 3, 12, 21);
         p.drawEllipse(QPointF(9, 25), 4.5, 4.5);
         p.drawEllipse(QPointF(23, 25), 4.5, 4.5);
       }},
      {"undo", [](QPainter& p, const Ink& c) { Arrow(p, c, false); }},
      {"redo", [](QPainter& p, const Ink& c) { Arrow(p, c, true); }},
      {"bold", [](QPainter& p, const Ink& c) { Letter(p, c.ink, "B", true, false, 22); }},
      {"italic", [](QPainter& p, const Ink& c) { Letter(p, c.ink, "I", false, true, 22); }},
      {"underline",
       [](QPainter& p, const Ink& c) {
         // The box is raised 3 units so the letter clears the underline at y = 27, which is drawn
         // with the 1-wide pen that Letter left set.
         Letter(p, c.ink, "U", false, false, 20, QRectF(0, -3, kSize, kSize));
         p.drawLine(8, 27, 24, 27);
       }},
      {"strike",
       [](QPainter& p, const Ink& c) {
         Letter(p, c.ink, "S", false, false, 22);
         p.setPen(QPen(Qt::red, 2));
         p.drawLine(5, 17, 27, 17);
       }},
      {"subscript",
       [](QPainter& p, const Ink& c) {
         // The base letter is confined to the left 20 units and the small digit sits at the lower
         // right; superscript below moves both up instead.
         Letter(p, c.ink, "x", false, false, 20, QRectF(0, 0, 20, 28));
         Letter(p, c.accent, "2", true, false, 12, QRectF(16, 14, 14, 16));
       }},
      {"superscript",
       [](QPainter& p, const Ink& c) {
         Letter(p, c.ink, "x", false, false, 20, QRectF(0, 4, 20, 28));
         Letter(p, c.accent, "2", true, false, 12, QRectF(16, 2, 14, 16));
       }},
      {"picture",
       [](QPainter& p, const Ink& c) {
         Page(p, c, QRectF(3, 5, 26, 22));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(60, 160, 60));
         p.drawPolygon(QPolygonF({{4, 26}, {13, 13}, {20, 22}, {23, 18}, {28, 26}}));
         p.setBrush(QColor(240, 190, 40));
         p.drawEllipse(QPointF(22, 11), 3, 3);
       }},
      {"special", [](QPainter& p,
                     const Ink& c) { Letter(p, c.ink, QString(QChar(0x03A9)), false, false, 22); }},
      {"bullets",
       [](QPainter& p, const Ink& c) {
         p.setPen(Qt::NoPen);
         p.setBrush(c.ink);
         // The dots at y = 7, 16 and 25 line up with the three lines drawn below from top 7 in
         // steps of 9.
         for (int y : {7, 16, 25})
           p.drawEllipse(QPointF(6, y), 2.5, 2.5);
         Lines(p, c, {{12, 28}, {12, 28}, {12, 28}}, 7, 9);
       }},
      {"numbers",
       [](QPainter& p, const Ink& c) {
         for (int i = 0; i < 3; ++i)
           Letter(p, c.ink, QString::number(i + 1), true, false, 9, QRectF(0, 2 + 9 * i, 10, 10));
         Lines(p, c, {{12, 28}, {12, 28}, {12, 28}}, 7, 9);
       }},
      {"textcolour",
       [](QPainter& p, const Ink& c) {
         Letter(p, c.ink, "A", true, false, 20, QRectF(0, -3, kSize, kSize));
         p.fillRect(QRectF(5, 24, 22, 5), Qt::red);
       }},
      {"background",
       [](QPainter& p, const Ink&) {
         // A dark letter on a yellow swatch reads on every style.
         p.fillRect(QRectF(4, 4, 24, 24), QColor(255, 240, 80));
         Letter(p, QColor(20, 20, 20), "A", true, false, 20);
       }},
      {"left",
       [](QPainter& p, const Ink& c) {
         Lines(p, c, {{4, 28}, {4, 20}, {4, 28}, {4, 18}}, 7, 6);
       }},
      {"centre",
       [](QPainter& p, const Ink& c) {
         // The short lines are trimmed equally at both ends: 9 to 23 is 5 in from 4 and 28, and 10
         // to 22 is 6 in.
         Lines(p, c, {{4, 28}, {9, 23}, {4, 28}, {10, 22}}, 7, 6);
       }},
      {"right",
       [](QPainter& p, const Ink& c) {
         // The short lines start late and all end at 28.
         Lines(p, c, {{4, 28}, {12, 28}, {4, 28}, {14, 28}}, 7, 6);
       }},
      {"link",
       [](QPainter& p, const Ink& c) {
         p.setPen(QPen(c.accent, 3));
         p.drawRoundedRect(QRectF(3, 11, 15, 10), 5, 5);
         p.drawRoundedRect(QRectF(14, 11, 15, 10), 5, 5);
       }},
      {"indentmore", [](QPainter& p, const Ink& c) { IndentArrow(p, c, true); }},
      {"indentless", [](QPainter& p, const Ink& c) { IndentArrow(p, c, false); }},
  };
  return drawings;
}

// Paints a drawing whenever the icon is shown, in the colours of the palette of that moment: a
// change of the window style repaints the buttons, and with them their icons.
class DrawnIconEngine : public QIconEngine {
public:
  explicit DrawnIconEngine(Drawing drawing) : drawing_(std::move(drawing)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // Saving and restoring keep the translation, scale and render hint out of the caller's
    // painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    // For example, a 16 by 16 rectangle scales by 0.5, so the grid fills it; a rectangle that is
    // not square stretches the drawing.
    painter->scale(rect.width() / double(kSize), rect.height() / double(kSize));
    drawing_(*painter, InkOf(mode));
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // Holds size times scale in device pixels: with a scale of 2, a 16 by 16 request gives 32 by
    // 32 pixels that are drawn at 16 by 16 logical size.
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    {
      // Scoped so that the painter has finished with the pixmap before the ratio is set and the
      // pixmap is returned.
      QPainter painter(&pixmap);
      paint(&painter, QRect(QPoint(), pixmap.size()), mode, state);
    }
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
  }

  // A drawing fits any size, so the requested size is also the actual size.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QIconEngine* clone() const override { return new DrawnIconEngine(drawing_); }
  QString key() const override { return QStringLiteral("plexwarp-drawn"); }

private:
  Drawing drawing_;
};

} // namespace

QIcon ToolIcon(const QString& themeName, const QString& drawing) {
  // A theme icon takes precedence whenever the desktop theme has one under that name.
  if (QIcon::hasThemeIcon(themeName)) return QIcon::fromTheme(themeName);
  const auto found = Drawings().find(drawing);
  // An unknown drawing name gives a null icon.
  if (found == Drawings().end()) return {};
  // QIcon takes ownership of the engine.
  return QIcon(new DrawnIconEngine(found->second));
}

} // namespace plexwarp
