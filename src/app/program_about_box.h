#pragma once
// The main window's about box "lmkAbtF".
#include <QDialog>
#include <QString>

namespace plexwarp {

// Created hidden; OK hides it again. Its placement is kept under [WinPos] "lmkAbtF".
class ProgramAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit ProgramAboutBox(QWidget* parent = nullptr);
};

} // namespace plexwarp
