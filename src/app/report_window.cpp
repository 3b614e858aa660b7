/*
 * A main window around a rich-text editor that builds a running report: Initialize writes a title
 * block, and add, reached directly or through AddProcedure, appends the report's lines. File
 * commands open and save plain or rich text, export PDF and print, all through PaintReportPages or
 * the RTF reader and writer. Edits from the window's own code run with appending_ raised, so only
 * the user's edits set userEdited_, and ConfirmDiscard asks before an open replaces them.
 * lastFileName_ supplies the initial save names. Closing only hides the window unless Reallyexit
 * is set.
 */
#include "app/report_window.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QUrl>

#include "app/report_icons.h"
#include "app/report_pages.h"
#include "app/rtf_parser.h"
#include "app/rtf_reader.h"
#include "app/rtf_writer.h"
#include "app/special_character_dialog.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/report_text.h"
#include "core/ui_hooks.h"
#include "io/safe_file_writer.h"
#include "io/text_encoding.h"
#include "services/dialog_folder.h"
#include "services/qt_ui_hooks.h"
#include "services/user_dialogs.h"

namespace plexwarp {

namespace {

const FileType kTxtFiles{QStringLiteral("TXT files"), {QStringLiteral("txt")}};
const FileType kRtfFiles{QStringLiteral("RT files"), {QStringLiteral("rtf")}};
const FileType kPdfFiles{QStringLiteral("PDF files"), {QStringLiteral("pdf")}};
const FileType kPictureFiles{QStringLiteral("Pictures"),
                             {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                              QStringLiteral("bmp"), QStringLiteral("gif")}};
// The width of the hyphen rule that Initialize writes under the header.
constexpr int kHeaderHyphens = 74;
// add pumps the desktop fully when the block count is a multiple of this; otherwise it only runs a
// cancel point.
constexpr int kPumpEveryLines = 200;
constexpr int kLargestInsertedPicture = 600; // pixels: larger pictures are shown scaled down

// The face's own name, without the foundry Qt adds when two foundries have the family
// ("Nimbus Mono PS [urw]"): the RTF file names the font as other programs know it.
QString FaceName(const QString& family) {
  // Only a bracketed part at the very end is removed, so "Nimbus Mono PS [urw]" becomes "Nimbus
  // Mono PS".
  return QString(family).remove(QRegularExpression(QStringLiteral(" \\[.*\\]$")));
}

// Courier New where it is installed, otherwise the platform's fixed-pitch font by the name of the
// face it resolves to (not a generic name such as "monospace", which other programs may not know)
// when the font database knows it as fixed-pitch; else the first fixed-pitch family it knows (a
// platform may name a face that does not say its pitch, as some "Mono" faces do, and the report's
// columns and its RTF file need one that does).
QFont FixedReportFont() {
  QFont font(QStringLiteral("Courier New"));
  if (!QFontDatabase::hasFamily(font.family())) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo gives the face the system fixed font actually resolves to, not the name it was
    // asked for.
    QString family = QFontInfo(font).family();
    if (!QFontDatabase::isFixedPitch(family)) {
      const QStringList families = QFontDatabase::families();
      const auto fixed = std::find_if(families.begin(), families.end(), [](const QString& name) {
        return QFontDatabase::isFixedPitch(name) && !QFontDatabase::isPrivateFamily(name);
      });
      // When no family is fixed-pitch, the resolved family is kept as it is.
      if (fixed != families.end()) family = *fixed;
    }
    font.setFamily(FaceName(family));
  }
  // Size and weight are forced whatever the source, so the default font matches LineFormat(10,
  // false).
  font.setPointSize(10);
  font.setBold(false);
  return font;
}

std::string LocalName(const QString& fileName) {
  // The name in the file system's local encoding, as ReplaceFileContents takes a std::string.
  return QFile::encodeName(fileName).toStdString();
}

// Reads a whole file; an empty optional and the reason when it cannot be read.
std::optional<QByteArray> ReadFile(const QString& fileName, qint64 limit, QString& reason) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    reason = file.errorString();
    return std::nullopt;
  }
  // The size is checked before reading, so an oversized file is never loaded; a file exactly at
  // the limit is still read.
  if (file.size() > limit) {
    reason = QObject::tr("the file is too large");
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    reason = file.errorString();
    return std::nullopt;
  }
  return bytes;
}

ReportFormat FormatOfName(const QString& fileName) {
  // The suffix is compared in lower case, and anything that is neither txt nor pdf counts as RTF:
  // "Run.TXT" is Txt, while "notes" and "a.doc" are Rtf.
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("txt")) return ReportFormat::Txt;
  if (suffix == QLatin1String("pdf")) return ReportFormat::Pdf;
  return ReportFormat::Rtf;
}

const FileType& TypeOf(ReportFormat format) {
  switch (format) {
  case ReportFormat::Txt:
    return kTxtFiles;
  case ReportFormat::Pdf:
    return kPdfFiles;
  case ReportFormat::Rtf:
    break;
  }
  // Rtf, and any value the switch does not list, map to the RTF type.
  return kRtfFiles;
}

} // namespace

QString DefaultSuffix(ReportFormat format) {
  return TypeOf(format).suffix();
}

// ---- Construction

