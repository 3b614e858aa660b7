#pragma once
// The scrolling part of a dialog: the form of its controls, in a scroll area as large as the
// form wants, but never taller or wider than the screen the dialog is on leaves room for (its
// title bar and its buttons, which stay outside and so always in sight). On a small screen, or
// at a large scale factor, the form scrolls instead of pushing the buttons off the screen.
#include <QScrollArea>

namespace plexwarp {

class FormScrollArea : public QScrollArea {
  Q_OBJECT
public:
  // Takes the form (and its layout) as its widget.
  explicit FormScrollArea(QWidget* form, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The room a dialog's form may take on a screen of this available size.
  static QSize RoomOn(const QSize& available);
};

} // namespace plexwarp
