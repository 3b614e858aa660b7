#include "app/main_window.h"
#include "core/progress_gauge.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/plot_window_registry.h"
#include "app/regression_dialog.h"
#include "app/startup.h"
#include "app/window_styles.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "options/settings_store.h"
#include "services/command_dialog.h"
#include "services/help_window.h"
#include "services/qt_ui_hooks.h"
#include "services/user_dialogs.h"

namespace plexwarp {

// The progress gauge of the long computations, on the window's progress bar, with the busy
// cursor while it shows.
class MainWindow::Gauge : public ProgressGauge {
public:
  explicit Gauge(QProgressBar*& bar) : bar_(bar) {}
  void show() override {
    bar_->setValue(0);
    bar_->show();
    BeginBusy();
  }
  void setPosition(int percent) override { bar_->setValue(percent); }
  void hide() override {
    bar_->hide();
    EndBusy();
  }

private:
  QProgressBar*& bar_;
};

MainWindow::MainWindow(const QString& iniFileName, QWidget* parent)
    : QMainWindow(parent), gauge_(std::make_unique<Gauge>(gaugeBar_)),
      regressionChoices_(std::make_unique<RegressionChoices>()) {
  setObjectName(QStringLiteral("PlexwarpF"));
  // The manual is compiled in: there is no help file to locate.
  SettingsStore& ini = OpenIniFile(iniFileName);
  // The program starts all the same, with the defaults, and leaves the file alone.
  if (!ini.lastError().isEmpty()) ShowErrorBox(ini.lastError().toStdString());
  setWindowTitle(kProgramName + QStringLiteral(" ver. ") + kProgramVersion + QLatin1Char(' ') +
                 kBits);
  {
    const SettingsStore::UpdateGroup once(ini);
    ini.WriteString(QStringLiteral("Prog"), QStringLiteral("ProgName"), kProgramName);
    ini.WriteString(QStringLiteral("Prog"), QStringLiteral("ProgVersion"), kProgramVersion);
    ini.WriteString(QStringLiteral("Prog"), QStringLiteral("CopyYear"), kCopyYear);
    ini.WriteString(QStringLiteral("Prog"), QStringLiteral("Bits"), kBits);
  }
  ApplyStoredStyle();

  BuildControls();
  state_ = std::make_unique<AnalysisState>(
      [this](const std::string& line) {
        if (report_.add) report_.add(line);
      },
      gauge_.get());
  plotConsensusOptions_ = std::make_unique<ConsensusPlotOptions>(QStringLiteral("PlotConsensusOp"));
  pwOrdinationOptions_ =
      std::make_unique<OrdinationPlotOptions>(QStringLiteral("PlotPartialWarpOrdinationOp"));
  pwVisualizationOptions_ =
      std::make_unique<GridPlotOptions>(QStringLiteral("PlotPartialWarpVisualizationOp"));
  rwOrdinationOptions_ =
      std::make_unique<OrdinationPlotOptions>(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  rwVisualizationOptions_ =
      std::make_unique<GridPlotOptions>(QStringLiteral("PlotRelativeWarpVisualizationOp"));
  beVarOptions_ = std::make_unique<VarBEPlotOptions>(QStringLiteral("PlotBEVarOp"));
  regressionOptions_ = std::make_unique<RegressionPlotOptions>(QStringLiteral("RegressionPlot"));

  report_ = CreateReportWindow();
  setAcceptDrops(true);
  BuildMenus();
  ApplyStoredDecimalChar();
  UpdateControls();

  // The main window opens centred on the screen, where its designers put it.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() {
  Shutdown();
}

void MainWindow::ApplyStoredStyle() {
  const QString stored = IniFile()->ReadString(QStringLiteral("Style"), QStringLiteral("Name"), {});
  // A name we do not know (a style of another installation) falls back to the default.
  if (stored.isEmpty() || !ApplyWindowStyle(stored)) ApplyWindowStyle(kDefaultWindowStyle);
}

void MainWindow::ApplyStoredDecimalChar() {
  originalDecimalSeparator_ = DecimalChar();
  const QString stored =
      IniFile()->ReadString(QStringLiteral("Config"), QStringLiteral("DecimalChar"),
                            QString(QLatin1Char(SystemDecimalChar())));
  SetDecimalCharacter(DecimalCharFromSetting(stored));
}

void MainWindow::SetDecimalCharacter(char c) {
  SetDecimalChar(c);
  items_.decimalPoint->setChecked(c == '.');
  items_.decimalComma->setChecked(c == ',');
  // The tick values and point fields of the open plots are written with it.
  RepaintOpenWindows();
}

void MainWindow::RunCommand(bool (AnalysisState::*command)(const WorkPump&)) {
  const bool pcaAlign = state_->options.PCAAlignReference;
  RunAsCommand([&] {
    // The options of a consensus belong to its results: they stay fixed until the next load.
    if ((state_.get()->*command)(DesktopPump()) && command == &AnalysisState::Consensus)
      consensusPcaAligned_ = pcaAlign;
  });
}

bool MainWindow::RunAsCommand(const std::function<void()>& work) {
  bool finished = false;
  try {
    RunCancellable(work);
    finished = true;
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
  } catch (const CommandCancelled&) {
    ReportCancelled();
  }
  CommandEnded();
  return finished;
}

void MainWindow::RunCancellable(const std::function<void()>& work) {
  const CancellableCommand cancellable;
  // From the first moment of the command to its last: the gauge may come later or not at all.
  gaugeCancelBtn_->show();
  const std::unique_ptr<QPushButton, void (*)(QPushButton*)> hideAfter(
      gaugeCancelBtn_, [](QPushButton* button) { button->hide(); });
  work();
}

void MainWindow::ReportCancelled() {
  if (report_.add) report_.add("Cancelled: the results are as they were before the command.");
  emit commandCancelled();
}

void MainWindow::CommandEnded() {
  CloseStaleWindows();
  UpdateControls();
  // A close asked for while the command ran happens now that it has stopped.
  if (closeAfterCommand_) {
    closeAfterCommand_ = false;
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

void MainWindow::DisplayPlot(PlotWindowKind kind) {
  QPointer<QWidget>& open = plotWindows_[static_cast<int>(kind)];
  if (open) {
    open->show();
    open->raise();
    open->update();
    return;
  }
  QWidget* window = CreatePlotWindow(kind, *this);
  if (!window) {
    Dialogs().information(this, windowTitle(),
                          tr("This display is not available in this version of the program."));
    return;
  }
  open = window;
  window->show();
  window->raise();
}

void MainWindow::ClosePlotWindows(std::initializer_list<PlotWindowKind> kinds) {
  for (PlotWindowKind kind : kinds)
    if (QWidget* window = plotWindow(kind)) {
      window->close();
      // It is deleted from the event loop: a window of the same kind shown before then is new.
      plotWindows_[static_cast<int>(kind)] = nullptr;
    }
}

void MainWindow::CloseStaleWindows() {
  if (!state_->Regression) ClosePlotWindows({PlotWindowKind::Regression});
}

void MainWindow::InvalidateWarpWindows() {
  ClosePlotWindows({PlotWindowKind::PartialWarpOrdination, PlotWindowKind::RelativeWarpOrdination,
                    PlotWindowKind::VarBE});
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  LoadDataFile(urls.front().toLocalFile());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Alt+R on the Data button shows or hides the Reference button.
  if (watched == dataBtn_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_R && key->modifiers() == Qt::AltModifier) {
      referenceBtn_->setVisible(referenceBtn_->isHidden());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The running command works on the state that closing frees: it is stopped first.
  if (CancellableCommandRunning()) {
    closeAfterCommand_ = true;
    RequestCancel();
    event->ignore();
    return;
  }
  // A dialog's command runs on the windows that closing deletes: the close waits for its end.
  if (CommandDialog::Running()) {
    event->ignore();
    CommandDialog::WhenIdle(this, [this] { close(); });
    return;
  }
  event->accept();
  Shutdown();
}

void MainWindow::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (SettingsStore* ini = IniFile())
    ini->WriteString(QStringLiteral("Config"), QStringLiteral("DecimalChar"),
                     QString(QLatin1Char(DecimalChar())));
  SetDecimalChar(originalDecimalSeparator_);

  // Every other window goes first, with its timers, while the options it draws with exist.
  // A window that closes may delete others (a plot window its deformation window and that
  // window's menus) before the loop reaches them: the lists are of guarded pointers.
  CloseHelpWindow();
  const auto guarded = [](const QList<QWidget*>& widgets) {
    QList<QPointer<QWidget>> list;
    for (QWidget* widget : widgets)
      list << widget;
    return list;
  };
  for (const QPointer<QWidget>& window : guarded(QApplication::topLevelWidgets()))
    if (window && window != this && window->isVisible()) window->close();
  for (const QPointer<QWidget>& child : guarded(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)))
    if (child && child->isWindow()) delete child.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  report_ = ReportBinding{};

  plotConsensusOptions_.reset();
  pwOrdinationOptions_.reset();
  pwVisualizationOptions_.reset();
  rwOrdinationOptions_.reset();
  rwVisualizationOptions_.reset();
  beVarOptions_.reset();
  state_.reset();
  CloseIniFile();
}

} // namespace plexwarp
