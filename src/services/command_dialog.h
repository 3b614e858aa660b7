#pragma once
// A dialog whose OK or Apply runs a command: a change of the analysis, of a plot's options, of
// what a window shows. A command pumps events (its gauge, its Cancel, a long report), and
// whatever runs meanwhile may close the dialog or the window it belongs to: a load that ends
// what the dialog works on, the controls' update after it, the program closing. Such a close
// happens at once (the window hides), but the dialog and its windows are deleted only when the
// command has returned, so the handler that started it never runs on freed memory.
//
// While its command runs a modal dialog steps aside (it hides, and comes back when the command
// failed), so that the windows it blocks, the Cancel button among them, take input again.
// A command is refused, doing nothing, while another command runs: the pumps let no input
// through but the Cancel, yet a dialog can be answered without input (accessibility tools).
#include <QDialog>
#include <functional>

namespace plexwarp {

class CommandDialog : public QDialog {
  Q_OBJECT
public:
  using QDialog::QDialog;

  // Whether a command that a dialog started is running now.
  static bool Running();
  // `after` runs when no dialog's command is running: now, or when the last one has returned
  // (from the event loop; dropped when `context` is gone by then).
  static void WhenIdle(QObject* context, std::function<void()> after);

protected:
  // Runs the command; its result, false when it was refused because another command runs.
  bool RunCommand(const std::function<bool()>& command);

  // A dialog shown again after a close, before the event loop deleted it, is not deleted by
  // that close: a command it runs then would lose it at its first pump.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  bool deletionPending_ = false;
};

} // namespace plexwarp
