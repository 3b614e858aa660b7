/*
 * Builds the report window's about box from the [Prog] section of the settings file, passing the
 * kProgram constants as defaults for the name, version, year and bits. It shows the name, version
 * and bits above an OK button, and it deletes itself when closed.
 */
#include "app/report_about_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "app/about_box_parts.h"
#include "app/startup.h"
#include "options/settings_store.h"
#include "services/window_placement.h"

namespace plexwarp {

ReportAboutBox::ReportAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutF"));
  setWindowTitle(tr("About"));
  setAttribute(Qt::WA_DeleteOnClose);
  const SettingsStore& ini = EnsureIniFile();
  const QString prog = QStringLiteral("Prog");
  const QString name = ini.ReadString(prog, QStringLiteral("ProgName"), kProgramName);
  MyVersion = ini.ReadString(prog, QStringLiteral("ProgVersion"), kProgramVersion);
  copyyear = ini.ReadString(prog, QStringLiteral("CopyYear"), kCopyYear);
  // Keys are found without regard to letter case: "bits" finds "Bits".
  bits = ini.ReadString(prog, QStringLiteral("bits"), kBits);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(AboutPicture(this, 64));
  layout->addWidget(AboutLabel(name, "ProgramName", this));
  // For example, a ProgVersion of 2.0 in the file gives the label "Version: 2.0".
  layout->addWidget(AboutLabel(QStringLiteral("Version: ") + MyVersion, "Version", this));
  layout->addWidget(AboutLabel(bits, "Bits", this));
  layout->addWidget(AboutOkButton(this), 0, Qt::AlignHCenter);
  // Sized before centring, so that the centring uses the final size.
  resize(373, 266);
  CentreOnScreen(this);
}

} // namespace plexwarp