ReportWindow::ReportWindow(QWidget* parent) : QMainWindow(parent), reportFont_(FixedReportFont()) {
  setObjectName(QStringLiteral("lmkLstF"));
  setWindowTitle(QStringLiteral("Report listing"));
  Editor_ = new QTextEdit(this);
  Editor_->setObjectName(QStringLiteral("Editor"));
  // Without wrapping, the fixed-pitch columns of the report stay aligned however narrow the window
  // is.
  Editor_->setAcceptRichText(true);
  Editor_->setLineWrapMode(QTextEdit::NoWrap);
  // The report is a page: its text is black (in the document and in its files), so the paper is
  // white under every window style, dark ones included.
  QPalette paper = Editor_->palette();
  paper.setColor(QPalette::Base, Qt::white);
  paper.setColor(QPalette::Text, Qt::black);
  Editor_->setPalette(paper);
  Editor_->document()->setDefaultFont(reportFont_);
  Editor_->setCurrentCharFormat(LineFormat(10, false));
  // The empty first block also gets the line format; without it, the first typed line would not
  // match the lines that add writes.
  QTextCursor(Editor_->document()).setBlockCharFormat(LineFormat(10, false));
  // eventFilter watches the viewport to set the pointer shape over links and to open them on
  // click.
  Editor_->viewport()->installEventFilter(this);
  // Tracking delivers MouseMove without a pressed button, which the pointer shape over links
  // depends on.
  Editor_->viewport()->setMouseTracking(true);
  setCentralWidget(Editor_);
  connect(Editor_->document(), &QTextDocument::contentsChange, this,
          [this](int, int removed, int added) {
            // Any change with a non-zero count counts as the user's edit unless the window's own
            // code is inserting (appending_ above zero).
            if (appending_ == 0 && (removed > 0 || added > 0)) userEdited_ = true;
          });
  // Actions must exist before the menus and tool bars add them, and before the two Update calls
  // set their checked state.
  BuildActions();
  BuildMenus();
  BuildToolBars();
  resize(702, 464);
  UpdateFormatActions();
  UpdateAlignmentActions();
}

QAction* ReportWindow::MakeAction(const QString& text, const QString& themeIcon,
                                  const QString& fallback, const QKeySequence& shortcut,
                                  void (ReportWindow::*slot)()) {
  auto* action = new QAction(text, this);
  // Only actions given a fallback drawing get an icon; the menu-only actions pass none.
  if (!fallback.isEmpty()) action->setIcon(ToolIcon(themeIcon, fallback));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  QString tip = text;
  // The tip drops the mnemonic '&' and the dots, then adds the shortcut in the desktop's notation:
  // "Save ..." with Save becomes "Save (Ctrl+S)" where Ctrl+S is that notation.
  tip.remove(QLatin1Char('&'));
  tip.remove(QStringLiteral("..."));
  action->setToolTip(shortcut.isEmpty() ? tip.trimmed()
                                        : tip.trimmed() + " (" +
                                              shortcut.toString(QKeySequence::NativeText) + ")");
  // With a null slot the caller connects the action itself, for example to a QTextEdit slot or a
  // lambda.
  if (slot) connect(action, &QAction::triggered, this, slot);
  return action;
}

QAction* ReportWindow::MakeToggle(const QString& text, const QString& themeIcon,
                                  const QString& fallback, const QKeySequence& shortcut,
                                  void (ReportWindow::*slot)(bool)) {
  auto* action = MakeAction(text, themeIcon, fallback, shortcut, nullptr);
  action->setCheckable(true);
  // triggered carries the new checked state, which the bool slot applies to the text.
  connect(action, &QAction::triggered, this, slot);
  return action;
}

