#pragma once
// What every plot window shares: a paint area that fills the client area and draws with the
// window's plot procedure (antialiased, at the screen's device pixel ratio), a right click that
// opens the options, the File, Edit and Help commands (save picture, copy bitmap and metafile,
// print, view report, help, about, close), a repaint whenever the options change, and the
// window placement kept in the settings file.
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

#include "drawing/plot_painter.h"
#include "services/user_dialogs.h"
#include "services/window_placement.h"
#include "windows/plot_area.h"
#include "windows/plot_print.h"

class QAction;
class QMenu;

namespace plexwarp {

class PlotOptions;

// What a plot window needs from the program around it. Empty functions disable their command.
struct PlotWindowLinks {
  std::function<void()> viewReport;  // File > "View report..."
  std::function<void()> saveAligned; // the main window's save of the aligned specimens
};

class PlotWindow : public QMainWindow, public PlotPainter {
  Q_OBJECT
public:
  // placementKey empty: the window does not keep its placement.
  // onScreenFlag: what the paint box passes as onScreen (the consensus window passes false, as
  // it has no screen-only marks).
  PlotWindow(const QString& objectName, const QString& caption, const QString& placementKey,
             bool onScreenFlag, PlotWindowLinks links, QWidget* parent = nullptr);

  PlotArea* plotArea() const { return plotArea_; }

  // ---- The commands of the menus (public so that the tests and the main window reach them).
  // "Save plot...": the picture dialog, the folder remembered under [Files] Directory.
  void SavePicture();
  void CopyBitmap();
  void CopyMetafile();
  // "Print plot...": the print dialog and one page; a missing printer or a failed job is shown.
  void PrintPicture();
  void ViewReport();
  void ShowAbout();
  void ShowHelp();
  // "Options ...": the window's option dialog filled from the options and shown.
  virtual void ShowOptions() = 0;
  // Options > "Defaults".
  virtual void Defaults() = 0;

  // The size "Save plot", the copies and the print area render at: the plot extent of the last
  // drawing, or the paint area for plots that fill it.
  virtual QSize PictureSize();

protected:
  // Repaints on every change of the options object.
  void WatchOptions(PlotOptions& options);
  // Builds the File menu's picture and print items; the window adds its own saves in between.
  QMenu* AddFileMenu();
  // Adds "View report...", a separator and the close item; returns the report item.
  QAction* AddFileTail(QMenu* file, const QString& exitText);
  QMenu* AddEditMenu(const QString& bitmapText, const QString& metafileText);
  QMenu* AddOptionsMenu();
  void AddHelpMenu(const QString& aboutText);
  // Shows the window's options dialog, filled from the options and in front; create makes it the
  // first time (it is deleted when closed), and its placement is kept under placementKey unless
  // that is empty.
  template <class Dialog, class Create>
  void PresentOptionsDialog(QPointer<Dialog>& dialog, Create create, const QString& placementKey) {
    if (!dialog) {
      dialog = create();
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      if (!placementKey.isEmpty()) KeepWindowPlacement(dialog, placementKey);
    }
    dialog->Load();
    dialog->show();
    dialog->raise();
  }
  // The print title and the window's background colour for the print's surround.
  virtual PrintLayout PrintLayoutOf() const = 0;
  void ShowCommandError(const QString& message);
  // Runs a picture command; its failure is shown in an error box.
  void ShowingCommandError(const std::function<void()>& command);
  // Asks for the name of a result file and writes it with `write` (given the name in the file
  // system's encoding) under the busy cursor; a failure is shown in an error box, a success
  // remembers the folder. Nothing happens when the dialog is cancelled.
  void SaveFileAs(const FileDialogRequest& request,
                  const std::function<void(const std::string&)>& write);

  PlotWindowLinks links_;

private:
  PlotArea* plotArea_ = nullptr;
};

} // namespace plexwarp
