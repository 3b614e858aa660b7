#pragma once
// The two about boxes: "lmkAbtF" of the main window and the report window's.
#include <QDialog>

namespace plexwarp {

// Created hidden; OK hides it again. Its placement is kept under [WinPos] "lmkAbtF".
class ProgramAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit ProgramAboutBox(QWidget* parent = nullptr);
};

// The program's name, version and bits as the settings file's [Prog] section has them.
class ReportAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit ReportAboutBox(QWidget* parent = nullptr);
  QString MyVersion, copyyear, bits;
};

} // namespace plexwarp
