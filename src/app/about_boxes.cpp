/*
 * Builds the main window's and the report window's about dialogs from local helpers that make
 * centred labels, draw the style's desktop icon, add an OK button that accepts the dialog and
 * centre a window on the primary screen. The program box shows the built-in name, version and
 * bits. The report box reads its name, version, copy year and bits from the settings file's [Prog]
 * section, passing the built-in constants along with each read.
 */
#include "app/about_boxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "app/startup.h"
#include "options/settings.h"
#include "services/window_placement.h"

namespace plexwarp {

namespace {

QLabel* Label(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QLabel* Picture(QWidget* parent, int size) {
  auto* picture = new QLabel(parent);
  picture->setPixmap(parent->style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(size, size));
  picture->setAlignment(Qt::AlignCenter);
  return picture;
}

void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->move(screen->availableGeometry().center() - window->rect().center());
}

QPushButton* OkButton(QDialog* dialog) {
  auto* ok = new QPushButton(QObject::tr("OK"), dialog);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  // Clicking OK ends the dialog with the accepted result.
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  return ok;
}

} // namespace

ProgramAboutBox::ProgramAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("lmkAbtF"));
  setWindowTitle(tr("About"));
  QLabel* product = Label(tr("Relative warps"), "ProductName", this);
  QFont font = product->font();
  font.setBold(true);
  font.setItalic(true);
  // The product name is shown bold, italic and four points larger than the label's own font.
  font.setPointSize(font.pointSize() + 4);
  product->setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Picture(this, 48));
  layout->addWidget(product);
  layout->addWidget(Label(QStringLiteral("Version ") + kProgramVersion + QLatin1Char(' ') + kBits,
                          "Version", this));
  layout->addWidget(OkButton(this), 0, Qt::AlignHCenter);
  // The size is set before centring because centring uses the window's current rect.
  resize(299, 230);
  CentreOnScreen(this);
  // After centring, the placement is handed on under the same key as the object name.
  KeepWindowPlacement(this, QStringLiteral("lmkAbtF"));
}

ReportAboutBox::ReportAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutF"));
  setWindowTitle(tr("About"));
  // Closing deletes the box, so each showing needs a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  const SettingsStore& ini = EnsureIniFile();
  const QString prog = QStringLiteral("Prog");
  // MyVersion, copyyear and bits stay in the public fields for other code; only the name, version
  // and bits are laid out.
  const QString name = ini.ReadString(prog, QStringLiteral("ProgName"), kProgramName);
  MyVersion = ini.ReadString(prog, QStringLiteral("ProgVersion"), kProgramVersion);
  copyyear = ini.ReadString(prog, QStringLiteral("CopyYear"), kCopyYear);
  // Keys are found without regard to letter case: "bits" finds "Bits".
  bits = ini.ReadString(prog, QStringLiteral("bits"), kBits);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Picture(this, 64));
  layout->addWidget(Label(name, "ProgramName", this));
  layout->addWidget(Label(QStringLiteral("Version: ") + MyVersion, "Version", this));
  layout->addWidget(Label(bits, "Bits", this));
  layout->addWidget(OkButton(this), 0, Qt::AlignHCenter);
  resize(373, 266);
  CentreOnScreen(this);
}

} // namespace plexwarp