void ReportWindow::BuildActions() {
  openAction_ = MakeAction(tr("Open ..."), "document-open", "open", QKeySequence::Open,
                           &ReportWindow::OpenCommand);
  saveAction_ = MakeAction(tr("Save ..."), "document-save", "save", QKeySequence::Save,
                           &ReportWindow::SaveCommand);
  copyAction_ = MakeAction(tr("Copy"), "edit-copy", "copy", QKeySequence::Copy, nullptr);
  connect(copyAction_, &QAction::triggered, Editor_, &QTextEdit::copy);
  pasteAction_ = MakeAction(tr("Paste"), "edit-paste", "paste", QKeySequence::Paste, nullptr);
  connect(pasteAction_, &QAction::triggered, Editor_, &QTextEdit::paste);
  cutAction_ = MakeAction(tr("Cut"), "edit-cut", "cut", QKeySequence::Cut, nullptr);
  connect(cutAction_, &QAction::triggered, Editor_, &QTextEdit::cut);
  undoAction_ = MakeAction(tr("Undo"), "edit-undo", "undo", QKeySequence::Undo, nullptr);
  connect(undoAction_, &QAction::triggered, Editor_, &QTextEdit::undo);
  redoAction_ = MakeAction(tr("Redo"), "edit-redo", "redo", QKeySequence::Redo, nullptr);
  connect(redoAction_, &QAction::triggered, Editor_, &QTextEdit::redo);
  selectAllAction_ = MakeAction(tr("Select all"), {}, {}, QKeySequence::SelectAll, nullptr);
  connect(selectAllAction_, &QAction::triggered, Editor_, &QTextEdit::selectAll);
  // Copy, cut, undo and redo start disabled, and the editor's availability signals then enable and
  // disable them.
  copyAction_->setEnabled(false);
  cutAction_->setEnabled(false);
  undoAction_->setEnabled(false);
  redoAction_->setEnabled(false);
  connect(Editor_, &QTextEdit::copyAvailable, copyAction_, &QAction::setEnabled);
  connect(Editor_, &QTextEdit::copyAvailable, cutAction_, &QAction::setEnabled);
  connect(Editor_, &QTextEdit::undoAvailable, undoAction_, &QAction::setEnabled);
  connect(Editor_, &QTextEdit::redoAvailable, redoAction_, &QAction::setEnabled);

  openTxtAction_ = MakeAction(tr("Open TXT file ..."), {}, {}, {}, &ReportWindow::OpenTxtCommand);
  openRtfAction_ = MakeAction(tr("Open RT file ..."), {}, {}, {}, &ReportWindow::OpenRtfCommand);
  saveTxtAction_ = MakeAction(tr("Save TXT file ..."), {}, {}, {}, &ReportWindow::SaveTxtCommand);
  saveRtfAction_ = MakeAction(tr("Save RT file ..."), {}, {}, {}, &ReportWindow::SaveRtfCommand);
  // Clear runs Initialize, which appends a fresh header at the end and resets userEdited_.
  clearAction_ = MakeAction(tr("Clear"), {}, {}, {}, &ReportWindow::Initialize);
  printAction_ =
      MakeAction(tr("Print..."), {}, {}, QKeySequence::Print, &ReportWindow::PrintCommand);
  pdfAction_ = MakeAction(tr("Export to PDF ..."), {}, {}, {}, &ReportWindow::ExportPdfCommand);
  exitAction_ = MakeAction(tr("E&xit"), {}, {}, {}, nullptr);
  connect(exitAction_, &QAction::triggered, this, &QWidget::close);
  contentsAction_ = MakeAction(tr("Contents"), {}, {}, {}, nullptr);
  connect(contentsAction_, &QAction::triggered, this, [this] { emit helpRequested(1); });
  aboutAction_ = MakeAction(tr("&About..."), {}, {}, {}, nullptr);
  connect(aboutAction_, &QAction::triggered, this, &ReportWindow::aboutRequested);
  // An action with no menu or button, added to the window, so the help shortcut works anywhere in
  // it; it asks for the topic that Setup stored.
  auto* contextHelp = new QAction(this);
  contextHelp->setShortcut(QKeySequence::HelpContents);
  connect(contextHelp, &QAction::triggered, this, [this] { emit helpRequested(helpContext_); });
  addAction(contextHelp);

  boldAction_ = MakeToggle(tr("Bold"), "format-text-bold", "bold", QKeySequence::Bold,
                           &ReportWindow::SetBold);
  italicAction_ = MakeToggle(tr("Italic"), "format-text-italic", "italic", QKeySequence::Italic,
                             &ReportWindow::SetItalic);
  underlineAction_ = MakeToggle(tr("Underline"), "format-text-underline", "underline",
                                QKeySequence::Underline, &ReportWindow::SetUnderline);
  strikeAction_ = MakeToggle(tr("Strike-through"), "format-text-strikethrough", "strike",
                             QKeySequence(tr("Ctrl+Shift+X")), &ReportWindow::SetStrikeOut);
  subscriptAction_ = MakeToggle(tr("Subscript"), "format-text-subscript", "subscript",
                                QKeySequence(tr("Ctrl+=")), &ReportWindow::SetSubscript);
  superscriptAction_ = MakeToggle(tr("Superscript"), "format-text-superscript", "superscript",
                                  QKeySequence(tr("Ctrl+Shift++")), &ReportWindow::SetSuperscript);
  pictureAction_ = MakeAction(tr("Insert picture ..."), "insert-image", "picture", {},
                              &ReportWindow::InsertPicture);
  specialAction_ = MakeAction(tr("Insert special character ..."), "insert-text", "special", {},
                              &ReportWindow::InsertSpecialCharacter);
  bulletAction_ = MakeAction(tr("Bullet list"), "format-list-unordered", "bullets", {},
                             &ReportWindow::ToggleBulletList);
  numberedAction_ = MakeAction(tr("Numbered list"), "format-list-ordered", "numbers", {},
                               &ReportWindow::ToggleNumberedList);
  textColourAction_ = MakeAction(tr("Text colour ..."), "format-text-color", "textcolour", {},
                                 &ReportWindow::ChooseTextColour);
  backgroundAction_ = MakeAction(tr("Background colour ..."), "format-fill-color", "background", {},
                                 &ReportWindow::ChooseBackgroundColour);
  leftAction_ = MakeAction(tr("Align left"), "format-justify-left", "left",
                           QKeySequence(tr("Ctrl+L")), &ReportWindow::AlignLeft);
  centreAction_ = MakeAction(tr("Centre"), "format-justify-center", "centre",
                             QKeySequence(tr("Ctrl+E")), &ReportWindow::AlignCentre);
  rightAction_ = MakeAction(tr("Align right"), "format-justify-right", "right",
                            QKeySequence(tr("Ctrl+R")), &ReportWindow::AlignRight);
  // A QActionGroup is exclusive by default, so checking one alignment unchecks the other two;
  // UpdateAlignmentActions relies on this.
  alignGroup_ = new QActionGroup(this);
  for (QAction* action : {leftAction_, centreAction_, rightAction_}) {
    action->setCheckable(true);
    alignGroup_->addAction(action);
  }
  linkAction_ = MakeAction(tr("Insert hyperlink ..."), "insert-link", "link",
                           QKeySequence(tr("Ctrl+K")), &ReportWindow::InsertHyperlink);
  indentMoreAction_ = MakeAction(tr("Increase indent"), "format-indent-more", "indentmore",
                                 QKeySequence(tr("Ctrl+]")), &ReportWindow::IndentMore);
  indentLessAction_ = MakeAction(tr("Decrease indent"), "format-indent-less", "indentless",
                                 QKeySequence(tr("Ctrl+[")), &ReportWindow::IndentLess);
  // Keeps the toggle buttons in step with the text at the cursor as it moves or the typing format
  // changes.
  connect(Editor_, &QTextEdit::currentCharFormatChanged, this, &ReportWindow::UpdateFormatActions);
  connect(Editor_, &QTextEdit::cursorPositionChanged, this, &ReportWindow::UpdateAlignmentActions);
}

void ReportWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addActions({openTxtAction_, openRtfAction_, saveTxtAction_, saveRtfAction_, clearAction_,
                    printAction_, pdfAction_});
  file->addSeparator();
  file->addAction(exitAction_);
  QMenu* edit = menuBar()->addMenu(tr("Edit"));
  edit->addActions({selectAllAction_, cutAction_, copyAction_, pasteAction_});
  QMenu* help = menuBar()->addMenu(tr("Help"));
  help->addAction(contentsAction_);
  help->addSeparator();
  help->addAction(aboutAction_);
}

void ReportWindow::BuildToolBars() {
  QToolBar* editing = addToolBar(tr("Editing"));
  editing->setObjectName(QStringLiteral("EditingToolBar"));
  editing->setIconSize(QSize(20, 20));
  editing->addActions({openAction_, saveAction_});
  editing->addSeparator();
  editing->addActions({copyAction_, pasteAction_, cutAction_});
  editing->addSeparator();
  editing->addActions({undoAction_, redoAction_});
  // The break puts the formatting tool bar on a row of its own below the editing one.
  addToolBarBreak();
  QToolBar* formatting = addToolBar(tr("Formatting"));
  formatting->setObjectName(QStringLiteral("FormattingToolBar"));
  formatting->setIconSize(QSize(20, 20));
  formatting->addActions({boldAction_, italicAction_, underlineAction_, strikeAction_,
                          subscriptAction_, superscriptAction_});
  formatting->addSeparator();
  formatting->addActions({pictureAction_, specialAction_});
  formatting->addSeparator();
  formatting->addActions({bulletAction_, numberedAction_});
  formatting->addSeparator();
  formatting->addActions({textColourAction_, backgroundAction_});
  formatting->addSeparator();
  formatting->addActions({leftAction_, centreAction_, rightAction_});
  formatting->addSeparator();
  formatting->addActions({linkAction_, indentMoreAction_, indentLessAction_});
}

// ---- The report

void ReportWindow::Setup(const QString& n, const QString& v, const QString& cy, int hc) {
  // Initialize reads these for the header and ExportPdfFile for the PDF creator, so Setup comes
  // before them.
  ProgramName = n;
  ProgVersion = v;
  CopyYear = cy;
  helpContext_ = hc;
}

// Every line written by the window uses this format: 16-point bold titles, 14 and 12 for headings,
// and 10-point normal body lines, all black in the report font.
QTextCharFormat ReportWindow::LineFormat(double points, bool bold) const {
  QTextCharFormat format;
  format.setFontFamilies({reportFont_.family()});
  format.setFontPointSize(points);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setForeground(QColor(Qt::black));
  return format;
}

void ReportWindow::AppendText(const QString& text, const QTextCharFormat& format) {
  // The raised counter keeps this insertion from counting as a user edit. A separate cursor at the
  // end leaves the user's cursor and selection untouched.
  ++appending_;
  QTextCursor cursor(Editor_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text, format);
  --appending_;
}

void ReportWindow::AppendLineBreak() {
  ++appending_;
  QTextCursor cursor(Editor_->document());
  cursor.movePosition(QTextCursor::End);
  // The new block starts with the plain line format, so a bold title does not carry over into the
  // next line.
  cursor.insertBlock(QTextBlockFormat(), LineFormat(10, false));
  --appending_;
}

void ReportWindow::Initialize() {
  // Only when the user's cursor was at the end does it follow the new text; otherwise the view
  // stays where the user left it.
  const bool followEnd = Editor_->textCursor().atEnd();
  const QTextCharFormat title = LineFormat(16, true);
  AppendText(ProgramName + " ", title);
  AppendLineBreak();
  const std::string now = CurrentDateTime();
  // The time stamp is split at its first space into the two %s fields: "D T" gives "Date/time: D
  // T". Without a space the whole text is the date and the time field is empty.
  const std::size_t space = now.find(' ');
  const std::string dateTime = Format(
      "Date/time: %s %s",
      {now.substr(0, space), space == std::string::npos ? std::string() : now.substr(space + 1)});
  AppendText("Program version: " + ProgVersion + ", " + QString::fromStdString(dateTime), title);
  AppendLineBreak();
  // Typing after the header starts in the plain 10-point format, not the title's.
  Editor_->setCurrentCharFormat(LineFormat(10, false));
  AppendText(QString(kHeaderHyphens, QLatin1Char('-')), LineFormat(10, false));
  AppendLineBreak();
  if (followEnd) Editor_->moveCursor(QTextCursor::End);
  // A new report starts here: what was typed above it is no longer kept from an open.
  userEdited_ = false;
}

