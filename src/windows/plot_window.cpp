/*
 * Gives every plot window its paint area, menus and picture commands. The constructor makes a
 * PlotArea the central widget and routes its options request to the subclass's ShowOptions; the
 * Add*Menu helpers attach the shared commands, and the subclass adds its own items between them.
 * Save, copy and print render at the virtual PictureSize, and the save and copy commands run
 * inside ShowingCommandError, which turns a thrown std::exception into an error box. SaveFileAs
 * writes under the busy cursor and remembers the folder only after a write that did not throw.
 */
#include "windows/plot_window.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <exception>

#include "core/ui_hooks.h"
#include "drawing/plot_picture.h"
#include "options/plot_options.h"
#include "services/dialog_folder.h"
#include "services/help_window.h"
#include "services/user_dialogs.h"
#include "services/window_placement.h"
#include "windows/plot_area.h"
#include "windows/plot_clipboard.h"

namespace plexwarp {

namespace {

// The picture dialog's types, BMP first.
FileTypes PictureFileTypes() {
  // The order of the types follows PictureFormats(); each format contributes one name with a
  // single extension.
  FileTypes types;
  for (const PictureFormat& format : PictureFormats())
    types.push_back({QString::fromLatin1(format.name), {QString::fromLatin1(format.extension)}});
  return types;
}

} // namespace

PlotWindow::PlotWindow(const QString& objectName, const QString& caption,
                       const QString& placementKey, bool onScreenFlag, PlotWindowLinks links,
                       QWidget* parent)
    : QMainWindow(parent), links_(std::move(links)) {
  setObjectName(objectName);
  setWindowTitle(caption);
  // Qt deletes the window once it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  plotArea_ = new PlotArea(*this, onScreenFlag, this);
  setCentralWidget(plotArea_);
  connect(plotArea_, &PlotArea::optionsRequested, this, [this] { ShowOptions(); });
  resize(500, 400);
  // With an empty key the window's placement is not kept.
  if (!placementKey.isEmpty()) KeepWindowPlacement(this, placementKey);
}

void PlotWindow::WatchOptions(PlotOptions& options) {
  // qOverload picks the argument-free QWidget::update, so every change of the options schedules a
  // repaint of the paint area.
  connect(&options, &PlotOptions::changed, plotArea_, qOverload<>(&QWidget::update));
}

QSize PlotWindow::PictureSize() {
  return plotArea_->size();
}

void PlotWindow::ShowingCommandError(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
  }
}

void PlotWindow::ShowCommandError(const QString& message) {
  Dialogs().error(this, ErrorTitle(), message);
}

void PlotWindow::SaveFileAs(const FileDialogRequest& request,
                            const std::function<void(const std::string&)>& write) {
  const QString fileName = AskSaveFileName(this, request);
  // An empty name is a cancelled dialog: nothing is written and no folder is remembered.
  if (fileName.isEmpty()) return;
  try {
    BusyCursor busy;
    // encodeName converts the name to the file system's encoding, which the std::string writer
    // expects.
    write(QFile::encodeName(fileName).toStdString());
  } catch (const std::exception& error) {
    ShowCommandError(QString::fromStdString(error.what()));
    return;
  }
  // Reached only when write returned without throwing.
  RememberDialogFolder(fileName);
}

void PlotWindow::SavePicture() {
  // The chooser hands SavePictureCommand the name already encoded; a cancelled dialog gives an
  // empty string.
  const ChoosePictureFile choose = [this](const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.types = PictureFileTypes();
    return QFile::encodeName(AskSaveFileName(this, request)).toStdString();
  };
  // The size is read before the command runs, so the picture matches what was last shown.
  const QSize size = PictureSize();
  ShowingCommandError([&] {
    const std::string saved = SavePictureCommand(*this, size.width(), size.height(), choose);
    // An empty result counts as nothing saved, so the folder is left as it was.
    if (!saved.empty()) RememberDialogFolder(QFile::decodeName(saved.c_str()));
  });
}

void PlotWindow::CopyBitmap() {
  const QSize size = PictureSize();
  ShowingCommandError([&] { CopyPlotBitmap(*this, size.width(), size.height()); });
}

void PlotWindow::CopyMetafile() {
  const QSize size = PictureSize();
  ShowingCommandError([&] { CopyPlotMetafile(*this, size.width(), size.height()); });
}

void PlotWindow::PrintPicture() {
  PrintLayout layout = PrintLayoutOf();
  // The window's own logical dpi replaces the layout's default of 96, so PrintReserve's half inch
  // is measured on this screen.
  layout.screenDpi = logicalDpiX();
  const PrintOutcome outcome = PrintPlot(this, *this, layout);
  // Printed and Cancelled show nothing; only these two outcomes carry a message.
  if (outcome.status == PrintStatus::NoPrinter || outcome.status == PrintStatus::Failed)
    ShowCommandError(outcome.message);
  // The paint area is repainted after every print attempt, including a cancelled one.
  plotArea_->update();
}

void PlotWindow::ViewReport() {
  if (links_.viewReport) links_.viewReport();
}

void PlotWindow::ShowHelp() {
  ShowHelpContext(kHelpContents);
}

void PlotWindow::ShowAbout() {
  Dialogs().information(this, QStringLiteral("About"),
                        QStringLiteral("Plexwarp: geometric morphometrics of landmark data"));
}

QMenu* PlotWindow::AddFileMenu() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("Save plot..."), this, &PlotWindow::SavePicture);
  file->addAction(QStringLiteral("Print plot..."), this, &PlotWindow::PrintPicture);
  return file;
}

QAction* PlotWindow::AddFileTail(QMenu* file, const QString& exitText) {
  QAction* report =
      file->addAction(QStringLiteral("View report..."), this, &PlotWindow::ViewReport);
  // Without a viewReport link the item is disabled; ViewReport also checks the link before calling
  // it.
  report->setEnabled(static_cast<bool>(links_.viewReport));
  file->addSeparator();
  // With WA_DeleteOnClose set in the constructor, this item also deletes the window.
  file->addAction(exitText, this, &QWidget::close);
  return report;
}

QMenu* PlotWindow::AddEditMenu(const QString& bitmapText, const QString& metafileText) {
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(bitmapText, this, &PlotWindow::CopyBitmap);
  edit->addAction(metafileText, this, &PlotWindow::CopyMetafile);
  return edit;
}

QMenu* PlotWindow::AddOptionsMenu() {
  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  options->addAction(QStringLiteral("Options ..."), this, &PlotWindow::ShowOptions);
  options->addAction(QStringLiteral("Defaults"), this, &PlotWindow::Defaults);
  return options;
}

void PlotWindow::AddHelpMenu(const QString& aboutText) {
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("Contents"), this, &PlotWindow::ShowHelp);
  help->addAction(aboutText, this, &PlotWindow::ShowAbout);
}

} // namespace plexwarp
