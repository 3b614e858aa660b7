#pragma once
// A button that edits a colour that belongs to an options dialog, with a swatch beside it.
#include <QColor>
#include <QString>
#include <QWidget>

class QPushButton;

namespace plexwarp {

class ColorSwatch;

// A button that edits a colour that belongs to the dialog, not yet to the options, and a swatch
// beside it that shows the colour. The button keeps the colours of the window style, so that its
// caption reads alike on every swatch, black or white, light style or dark.
class ColorButton : public QWidget {
  Q_OBJECT
public:
  ColorButton(const QString& text, const QString& hint, QWidget* parent);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  QPushButton* button() const { return button_; }
  QWidget* swatch() const;

private:
  void Choose();

  QPushButton* button_;
  ColorSwatch* swatch_;
  QColor color_;
};

} // namespace plexwarp