void ReportWindow::add(const std::string& s) {
  const bool followEnd = Editor_->textCursor().atEnd();
  const QString line = QString::fromUtf8(s.data(), qsizetype(s.size()));
  // Only lines of at least three characters starting "@H" or "@W" are headings. "@HResults" gives
  // an empty line, then "Results" in 14-point bold ("@W" gives 12). A bare "@H" is written as it
  // stands.
  if (s.size() >= 3 && s[0] == '@' && (s[1] == 'H' || s[1] == 'W')) {
    AppendLineBreak();
    AppendText(line.mid(2), LineFormat(s[1] == 'H' ? 14 : 12, true));
  } else {
    AppendText(line, LineFormat(10, false));
  }
  AppendLineBreak();
  if (followEnd) Editor_->moveCursor(QTextCursor::End);
  // A heading adds two blocks, so the count can step over a multiple of 200 (199 to 201), and that
  // time no full pump happens.
  if (Editor_->document()->blockCount() % kPumpEveryLines == 0)
    DesktopPump().Pump();
  else
    DesktopPump().CancelPoint(); // long reports of a running command: its Cancel is seen meanwhile
}

AddProc ReportWindow::AddProcedure() {
  // The procedure captures this, so the window must outlive every call made through it.
  return [this](const std::string& line) { add(line); };
}

// ---- Plain text and rich text

std::string ReportWindow::PlainTextBytes() const {
  QString text = Editor_->document()->toPlainText();
  // Pictures appear in the plain text as object replacement characters and are dropped.
  text.remove(QChar::ObjectReplacementCharacter);
  // The empty line after the last line break is no line of its own.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  // Line ends become CRLF and one CRLF ends the text: a document "a\nb\n" gives "a\r\nb\r\n", "a"
  // gives "a\r\n", and an empty one gives "\r\n".
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  text += QStringLiteral("\r\n");
  return text.toUtf8().toStdString();
}

std::string ReportWindow::RichTextBytes() const {
  return WriteRtf(*Editor_->document());
}

void ReportWindow::ApplyFixedFont() {
  QTextCursor cursor(Editor_->document());
  cursor.select(QTextCursor::Document);
  // Replaces every character format in the document with the plain report line, so an opened text
  // file looks like lines written by add.
  cursor.setCharFormat(LineFormat(10, false));
}

bool ReportWindow::OpenTxtFile(const QString& fileName) {
  QString reason;
  // Text files share the RTF size limit.
  const std::optional<QByteArray> bytes = ReadFile(fileName, rtf::kMaxRtfBytes, reason);
  if (!bytes) {
    ShowFileError(tr("Cannot open file %1: %2").arg(fileName, reason));
    return false;
  }
  QString text = QString::fromStdString(DecodeText(bytes->toStdString()));
  // CRLF pairs become single newlines, so a file saved by PlainTextBytes does not open with
  // doubled line ends.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ++appending_;
  Editor_->setPlainText(text);
  ApplyFixedFont();
  --appending_;
  // The opened text is the new baseline: nothing is an edit until the user changes it.
  userEdited_ = false;
  lastFileName_ = fileName;
  return true;
}

bool ReportWindow::OpenRtfFile(const QString& fileName) {
  QString reason;
  const std::optional<QByteArray> bytes = ReadFile(fileName, rtf::kMaxRtfBytes, reason);
  if (!bytes) {
    ShowFileError(tr("Cannot open file %1: %2").arg(fileName, reason));
    return false;
  }
  ++appending_;
  try {
    ReadRtf(std::string_view(bytes->constData(), std::size_t(bytes->size())), *Editor_->document());
  } catch (const rtf::RtfError& e) {
    // The counter comes down before the dialog, so later edits count again.
    --appending_;
    ShowFileError(tr("Cannot open file %1: %2").arg(fileName, QString::fromUtf8(e.what())));
    return false;
  }
  --appending_;
  userEdited_ = false;
  lastFileName_ = fileName;
  return true;
}

bool ReportWindow::SaveBytes(const QString& fileName, const std::string& bytes) {
  try {
    // On failure nothing below runs: the last file name and the dialog folder keep their old
    // values.
    ReplaceFileContents(LocalName(fileName), bytes);
  } catch (const ElmkException& e) {
    ShowFileError(QString::fromUtf8(e.what()));
    return false;
  }
  lastFileName_ = fileName;
  RememberDialogFolder(fileName);
  return true;
}

bool ReportWindow::SaveTxtFile(const QString& fileName) {
  if (!SaveBytes(fileName, PlainTextBytes())) return false;
  // Only text and RTF saves clear userEdited_; a PDF export leaves it set, so an export alone does
  // not let an open discard edits without asking.
  userEdited_ = false;
  return true;
}

