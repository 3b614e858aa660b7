#pragma once
// The report window: every report line of the analysis lands here through add(). The user reads,
// edits and formats the report, saves it as plain text, rich text or PDF, prints and copies it.
#include <QMainWindow>
#include <QString>
#include <QTextCharFormat>
#include <initializer_list>
#include <string>

#include "core/report.h"
#include "services/file_types.h"

class QAction;
class QActionGroup;
class QTextEdit;
class QToolBar;

namespace plexwarp {

// The file formats of the window's save commands.
enum class ReportFormat { Txt, Rtf, Pdf };

// The extension a save in this format gets when the name has none ("txt", "rtf", "pdf").
QString DefaultSuffix(ReportFormat format);

class ReportWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit ReportWindow(QWidget* parent = nullptr);

  void Setup(const QString& n, const QString& v, const QString& cy, int hc);
  // Appends the report header below whatever the report holds.
  void Initialize();
  // Appends one report line with the "@H" (heading) and "@W" (warning) markup.
  void add(const std::string& s);
  AddProc AddProcedure();

  QTextEdit* Editor() const { return Editor_; }
  int helpContext() const { return helpContext_; }

  // The file commands without their dialogs. Each returns false after showing the error; the
  // editor and the file on disk are then as they were.
  bool OpenTxtFile(const QString& fileName);
  bool OpenRtfFile(const QString& fileName);
  bool SaveTxtFile(const QString& fileName);
  bool SaveRtfFile(const QString& fileName);
  bool ExportPdfFile(const QString& fileName);
  // The report as "Save TXT file" writes it: UTF-8, CR LF after every line (the bytes of the
  // batch command's report.txt).
  std::string PlainTextBytes() const;
  // The editor's document written as rich text.
  std::string RichTextBytes() const;
  // True when the user changed the report since it was last opened or saved.
  bool userEdited() const { return userEdited_; }

  bool Reallyexit = false;
  QString ProgramName, ProgVersion, CopyYear;

public slots:
  // The menu commands: they ask for the file through the dialogs.
  void OpenTxtCommand();
  void OpenRtfCommand();
  void SaveTxtCommand();
  void SaveRtfCommand();
  void ExportPdfCommand();
  void PrintCommand();
  void OpenCommand();
  void SaveCommand();

signals:
  // Help for a help context: 1 is the contents.
  void helpRequested(int context);
  void aboutRequested();
  // The window was closed (hidden): the place to save its placement.
  void closed();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildActions();
  void BuildMenus();
  void BuildToolBars();
  QAction* MakeAction(const QString& text, const QString& themeIcon, const QString& fallback,
                      const QKeySequence& shortcut, void (ReportWindow::*slot)());
  QAction* MakeToggle(const QString& text, const QString& themeIcon, const QString& fallback,
                      const QKeySequence& shortcut, void (ReportWindow::*slot)(bool));

  // Appends text in the format at the end of the document, not through the user's cursor.
  void AppendText(const QString& text, const QTextCharFormat& format);
  void AppendLineBreak();
  QTextCharFormat LineFormat(double points, bool bold) const;

  // A click on a hyperlink: http, https and mailto open directly, any other target after a
  // question that shows it.
  void OpenLink(const QString& href);
  bool ConfirmDiscard();
  QString AskSaveName(std::initializer_list<ReportFormat> formats);
  QString InitialSaveName(const QString& suffix) const;
  QString AskOpenName(const QString& title, const FileTypes& types);
  bool SaveBytes(const QString& fileName, const std::string& bytes);
  void ShowFileError(const QString& text);
  void ApplyFixedFont();

  // Formatting commands.
  void MergeFormat(const QTextCharFormat& format);
  void SetBold(bool on);
  void SetItalic(bool on);
  void SetUnderline(bool on);
  void SetStrikeOut(bool on);
  void SetSubscript(bool on);
  void SetSuperscript(bool on);
  void InsertPicture();
  void InsertSpecialCharacter();
  void ToggleBulletList();
  void ToggleNumberedList();
  void ToggleList(int style);
  void ChooseTextColour();
  void ChooseBackgroundColour();
  void AlignLeft();
  void AlignCentre();
  void AlignRight();
  void InsertHyperlink();
  void IndentMore();
  void IndentLess();
  void ChangeIndent(int step);
  void UpdateFormatActions();
  void UpdateAlignmentActions();

  QTextEdit* Editor_ = nullptr;
  QFont reportFont_;
  int helpContext_ = 503;
  bool userEdited_ = false;
  int appending_ = 0; // > 0 while the program (not the user) changes the document
  QString lastFileName_;
  QPoint pressedAt_; // where the last mouse press on the text was

  QAction *openAction_, *saveAction_, *copyAction_, *pasteAction_, *cutAction_, *undoAction_,
      *redoAction_;
  QAction *openTxtAction_, *openRtfAction_, *saveTxtAction_, *saveRtfAction_, *clearAction_,
      *printAction_, *pdfAction_, *exitAction_, *selectAllAction_, *contentsAction_, *aboutAction_;
  QAction *boldAction_, *italicAction_, *underlineAction_, *strikeAction_, *subscriptAction_,
      *superscriptAction_, *pictureAction_, *specialAction_, *bulletAction_, *numberedAction_,
      *textColourAction_, *backgroundAction_, *leftAction_, *centreAction_, *rightAction_,
      *linkAction_, *indentMoreAction_, *indentLessAction_;
  QActionGroup* alignGroup_ = nullptr;
};

} // namespace plexwarp
