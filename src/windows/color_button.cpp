/*
 * Pairs a push button with a small framed swatch. A click opens the installed colour dialog,
 * seeded with the current colour and titled with the hint. A chosen colour updates both the stored
 * colour and the swatch, while cancelling leaves both as they were.
 */
#include "windows/color_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include "services/user_dialogs.h"

namespace plexwarp {

// The colour in a frame of the style's text colour, which stands out against the dialog whatever
// the colour inside.
class ColorSwatch : public QFrame {
public:
  explicit ColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFixedSize(28, 18);
  }
  void setColor(const QColor& color) {
    color_ = color;
    update();
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    // Fills only the area inside the frame and ends this painter before the base class paints, so
    // the frame is drawn over the fill and two painters are never active on the widget at once.
    painter.fillRect(contentsRect(), color_);
    painter.end();
    QFrame::paintEvent(event);
  }

private:
  QColor color_;
};

ColorButton::ColorButton(const QString& text, const QString& hint, QWidget* parent)
    : QWidget(parent), button_(new QPushButton(text, this)), swatch_(new ColorSwatch(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(button_);
  layout->addWidget(swatch_);
  button_->setToolTip(hint);
  swatch_->setObjectName(QStringLiteral("Swatch"));
  swatch_->setToolTip(hint);
  connect(button_, &QPushButton::clicked, this, &ColorButton::Choose);
}

void ColorButton::setColor(const QColor& color) {
  color_ = color;
  swatch_->setColor(color);
}

QWidget* ColorButton::swatch() const {
  return swatch_;
}

void ColorButton::Choose() {
  // The dialog's title is the button's tooltip, which the constructor set to the hint. An empty
  // result, which means cancel, changes nothing.
  if (const auto chosen = Dialogs().colour(this, color_, button_->toolTip())) setColor(*chosen);
}

} // namespace plexwarp