bool ReportWindow::SaveRtfFile(const QString& fileName) {
  if (!SaveBytes(fileName, RichTextBytes())) return false;
  userEdited_ = false;
  return true;
}

bool ReportWindow::ExportPdfFile(const QString& fileName) {
  BusyCursor busy;
  QByteArray pdf;
  // The PDF is painted into memory first, and nothing goes to the file unless painting succeeds.
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer lives in its own block, so it is destroyed before the buffer is closed and its
    // bytes are saved.
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setTitle(windowTitle());
    writer.setCreator(ProgramName + " " + ProgVersion);
    if (!PaintReportPages(*Editor_->document(), writer)) {
      ShowFileError(tr("Cannot write file %1").arg(fileName));
      return false;
    }
  }
  buffer.close();
  if (!SaveBytes(fileName, pdf.toStdString())) return false;
  const QString path = QFileInfo(fileName).absoluteFilePath();
  // Failing to open a viewer is only reported; the export still counts as done.
  if (!Dialogs().openUrl(QUrl::fromLocalFile(path)))
    Dialogs().information(this, windowTitle(),
                          tr("The report was exported to %1.\nNo program to show PDF files could "
                             "be started: open the file with a PDF viewer of your choice.")
                              .arg(QDir::toNativeSeparators(path)));
  return true;
}

void ReportWindow::ShowFileError(const QString& text) {
  Dialogs().error(this, ErrorTitle(), text);
}

// ---- The file commands with their dialogs

bool ReportWindow::ConfirmDiscard() {
  // Asks only when the user has edited since the last open, save or Initialize; only Yes goes on.
  if (!userEdited_) return true;
  return Dialogs().question(this, windowTitle(),
                            tr("The report has been edited. Discard the changes and open the "
                               "file?"),
                            false) == Answer::Yes;
}

QString ReportWindow::AskOpenName(const QString& title, const FileTypes& types) {
  FileDialogRequest request;
  request.title = title;
  request.types = types;
  return AskOpenFileName(this, request);
}

QString ReportWindow::InitialSaveName(const QString& suffix) const {
  // The last file's name with this format's extension: "report.txt" becomes "report.pdf".
  if (lastFileName_.isEmpty()) return "report." + suffix;
  // The folder is dropped and only the last suffix is replaced: "/tmp/run.2.txt" offers
  // "run.2.pdf".
  return QFileInfo(lastFileName_).completeBaseName() + "." + suffix;
}

QString ReportWindow::AskSaveName(std::initializer_list<ReportFormat> formats) {
  // The first format is the one offered; a name without extension gets the format's own.
  FileDialogRequest request;
  request.title = QStringLiteral("Save listing file");
  for (ReportFormat format : formats)
    request.types.push_back(TypeOf(format));
  request.fileName = InitialSaveName(request.defaultSuffix());
  QString name = AskSaveFileName(this, request);
  // A name typed without an extension gets the default suffix: "out" becomes "out.rtf" when RTF is
  // offered first.
  if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += "." + request.defaultSuffix();
  return name;
}

void ReportWindow::OpenTxtCommand() {
  if (!ConfirmDiscard()) return;
  const QString name = AskOpenName(tr("Open TXT file"), {kTxtFiles});
  if (!name.isEmpty()) OpenTxtFile(name);
}

void ReportWindow::OpenRtfCommand() {
  if (!ConfirmDiscard()) return;
  const QString name = AskOpenName(tr("Open RT file"), {kRtfFiles});
  if (!name.isEmpty()) OpenRtfFile(name);
}

void ReportWindow::OpenCommand() {
  if (!ConfirmDiscard()) return;
  const QString name = AskOpenName(tr("Open"), {kRtfFiles, kTxtFiles});
  if (name.isEmpty()) return;
  // Only a .txt name is read as plain text; any other name goes to the RTF reader.
  if (FormatOfName(name) == ReportFormat::Txt)
    OpenTxtFile(name);
  else
    OpenRtfFile(name);
}

void ReportWindow::SaveTxtCommand() {
  const QString name = AskSaveName({ReportFormat::Txt});
  if (!name.isEmpty()) SaveTxtFile(name);
}

void ReportWindow::SaveRtfCommand() {
  const QString name = AskSaveName({ReportFormat::Rtf});
  if (!name.isEmpty()) SaveRtfFile(name);
}

void ReportWindow::SaveCommand() {
  // The tool button saves rich text, or plain text when the user picks that type.
  const QString name = AskSaveName({ReportFormat::Rtf, ReportFormat::Txt});
  if (name.isEmpty()) return;
  if (FormatOfName(name) == ReportFormat::Txt)
    SaveTxtFile(name);
  else
    SaveRtfFile(name);
}

void ReportWindow::ExportPdfCommand() {
  const QString name = AskSaveName({ReportFormat::Pdf});
  if (!name.isEmpty()) ExportPdfFile(name);
}

