#pragma once
// The user manual, compiled into the program, shown in a help window at the page of a help
// context number.
#include <QString>
#include <QWidget>

class QTextBrowser;

class QKeyEvent;

namespace plexwarp {

// Registers the manual's compiled-in pages (they live in a static library, whose resources
// are not registered by themselves).
void InitManual();

// The help context numbers the windows use.
inline constexpr int kHelpContents = 1;
inline constexpr int kHelpReport = 7;            // the report as the main window sets it up
inline constexpr int kHelpAlphaDialog = 21;      // "Alpha" dialog
inline constexpr int kHelpGroupsDialog = 22;     // "Groups" dialog
inline constexpr int kHelpRegressionDialog = 23; // "Regression" dialog
inline constexpr int kHelpReportWindow = 503;    // "Report listing" window

// The manual page (a qrc: address, maybe with an anchor) of a help context; the contents page
// for a number without a page of its own.
QString HelpPageForContext(int context);
// Every help context number that has a page of its own.
QList<int> KnownHelpContexts();

// The help window: a browser over the manual with back, forward and contents.
class HelpWindow : public QWidget {
  Q_OBJECT
public:
  explicit HelpWindow(QWidget* parent = nullptr);
  void ShowPage(const QString& address);
  QTextBrowser* browser() const { return browser_; }

private:
  QTextBrowser* browser_;
};

// Opens the help window (one for the whole program) at the page of the context and brings it
// to the front.
void ShowHelpContext(int context);
// For a dialog's keyPressEvent: F1 shows the page of the context (true); other keys are left
// to the dialog (false).
bool HelpKeyShowsContext(const QKeyEvent* event, int context);
// The help window when it exists.
HelpWindow* SharedHelpWindow();
// Closes and frees the help window (at shutdown).
void CloseHelpWindow();

} // namespace plexwarp
