#pragma once
// The report window's about box "AboutF".
#include <QDialog>
#include <QString>

namespace plexwarp {

// The program's name, version and bits as the settings file's [Prog] section has them.
class ReportAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit ReportAboutBox(QWidget* parent = nullptr);
  QString MyVersion, copyyear, bits;
};

} // namespace plexwarp