void ReportWindow::PrintCommand() {
  // Without a printer the print dialog would only offer a PDF file in some folder; say so, as
  // the plot windows do, and point to the export instead.
  if (!Dialogs().printerInstalled()) {
    ShowFileError(tr("No printer is installed. Export the report to PDF instead."));
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  // A false return means the setup dialog was cancelled, and nothing is printed.
  if (!Dialogs().printSetup(this, printer)) return;
  BusyCursor busy;
  // The printer is handed over before painting has begun, because PaintReportPages starts its own
  // painter on it.
  if (!PaintReportPages(*Editor_->document(), printer))
    ShowFileError(tr("The report could not be printed."));
}

// ---- Window events

void ReportWindow::closeEvent(QCloseEvent* event) {
  // closed is emitted on every close, including those that only hide the window.
  emit closed();
  if (Reallyexit) {
    event->accept();
    return;
  }
  // The event is ignored and the window hidden, so the report and its text survive and the window
  // can be shown again.
  event->ignore();
  hide();
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only the editor's viewport is handled here; other objects go straight to the base class.
  if (watched != Editor_->viewport()) return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::MouseMove: {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool overLink = !Editor_->anchorAt(mouse->position().toPoint()).isEmpty();
    Editor_->viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
    break;
  }
  case QEvent::MouseButtonPress:
    pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    break;
  case QEvent::MouseButtonRelease: {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    // A click, not the end of a drag that selects text.
    if (mouse->button() == Qt::LeftButton &&
        (at - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
      const QString href = Editor_->anchorAt(at);
      if (!href.isEmpty()) OpenLink(href);
    }
    break;
  }
  default:
    break;
  }
  // The event is always passed on, so the editor still places the cursor and selects text under
  // links.
  return QMainWindow::eventFilter(watched, event);
}

void ReportWindow::OpenLink(const QString& href) {
  // Web and mail addresses open at once. Any other target (a file, a program's own scheme) could
  // start a program from a report someone else wrote: the user sees it and decides.
  const QUrl url(href, QUrl::TolerantMode);
  const QString scheme = url.scheme().toLower();
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                   scheme == QLatin1String("mailto");
  // Any other scheme opens only after an explicit Yes.
  if (!web && Dialogs().question(this, windowTitle(),
                                 tr("This link leads to\n%1\nwhich may open a file or start a "
                                    "program. Open it?")
                                     .arg(href),
                                 false) != Answer::Yes)
    return;
  if (!Dialogs().openUrl(url))
    ShowFileError(tr("No program could be started to open %1").arg(href));
}

// ---- Formatting

void ReportWindow::MergeFormat(const QTextCharFormat& format) {
  // The format merges into the selection, or into the typing format when nothing is selected;
  // focus returns to the editor after a tool-button click.
  Editor_->mergeCurrentCharFormat(format);
  Editor_->setFocus();
}

void ReportWindow::SetBold(bool on) {
  QTextCharFormat format;
  format.setFontWeight(on ? QFont::Bold : QFont::Normal);
  MergeFormat(format);
}

void ReportWindow::SetItalic(bool on) {
  QTextCharFormat format;
  format.setFontItalic(on);
  MergeFormat(format);
}

void ReportWindow::SetUnderline(bool on) {
  QTextCharFormat format;
  format.setFontUnderline(on);
  MergeFormat(format);
}

void ReportWindow::SetStrikeOut(bool on) {
  QTextCharFormat format;
  format.setFontStrikeOut(on);
  MergeFormat(format);
}

void ReportWindow::SetSubscript(bool on) {
  QTextCharFormat format;
  // Subscript and superscript share the vertical alignment, so turning one on replaces the other,
  // and turning either off also clears the other.
  format.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
  MergeFormat(format);
}

void ReportWindow::SetSuperscript(bool on) {
  QTextCharFormat format;
  format.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript
                                 : QTextCharFormat::AlignNormal);
  MergeFormat(format);
}

void ReportWindow::InsertPicture() {
  const QString name = AskOpenName(tr("Insert picture"), {kPictureFiles});
  if (name.isEmpty()) return;
  QImage image(name);
  if (image.isNull()) {
    ShowFileError(tr("Cannot read the picture %1").arg(name));
    return;
  }
  // The counter is shared by all windows in the process, so each inserted picture gets its own
  // resource name.
  static int serial = 0;
  const QString resource = QStringLiteral("inserted-picture-%1.png").arg(++serial);
  // The image is stored in the document under that name, and the image format below refers to it
  // by the name.
  Editor_->document()->addResource(QTextDocument::ImageResource, QUrl(resource), image);
  QTextImageFormat format;
  format.setName(resource);
  // Only the display size changes, and the aspect ratio is kept: a 1200 × 900 picture is shown at
  // 600 × 450, while the stored image keeps all its pixels.
  if (image.width() > kLargestInsertedPicture) {
    format.setWidth(kLargestInsertedPicture);
    format.setHeight(double(image.height()) * kLargestInsertedPicture / image.width());
  }
  Editor_->textCursor().insertImage(format);
}

void ReportWindow::InsertSpecialCharacter() {
  if (const std::optional<QChar> c = SpecialCharacterDialog::Choose(this))
    Editor_->textCursor().insertText(QString(*c));
}

void ReportWindow::ToggleBulletList() {
  ToggleList(QTextListFormat::ListDisc);
}

void ReportWindow::ToggleNumberedList() {
  ToggleList(QTextListFormat::ListDecimal);
}

