#pragma once
// The pieces both about boxes are made of: centred labels, the program's picture, the OK button
// and the placement in the middle of the screen.
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace plexwarp {

QLabel* AboutLabel(const QString& text, const char* name, QWidget* parent);
QLabel* AboutPicture(QWidget* parent, int size);
void CentreOnScreen(QWidget* window);
QPushButton* AboutOkButton(QDialog* dialog);

} // namespace plexwarp
