/*
 * Builds the main window's about box: a picture, the product name enlarged in bold italic, and the
 * version with the bits text, above an OK button. It is sized and centred when constructed, and
 * its placement is then handed to the window placement service under its object name.
 */
#include "app/program_about_box.h"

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

ProgramAboutBox::ProgramAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("lmkAbtF"));
  setWindowTitle(tr("About"));
  QLabel* product = AboutLabel(tr("Relative warps"), "ProductName", this);
  QFont font = product->font();
  font.setBold(true);
  font.setItalic(true);
  // The enlargement is relative to the label's own point size: a 9-point default becomes 13.
  font.setPointSize(font.pointSize() + 4);
  product->setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(AboutPicture(this, 48));
  layout->addWidget(product);
  layout->addWidget(AboutLabel(
      QStringLiteral("Version ") + kProgramVersion + QLatin1Char(' ') + kBits, "Version", this));
  layout->addWidget(AboutOkButton(this), 0, Qt::AlignHCenter);
  resize(299, 230);
  CentreOnScreen(this);
  KeepWindowPlacement(this, QStringLiteral("lmkAbtF"));
}

} // namespace plexwarp