void ReportWindow::ToggleList(int style) {
  QTextCursor cursor = Editor_->textCursor();
  // The whole change is one undo step.
  cursor.beginEditBlock();
  QTextList* list = cursor.currentList();
  if (list && list->format().style() == style) {
    // The same list button again ends the list for the selected paragraphs.
    const QTextBlock last = Editor_->document()->findBlock(cursor.selectionEnd());
    // Walks every block from the start of the selection to the block holding its end, removing
    // each from its list and resetting its indent to 0.
    for (QTextBlock block = Editor_->document()->findBlock(cursor.selectionStart());
         block.isValid(); block = block.next()) {
      if (QTextList* in = block.textList()) in->remove(block);
      QTextBlockFormat format = block.blockFormat();
      format.setIndent(0);
      QTextCursor(block).setBlockFormat(format);
      if (block == last) break;
    }
  } else {
    QTextListFormat format;
    format.setStyle(static_cast<QTextListFormat::Style>(style));
    // A list of another style keeps its level, while plain text becomes a list one level deeper
    // than its block: indent 0 gives list indent 1.
    format.setIndent(list ? list->format().indent() : cursor.blockFormat().indent() + 1);
    cursor.createList(format);
  }
  cursor.endEditBlock();
}

void ReportWindow::ChooseTextColour() {
  const std::optional<QColor> colour =
      Dialogs().colour(this, Editor_->textColor(), tr("Text colour"));
  // An empty result means the dialog was cancelled, and the text is left as it was.
  if (!colour) return;
  QTextCharFormat format;
  format.setForeground(*colour);
  MergeFormat(format);
}

void ReportWindow::ChooseBackgroundColour() {
  const std::optional<QColor> colour =
      Dialogs().colour(this, Editor_->textBackgroundColor(), tr("Background colour"));
  if (!colour) return;
  QTextCharFormat format;
  format.setBackground(*colour);
  MergeFormat(format);
}

void ReportWindow::AlignLeft() {
  // AlignAbsolute keeps left meaning left in right-to-left text; centring needs no such flag.
  Editor_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
}

void ReportWindow::AlignCentre() {
  Editor_->setAlignment(Qt::AlignHCenter);
}

void ReportWindow::AlignRight() {
  Editor_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
}

void ReportWindow::InsertHyperlink() {
  QTextCursor cursor = Editor_->textCursor();
  const QString current = cursor.charFormat().anchorHref();
  const std::optional<QString> address =
      Dialogs().text(this, tr("Insert hyperlink"), tr("Address:"),
                     current.isEmpty() ? QStringLiteral("https://") : current);
  if (!address || address->trimmed().isEmpty()) return;
  const QString href = address->trimmed();
  QTextCharFormat link;
  link.setAnchor(true);
  link.setAnchorHref(href);
  link.setForeground(QColor(Qt::blue));
  link.setFontUnderline(true);
  cursor.beginEditBlock();
  // A selection becomes the link text; without one, the address itself is inserted, in the
  // cursor's format with the link merged in.
  if (cursor.hasSelection())
    cursor.mergeCharFormat(link);
  else
    cursor.insertText(href, [&] {
      QTextCharFormat f = cursor.charFormat();
      f.merge(link);
      return f;
    }());
  cursor.endEditBlock();
  // What the user types next is ordinary text again.
  QTextCharFormat plain = Editor_->currentCharFormat();
  plain.setAnchor(false);
  plain.setAnchorHref(QString());
  plain.setForeground(QColor(Qt::black));
  plain.setFontUnderline(false);
  // With a selection the current format belongs to that selection, so it is left alone.
  if (!Editor_->textCursor().hasSelection()) Editor_->setCurrentCharFormat(plain);
}

void ReportWindow::IndentMore() {
  ChangeIndent(1);
}

void ReportWindow::IndentLess() {
  ChangeIndent(-1);
}

void ReportWindow::ChangeIndent(int step) {
  QTextCursor cursor = Editor_->textCursor();
  cursor.beginEditBlock();
  if (QTextList* list = cursor.currentList()) {
    QTextListFormat format = list->format();
    // A list's level changes for all its items at once and never drops below 1: a list at level 1
    // stays there on IndentLess, while plain blocks stop at 0.
    format.setIndent(std::max(1, format.indent() + step));
    list->setFormat(format);
  } else {
    QTextBlockFormat format = cursor.blockFormat();
    format.setIndent(std::max(0, format.indent() + step));
    cursor.setBlockFormat(format);
  }
  cursor.endEditBlock();
}

void ReportWindow::UpdateFormatActions() {
  const QTextCharFormat format = Editor_->currentCharFormat();
  // Any weight above Medium counts as bold, so DemiBold text also checks the button.
  boldAction_->setChecked(format.fontWeight() > QFont::Medium);
  italicAction_->setChecked(format.fontItalic());
  underlineAction_->setChecked(format.fontUnderline());
  strikeAction_->setChecked(format.fontStrikeOut());
  subscriptAction_->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSubScript);
  superscriptAction_->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
}

void ReportWindow::UpdateAlignmentActions() {
  // Centre is tested first. Justified text has neither the centre nor the right bit, so it shows
  // as left, and the exclusive group unchecks the others.
  const Qt::Alignment alignment = Editor_->alignment() & Qt::AlignHorizontal_Mask;
  if (alignment & Qt::AlignHCenter)
    centreAction_->setChecked(true);
  else if (alignment & Qt::AlignRight)
    rightAction_->setChecked(true);
  else
    leftAction_->setChecked(true);
}

} // namespace plexwarp
