/*
 * Shows the compiled-in manual in one help window shared by the whole program. A fixed table maps
 * help context numbers to manual pages, and any number it lacks gets the contents page.
 * ShowHelpContext creates the window on first use and holds it in a guarded pointer that clears
 * when the window is deleted on close; CloseHelpWindow frees it at shutdown. Manual links stay in
 * the window, and other addresses go to the system browser.
 */
#include "services/help_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "services/window_placement.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterManualResource() {
  Q_INIT_RESOURCE(manual);
}

namespace plexwarp {

void InitManual() {
  RegisterManualResource();
}

namespace {

const QString kContentsPage = QStringLiteral("qrc:/manual/index.html");

// The lookup returns the first match, so a repeated number would hide its later entries;
// KnownHelpContexts lists the numbers in this order.
const std::pair<int, const char*> kContextPages[] = {
    {kHelpContents, "qrc:/manual/index.html"},
    {kHelpReport, "qrc:/manual/report.html"},
    {kHelpAlphaDialog, "qrc:/manual/desktop.html#alpha"},
    {kHelpGroupsDialog, "qrc:/manual/groups.html#dialog"},
    {kHelpRegressionDialog, "qrc:/manual/regression.html#dialog"},
    {kHelpReportWindow, "qrc:/manual/report-window.html"},
};

QPointer<HelpWindow> g_helpWindow;

} // namespace

QString HelpPageForContext(int context) {
  for (const auto& [number, page] : kContextPages)
    if (number == context) return QString::fromLatin1(page);
  return kContentsPage;
}

QList<int> KnownHelpContexts() {
  QList<int> numbers;
  for (const auto& entry : kContextPages)
    numbers << entry.first;
  return numbers;
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpF"));
  setWindowTitle(tr("Plexwarp help"));
  resize(760, 600);

  // Pages of the manual open here; addresses outside it go to the user's browser.
  browser_->setOpenLinks(false);
  // Relative links resolve against the current page, so "groups.html#dialog" followed from
  // index.html opens qrc:/manual/groups.html#dialog.
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == QLatin1String("qrc") || url.isRelative())
      browser_->setSource(browser_->source().resolved(url));
    else
      QDesktopServices::openUrl(url);
  });

  auto* tools = new QToolBar(this);
  QAction* back = tools->addAction(tr("Back"), browser_, &QTextBrowser::backward);
  QAction* forward = tools->addAction(tr("Forward"), browser_, &QTextBrowser::forward);
  tools->addAction(tr("Contents"), this, [this] { ShowPage(kContentsPage); });
  // Both start disabled since there is no history yet; the browser's availability signals switch
  // them afterwards.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(browser_);
  KeepWindowPlacement(this, objectName());
}

void HelpWindow::ShowPage(const QString& address) {
  browser_->setSource(QUrl(address));
}

bool HelpKeyShowsContext(const QKeyEvent* event, int context) {
  if (event->key() != Qt::Key_F1) return false;
  ShowHelpContext(context);
  return true;
}

void ShowHelpContext(int context) {
  // The guarded pointer reads null once the window has been deleted on close, so the next call
  // builds a new window.
  if (!g_helpWindow) {
    g_helpWindow = new HelpWindow;
    g_helpWindow->setAttribute(Qt::WA_DeleteOnClose);
  }
  g_helpWindow->ShowPage(HelpPageForContext(context));
  g_helpWindow->show();
  g_helpWindow->raise();
  g_helpWindow->activateWindow();
}

HelpWindow* SharedHelpWindow() {
  return g_helpWindow.data();
}

void CloseHelpWindow() {
  if (!g_helpWindow) return;
  g_helpWindow->close();
  // Because of its delete-on-close attribute, close() only schedules the deletion; the explicit
  // delete frees the window at once, and the guarded pointer then reads null.
  delete g_helpWindow.data();
}

} // namespace plexwarp
