/*
 * A spin box that holds no value: its text is set from outside, and each step is passed on through
 * stepped.
 */
#include "windows/warp_spin.h"

#include <QLineEdit>

namespace plexwarp {

WarpSpin::WarpSpin(QWidget* parent) : QAbstractSpinBox(parent) {
  lineEdit()->setReadOnly(true);
  setMinimumWidth(60);
}

void WarpSpin::setDisplay(const QString& text) {
  lineEdit()->setText(text);
}

void WarpSpin::stepBy(int steps) {
  if (steps != 0) emit stepped(steps);
}

} // namespace plexwarp
