// Dialogs whose OK runs a command. Whatever closes the dialog, the window it belongs to or the
// main window from inside the command's pumps, the dialog and its windows live until the
// command has returned (the sanitizer build would find the handler running on freed memory),
// and go then. A dialog's command is refused while another command runs, and a modal dialog
// steps aside while its own command runs, so that the Cancel button it would block takes clicks.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "app/alpha_dialog.h"
#include "app/groups_dialog.h"
#include "app/landmark_selection_dialog.h"
#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "app/regression_dialog.h"
#include "core/work_pump.h"
#include "gui_test_support.h"
#include "scripted_user_dialogs.h"
#include "services/command_dialog.h"
#include "services/qt_ui_hooks.h"
#include "support/state_snapshot.h"
#include "window_lookup.h"
#include "windows/group_pair_dialog.h"
#include "windows/ordination_window.h"
#include "windows/plot_options_dialog.h"

namespace plexwarp {
namespace {

class ProbeDialog : public CommandDialog {
public:
  using CommandDialog::CommandDialog;
  using CommandDialog::RunCommand;
};

// What the deferred deletions would do if the command returned to the event loop now.
void DeleteWhatIsDueForDeletion() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

TEST(CommandDialog, ClosedWindowsLiveUntilTheCommandReturnsAndGoThen) {
  struct Case {
    const char* what;
    bool closeDialog, closeOwner;
  };
  // The landmark selection comes last: it loads the data again, which closes the plots.
  const Case cases[] = {{"the dialog closes", true, false},
                        {"the window the dialog belongs to closes", false, true},
                        {"both close", true, true},
                        {"nothing closes", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* owner = new QWidget;
    owner->setAttribute(Qt::WA_DeleteOnClose);
    auto* dialog = new ProbeDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    owner->show();
    dialog->show();
    const QPointer<QWidget> ownerAlive(owner), dialogAlive(dialog);
    bool aliveInside = false;
    const bool result = dialog->RunCommand([&] {
      if (c.closeDialog) dialog->close();
      if (c.closeOwner) owner->close();
      DeleteWhatIsDueForDeletion();
      aliveInside = ownerAlive && dialogAlive;
      return true;
    });
    EXPECT_TRUE(aliveInside);
    // A dialog closed under its command has nothing more to do: it reports no success.
    EXPECT_EQ(result, !c.closeDialog);
    DeleteWhatIsDueForDeletion();
    EXPECT_EQ(ownerAlive.isNull(), c.closeOwner);
    EXPECT_EQ(dialogAlive.isNull(), c.closeDialog || c.closeOwner);
    // Both still delete themselves on close afterwards.
    if (dialogAlive) {
      EXPECT_TRUE(dialogAlive->testAttribute(Qt::WA_DeleteOnClose));
      EXPECT_TRUE(ownerAlive->testAttribute(Qt::WA_DeleteOnClose));
    }
    delete ownerAlive.data();
  }
}

TEST(CommandDialog, RefusedWhileAnotherCommandRuns) {
  ProbeDialog dialog;
  ProbeDialog other;
  bool called = false;
  const auto command = [&] {
    called = true;
    return true;
  };
  {
    const CancellableCommand running;
    EXPECT_FALSE(dialog.RunCommand(command));
  }
  EXPECT_FALSE(other.RunCommand([&] { return dialog.RunCommand(command); }));
  EXPECT_FALSE(called);
  // With none running it runs.
  EXPECT_TRUE(dialog.RunCommand(command));
  EXPECT_TRUE(called);
  EXPECT_FALSE(CommandDialog::Running());
}

TEST(CommandDialog, AModalDialogStepsAsideWhileItsCommandRuns) {
  QWidget owner;
  owner.show();
  auto* dialog = new ProbeDialog(&owner);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->show();
  ASSERT_EQ(QApplication::activeModalWidget(), dialog);
  for (const bool succeeds : {false, true}) {
    SCOPED_TRACE(succeeds ? "the command succeeds" : "the command fails");
    bool hiddenInside = false;
    QWidget* modalInside = dialog;
    dialog->RunCommand([&] {
      hiddenInside = !dialog->isVisible();
      modalInside = QApplication::activeModalWidget();
      return succeeds;
    });
    EXPECT_TRUE(hiddenInside);
    EXPECT_EQ(modalInside, nullptr);
    // After a failure it is back, to be answered again; after a success its owner closes it.
    EXPECT_EQ(dialog->isVisible(), !succeeds);
  }
  // A dialog that is not modal stays where it is.
  ProbeDialog modeless;
  modeless.show();
  bool visibleInside = false;
  modeless.RunCommand([&] { return visibleInside = modeless.isVisible(); });
  EXPECT_TRUE(visibleInside);
}

// The main window with the gorilla sample aligned and grouped by sex.
class CommandDialogsTest : public ::testing::Test {
protected:
  CommandDialogsTest() : main_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    RegisterConsensusAndVarBEWindows();
    RegisterOrdinationWindows();
    test::ErrorBoxes().clear();
    script_->fileNames.push_back(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk"));
    for (const char* name : {"DataBtn", "ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn"})
      main_.findChild<QPushButton*>(QLatin1String(name))->click();
    EXPECT_TRUE(main_.AssignGroups(GroupSource{}));
    main_.show();
  }
  ~CommandDialogsTest() override {
    if (pumpInstalled_) InstallMessagePump(std::move(previousPump_));
    for (const char* name : {"RelativeWarpOrdF", "RegressionWindow", "ConsensusF"})
      if (QWidget* window = FindForm(QLatin1String(name))) window->close();
    DeleteWhatIsDueForDeletion();
    UnregisterPlotWindows();
  }

  QAction* Item(const char* name) const { return main_.findChild<QAction*>(QLatin1String(name)); }
  template <class Dialog> Dialog* Find() const { return main_.findChild<Dialog*>(); }

  // `atPump` runs at the first pump of the next command.
  void AtFirstPump(std::function<void()> atPump) {
    atPump_ = std::move(atPump);
    pumpInstalled_ = true;
    previousPump_ = InstallMessagePump([this] {
      if (atPump_) std::exchange(atPump_, nullptr)();
      if (previousPump_) previousPump_();
    });
  }

  QTemporaryDir dir_;
  testing::DialogScript script_;
  MainWindow main_;
  std::function<void()> atPump_;
  MessagePump previousPump_;
  bool pumpInstalled_ = false;
};

TEST_F(CommandDialogsTest, TheRegressionDialogClosedFromInsideItsRegression) {
  Item("RegressionMenu")->trigger();
  QPointer<RegressionDialog> dialog = Find<RegressionDialog>();
  ASSERT_TRUE(dialog);
  dialog->findChild<QSpinBox*>(QStringLiteral("RegressionPermutationsSpin"))->setValue(200);
  // Its own Cancel, pressed meanwhile, closes it; the regression runs to its end.
  AtFirstPump([&] {
    dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    DeleteWhatIsDueForDeletion();
  });
  dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
  EXPECT_FALSE(atPump_) << "the regression did not pump";
  EXPECT_TRUE(main_.state().Regression);
  DeleteWhatIsDueForDeletion();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(test::ErrorBoxes().isEmpty());
}

TEST_F(CommandDialogsTest, TheMainWindowClosedFromInsideADialogsRegression) {
  Item("RegressionMenu")->trigger();
  QPointer<RegressionDialog> dialog = Find<RegressionDialog>();
  ASSERT_TRUE(dialog);
  dialog->findChild<QSpinBox*>(QStringLiteral("RegressionPermutationsSpin"))->setValue(200);
  AtFirstPump([&] {
    main_.close();
    DeleteWhatIsDueForDeletion();
  });
  dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
  // The close waited for the command, which it cancelled; it happens now.
  EXPECT_FALSE(main_.state().Regression);
  DeleteWhatIsDueForDeletion();
  EXPECT_FALSE(main_.isVisible());
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(CommandDialogsTest, TheMainWindowClosedFromInsideADialogsCommandClosesAfterIt) {
  auto* dialog = new ProbeDialog(&main_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  bool visibleInside = false;
  dialog->RunCommand([&] {
    main_.close();
    DeleteWhatIsDueForDeletion();
    visibleInside = main_.isVisible();
    return true;
  });
  EXPECT_TRUE(visibleInside);
  DeleteWhatIsDueForDeletion();
  EXPECT_FALSE(main_.isVisible());
}

// Every dialog whose OK runs a command refuses it while another command runs: nothing changes,
// no message, and the dialog stays open for when the command has ended.
TEST_F(CommandDialogsTest, EveryCommandDialogRefusesItsOkWhileACommandRuns) {
  auto* ordination = [&]() -> OrdinationWindow* {
    main_.findChild<QPushButton*>(QStringLiteral("PlotRelativeWarpsBtn"))->click();
    return qobject_cast<OrdinationWindow*>(FindForm(QStringLiteral("RelativeWarpOrdF")));
  }();
  ASSERT_NE(ordination, nullptr);
  struct Case {
    const char* what;
    std::function<QWidget*()> open;
    std::function<void(QWidget*)> change; // a change the OK would carry out
    std::function<std::string()> outside; // what it would change outside the analysis
  };
  const auto nothing = [] { return std::string(); };
  // The landmark selection comes last: it loads the data again, which closes the plots.
  const Case cases[] = {
      {"regression",
       [&]() -> QWidget* {
         Item("RegressionMenu")->trigger();
         return Find<RegressionDialog>();
       },
       [](QWidget*) {}, nothing},
      {"groups",
       [&]() -> QWidget* {
         Item("GroupsMenu")->trigger();
         return Find<GroupsDialog>();
       },
       [](QWidget* d) {
         // "None": the OK would clear the groups.
         auto* combo = d->findChild<QComboBox*>(QStringLiteral("GroupSourceCombo"));
         combo->setCurrentIndex(combo->count() - 1);
       },
       nothing},
      {"alpha",
       [&]() -> QWidget* {
         Item("AlphaMenu")->trigger();
         return Find<AlphaDialog>();
       },
       [](QWidget* d) { d->findChild<QLineEdit*>(QStringLiteral("AlphaEdit"))->setText("1"); },
       nothing},
      {"difference of means",
       [&]() -> QWidget* {
         ordination->AskMeanPair(false);
         return ordination->meanPairDialog();
       },
       [](QWidget*) {},
       [&] { return std::string(ordination->groupShape() ? "a group shape" : "none"); }},
      {"plot options",
       [&]() -> QWidget* {
         ordination->ShowOptions();
         return ordination->findChild<PlotOptionsDialog*>();
       },
       [](QWidget* d) { d->findChild<QSpinBox*>(QStringLiteral("RadiusSpin"))->setValue(9); },
       [&] { return std::to_string(main_.RWOrdinationOptions().radius()); }},
      {"landmark selection",
       [&]() -> QWidget* {
         // The selection belongs to the raw data, which the consensus frees: a new load.
         script_->fileNames.push_back(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk"));
         main_.findChild<QPushButton*>(QStringLiteral("DataBtn"))->click();
         Item("SelectLandmarksMenu")->trigger();
         return Find<LandmarkSelectionDialog>();
       },
       [](QWidget* d) {
         auto* list = d->findChild<QListWidget*>();
         list->item(0)->setCheckState(Qt::Unchecked);
       },
       nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* opened = c.open();
    ASSERT_NE(opened, nullptr);
    const QPointer<QWidget> dialog(opened);
    c.change(dialog);
    const std::string before = test::Snapshot(main_.state()) + c.outside();
    QPushButton* ok = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->objectName() == QLatin1String("OKBtn") || button->text() == QLatin1String("OK"))
        ok = button;
    ASSERT_NE(ok, nullptr);
    {
      const CancellableCommand running;
      ok->click();
    }
    DeleteWhatIsDueForDeletion();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(test::Snapshot(main_.state()) + c.outside(), before);
    EXPECT_TRUE(test::ErrorBoxes().isEmpty());
    EXPECT_TRUE(script_->errors.empty());
    dialog->close();
    DeleteWhatIsDueForDeletion();
  }
}

} // namespace
} // namespace plexwarp
