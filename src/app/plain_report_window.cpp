/*
 * Shows a report as plain text in its own top-level window: a read-only, unwrapped, fixed-pitch
 * editor that fills the whole window. Setup stores the program name and version, and Initialize
 * uses them to write a heading with the current date and time, so Setup must run first. Each call
 * to add then appends one line of the report, turning lines marked as headings into a blank line
 * followed by the heading text. F1 opens the help of the report window.
 */
#include "app/plain_report_window.h"

#if !__has_include("app/report_window.h")
#include <QDateTime>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/help_window.h"
#include "app/window_placement.h"
#include "core/ui_hooks.h"

namespace plexwarp {

TlmkLstF::TlmkLstF(QWidget* parent) : QWidget(parent, Qt::Window), editor_(new QPlainTextEdit) {
  setObjectName(QStringLiteral("lmkLstF"));
  setWindowTitle(QStringLiteral("Report listing"));
  resize(702, 464);
  QFont font(QStringLiteral("Courier New"), 10);
  // QFontInfo describes the font actually resolved, so if no fixed-pitch font matches this name,
  // the system's fixed font is used and the report's columns stay aligned.
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  editor_->setFont(font);
  editor_->setReadOnly(true);
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_);
  // The placement is keyed by the object name, which must be set before this call.
  KeepWindowPlacement(this, objectName());
}

void TlmkLstF::Setup(const QString& n, const QString& v, const QString& cy, int hc) {
  programName_ = n;
  progVersion_ = v;
  copyYear_ = cy;
  helpContext_ = hc;
}

void TlmkLstF::Initialize() {
  const QDateTime now = QDateTime::currentDateTime();
  editor_->appendPlainText(programName_ + QLatin1Char(' '));
  editor_->appendPlainText(QStringLiteral("Program version: %1, Date/time: %2 %3")
                               .arg(progVersion_,
                                    QLocale().toString(now.date(), QLocale::ShortFormat),
                                    QLocale().toString(now.time(), QLocale::ShortFormat)));
  editor_->appendPlainText(QString(74, QLatin1Char('-')));
}

void TlmkLstF::add(const std::string& s) {
  const QString line = QString::fromStdString(s);
  // The size check leaves a bare "@H" or "@W" printed as it is; "@HTotals" becomes a blank line
  // followed by "Totals".
  if (line.size() >= 3 &&
      (line.startsWith(QLatin1String("@H")) || line.startsWith(QLatin1String("@W")))) {
    editor_->appendPlainText(QString());
    editor_->appendPlainText(line.mid(2));
  } else {
    editor_->appendPlainText(line);
  }
  // blockCount counts editor lines, including the blank lines added before headings, so
  // PumpMessages runs at 200, 400, … lines rather than every 200 calls.
  if (editor_->blockCount() % 200 == 0) PumpMessages();
}

QString TlmkLstF::text() const {
  return editor_->toPlainText();
}

void TlmkLstF::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelpContext(kHelpReportWindow);
    return;
  }
  QWidget::keyPressEvent(event);
}

} // namespace plexwarp
#endif
