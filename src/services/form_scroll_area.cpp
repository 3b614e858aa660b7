#include "services/form_scroll_area.h"

#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace plexwarp {

namespace {
// What a dialog needs beside its form: the title bar, the row of buttons and the margins.
constexpr int kRoomForButtons = 140;
constexpr int kRoomBeside = 60;
} // namespace

FormScrollArea::FormScrollArea(QWidget* form, QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("FormScrollArea"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidget(form);
}

QSize FormScrollArea::RoomOn(const QSize& available) {
  return {std::max(200, available.width() - kRoomBeside),
          std::max(120, available.height() - kRoomForButtons)};
}

QSize FormScrollArea::sizeHint() const {
  QSize hint = widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
  if (const QScreen* shown = screen()) {
    const QSize room = RoomOn(shown->availableGeometry().size());
    // A form that scrolls down needs the width of its scroll bar beside it.
    if (hint.height() > room.height()) hint.rwidth() += verticalScrollBar()->sizeHint().width();
    if (hint.width() > room.width()) hint.rheight() += horizontalScrollBar()->sizeHint().height();
    hint = hint.boundedTo(room);
  }
  return hint;
}

QSize FormScrollArea::minimumSizeHint() const {
  // As small as the form, but for a form larger than the screen leaves room for.
  return sizeHint();
}

} // namespace plexwarp
