// The report window: the markup of add, the header of Initialize, and the file commands with
// their dialogs answered by a script.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "app/report_window.h"
#include "core/report_text.h"
#include "gui_test_support.h"
#include "scripted_user_dialogs.h"

namespace plexwarp {
namespace {

using testing::DialogScript;

struct Line {
  QString text;
  double points;
  bool bold;
};

// The lines of the document with the format of their first character; the empty block after
// the last line break is left out.
std::vector<Line> LinesOf(const QTextDocument& document) {
  std::vector<Line> lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // Skip only the trailing block that is both last and empty, so a document ending in a line
    // break does not report an extra empty line.
    if (!block.next().isValid() && block.text().isEmpty()) break;
    // A cursor's char format is that of the character before it, so moving one step reads the
    // first character of the block.
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat format =
        block.text().isEmpty() ? block.charFormat() : cursor.charFormat();
    // Weights above Medium count as bold, so DemiBold and heavier pass while Normal and Medium do
    // not.
    lines.push_back({block.text(), format.fontPointSize(), format.fontWeight() > QFont::Medium});
  }
  return lines;
}

QByteArray ReadAll(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool WriteFile(const QString& fileName, const QByteArray& bytes) {
  QFile file(fileName);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::unique_ptr<ReportWindow> OpenReportWindow() {
  auto window = std::make_unique<ReportWindow>();
  // Setup gives the program name and version that the header checks below expect to see.
  window->Setup("Plexwarp", "1.75", "2021", 7);
  return window;
}

// Each case adds one raw line to a fresh window and checks every resulting line's text, point size
// and boldness. A marked line such as "@HConsensus" loses its two-character tag and gets an empty
// 10-point line before it. A bare "@H", an "@E" line, a plain line and an empty line stay as typed
// in 10-point regular.
TEST(ReportWindow, AddMarksHeadingsAndWarnings) {
  struct Case {
    std::string line;
    std::vector<Line> expected;
  };
  const std::vector<Case> cases = {
      {"@HConsensus", {{"", 10, false}, {"Consensus", 14, true}}},
      {"@WWarning: few specimens", {{"", 10, false}, {"Warning: few specimens", 12, true}}},
      {"@H", {{"@H", 10, false}}},
      {"@EError: cannot scale using < 2 fixed points",
       {{"@EError: cannot scale using < 2 fixed points", 10, false}}},
      {"  1   0.12345", {{"  1   0.12345", 10, false}}},
      {"", {{"", 10, false}}},
      {"@Hx", {{"", 10, false}, {"x", 14, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto window = OpenReportWindow();
    window->add(c.line);
    // The expected vectors include the empty 10-point line that a heading or warning gets before
    // it.
    const std::vector<Line> lines = LinesOf(*window->Editor()->document());
    ASSERT_EQ(lines.size(), c.expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.expected[i].text) << i;
      EXPECT_EQ(lines[i].points, c.expected[i].points) << i;
      EXPECT_EQ(lines[i].bold, c.expected[i].bold) << i;
    }
    // After the line, the editor stands on a new empty line.
    EXPECT_TRUE(window->Editor()->document()->lastBlock().text().isEmpty());
  }
}

TEST(ReportWindow, InitializeAppendsTheHeaderInTheReportFont) {
  auto window = OpenReportWindow();
  window->add("earlier line");
  window->Initialize();
  window->Initialize();
  const std::vector<Line> lines = LinesOf(*window->Editor()->document());
  // One earlier line plus two headers of three lines each gives 7, and the headers start at 1 and
  // 4; Initialize appends rather than clearing.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].text, "earlier line");
  for (int header : {1, 4}) {
    // The name line of the header keeps a trailing space.
    EXPECT_EQ(lines[header].text, "Plexwarp ");
    EXPECT_EQ(lines[header].points, 16);
    EXPECT_TRUE(lines[header].bold);
    EXPECT_TRUE(lines[header + 1].text.startsWith("Program version: 1.75, Date/time: "));
    EXPECT_EQ(lines[header + 2].text, QString(74, '-'));
    EXPECT_EQ(lines[header + 2].points, 10);
    EXPECT_FALSE(lines[header + 2].bold);
  }
  // Every report line is set in the fixed-pitch report font, in black.
  QTextCursor cursor(window->Editor()->document());
  // The same step past the first character as in LinesOf, to read the format of that character.
  cursor.movePosition(QTextCursor::NextCharacter);
  const QFont font = cursor.charFormat().font();
  // Either the matched font reports fixed pitch or its family is Courier New, so a system lacking
  // a fixed-pitch match does not fail the test.
  EXPECT_TRUE(QFontInfo(font).fixedPitch() || font.family() == "Courier New")
      << font.family().toStdString();
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::black));
}

TEST(ReportWindow, SavedTextIsTheBatchReportText) {
  const std::vector<std::string> lines = {"@HConsensus configuration",
                                          "  1  12.5000  -3.2500",
                                          "@WWarning: a specimen is reflected",
                                          "@EError: cannot scale using < 2 fixed points",
                                          "",
                                          "@H",
                                          "Scale \xC2\xB5m, S\xC2\xB2x \xCE\xBB"};
  auto window = OpenReportWindow();
  PlainTextReport engine;
  // The window and the batch PlainTextReport get the same lines, including tags, an empty line and
  // UTF-8 text, so the saved file must match the engine's CRLF text byte for byte.
  for (const std::string& line : lines) {
    window->add(line);
    engine.add(line);
  }
  QTemporaryDir folder;
  const QString file = folder.filePath("report.txt");
  ASSERT_TRUE(window->SaveTxtFile(file));
  EXPECT_EQ(ReadAll(file).toStdString(), engine.Text("\r\n"));

  // The header differs at most in the time of day.
  auto headed = OpenReportWindow();
  headed->Initialize();
  PlainTextReport engineHeader;
  // The engine's header is stamped by its own clock call, so the two headers may disagree in the
  // time.
  engineHeader.Initialize(CurrentDateTime());
  const QStringList ours = QString::fromStdString(headed->PlainTextBytes()).split("\r\n");
  const QStringList theirs = QString::fromStdString(engineHeader.Text("\r\n")).split("\r\n");
  ASSERT_EQ(ours.size(), theirs.size());
  // Only the first 36 characters of each line are compared. For the version line that is the 34
  // characters through "Date/time: " and two more, so any difference later in the stamp is
  // ignored.
  for (int i = 0; i < ours.size(); ++i)
    EXPECT_EQ(ours[i].left(36), theirs[i].left(36)) << i;
}

TEST(ReportWindow, TextFilesReadBack) {
  QTemporaryDir folder;
  const QString file = folder.filePath("in.txt");
  // The input mixes CRLF and LF endings and holds a lone 0xE9 byte that is not valid UTF-8; the
  // test expects it to open as é.
  ASSERT_TRUE(WriteFile(file, "first\r\nsecond \xE9\r\n\r\nlast\n"));
  auto window = OpenReportWindow();
  ASSERT_TRUE(window->OpenTxtFile(file));
  // Both kinds of line ending become plain newlines in the editor.
  EXPECT_EQ(window->Editor()->toPlainText(), QString::fromUtf8("first\nsecond é\n\nlast\n"));
  // Saved again, the text is UTF-8.
  EXPECT_EQ(window->PlainTextBytes(), "first\r\nsecond \xC3\xA9\r\n\r\nlast\r\n");
}

TEST(ReportWindow, EachSaveCommandUsesTheExtensionOfItsFormat) {
  struct Case {
    void (ReportWindow::*command)();
    QString suffix;
  };
  const std::vector<Case> cases = {{&ReportWindow::SaveTxtCommand, "txt"},
                                   {&ReportWindow::SaveRtfCommand, "rtf"},
                                   {&ReportWindow::ExportPdfCommand, "pdf"}};
  // Kept for the whole test, so the folder and names that the commands remember stay in scratch
  // settings.
  const test::ScratchSettings settings;
  QTemporaryDir folder;
  auto window = OpenReportWindow();
  window->Initialize();
  window->add("a report line");
  DialogScript script;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix.toStdString());
    // After a save as "report.txt" each command offers "report.<its extension>".
    ASSERT_TRUE(window->SaveTxtFile(folder.filePath("report.txt")));
    // Only the request made by this round's command is inspected.
    script->saveRequests.clear();
    // The scripted dialog answers with a name that has no extension.
    script->fileNames.push_back(folder.filePath("named-" + c.suffix));
    (window.get()->*c.command)();
    ASSERT_EQ(script->saveRequests.size(), 1u);
    const FileDialogRequest& request = script->saveRequests.front();
    EXPECT_EQ(request.title, "Save listing file");
    EXPECT_EQ(request.defaultSuffix(), c.suffix);
    EXPECT_EQ(request.fileName, "report." + c.suffix);
    // It starts in the folder last used.
    EXPECT_EQ(QDir(request.folder), QDir(folder.path()));
    // A name typed without extension gets the format's own.
    EXPECT_TRUE(QFile::exists(folder.filePath("named-" + c.suffix + "." + c.suffix)));
  }
  // None of the three saves showed an error dialog.
  EXPECT_TRUE(script->errors.empty());
  // The export opens the PDF in the desktop's viewer.
  ASSERT_EQ(script->opened.size(), 1u);
  EXPECT_EQ(script->opened[0].toLocalFile(), folder.filePath("named-pdf.pdf"));
}

TEST(ReportWindow, SaveButtonWritesTheTypeTheNameAsksFor) {
  QTemporaryDir folder;
  auto window = OpenReportWindow();
  window->add("a report line");
  DialogScript script;
  // The second name has no extension and is expected to be written as rtf, the first filter in the
  // list.
  script->fileNames = {folder.filePath("plain.txt"), folder.filePath("rich")};
  window->SaveCommand();
  window->SaveCommand();
  ASSERT_EQ(script->saveRequests.size(), 2u);
  EXPECT_EQ(script->saveRequests[0].filters(),
            QStringList({"RT files (*.rtf)", "TXT files (*.txt)"}));
  EXPECT_EQ(ReadAll(folder.filePath("plain.txt")).toStdString(), window->PlainTextBytes());
  EXPECT_EQ(ReadAll(folder.filePath("rich.rtf")).toStdString(), window->RichTextBytes());
}

TEST(ReportWindow, CancelledDialogsWriteNothing) {
  QTemporaryDir folder;
  auto window = OpenReportWindow();
  window->Initialize();
  DialogScript script;
  // No file names are queued, so each dialog comes back cancelled.
  for (auto command : {&ReportWindow::SaveTxtCommand, &ReportWindow::SaveRtfCommand,
                       &ReportWindow::ExportPdfCommand, &ReportWindow::SaveCommand})
    (window.get()->*command)();
  // Each of the four commands still asks once, but writes nothing and opens nothing.
  EXPECT_EQ(script->saveRequests.size(), 4u);
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(script->opened.empty());
}

TEST(ReportWindow, FailedSaveShowsTheErrorAndKeepsTheFile) {
  QTemporaryDir folder;
  auto window = OpenReportWindow();
  window->add("line");
  DialogScript script;
  // The parent folder "missing" does not exist, so opening the file fails and one error is shown.
  EXPECT_FALSE(window->SaveRtfFile(folder.filePath("missing/report.rtf")));
  EXPECT_EQ(script->errors.size(), 1u);
  // A folder in the place of the file: the save fails, the folder stays.
  ASSERT_TRUE(QDir(folder.path()).mkdir("taken.txt"));
  // The save must fail rather than remove the folder that stands where the file would go.
  EXPECT_FALSE(window->SaveTxtFile(folder.filePath("taken.txt")));
  EXPECT_EQ(script->errors.size(), 2u);
  EXPECT_TRUE(QFileInfo(folder.filePath("taken.txt")).isDir());
}

TEST(ReportWindow, OpeningOverAnEditedReportAsksFirst) {
  QTemporaryDir folder;
  const QString file = folder.filePath("other.txt");
  ASSERT_TRUE(WriteFile(file, "other text\r\n"));

  auto window = OpenReportWindow();
  window->add("report line");
  // Text added through add does not set the edited flag; keys typed into the editor do.
  EXPECT_FALSE(window->userEdited()); // lines of the program are no edits
  window->Editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(window->Editor(), "typed");
  EXPECT_TRUE(window->userEdited());

  DialogScript script;
  // Answering No keeps the report and shows no open dialog.
  script->answers.push_back(Answer::No);
  window->OpenTxtCommand();
  EXPECT_EQ(script->questions.size(), 1u);
  EXPECT_TRUE(script->openRequests.empty());
  EXPECT_TRUE(window->Editor()->toPlainText().contains("typed"));

  // Yes then lets the open dialog run; the opened file replaces the text and clears the edited
  // flag.
  script->answers.push_back(Answer::Yes);
  script->fileNames.push_back(file);
  window->OpenTxtCommand();
  EXPECT_EQ(window->Editor()->toPlainText(), "other text\n");
  EXPECT_FALSE(window->userEdited());

  // An unedited report opens without a question.
  script->fileNames.push_back(file);
  // The question count stays at 2, so this open asked nothing.
  window->OpenTxtCommand();
  EXPECT_EQ(script->questions.size(), 2u);

  // Nor does one whose edits were followed by "Clear": it starts a new report.
  QTest::keyClicks(window->Editor(), "typed again");
  ASSERT_TRUE(window->userEdited());
  QAction* clear = nullptr;
  // The Clear action is found by its text, and the last match wins if there are several.
  for (QAction* action : window->findChildren<QAction*>())
    if (action->text() == QLatin1String("Clear")) clear = action;
  ASSERT_NE(clear, nullptr);
  clear->trigger();
  EXPECT_FALSE(window->userEdited());
  script->fileNames.push_back(file);
  window->OpenTxtCommand();
  // After Clear the open again asks no question.
  EXPECT_EQ(script->questions.size(), 2u);
  EXPECT_EQ(window->Editor()->toPlainText(), "other text\n");
}

TEST(ReportWindow, FailedOpenKeepsTheReport) {
  QTemporaryDir folder;
  // A .rtf name holding plain words, which the rich-text reader rejects.
  const QString notRtf = folder.filePath("plain.rtf");
  ASSERT_TRUE(WriteFile(notRtf, "just words"));
  auto window = OpenReportWindow();
  window->add("kept");
  DialogScript script;
  EXPECT_FALSE(window->OpenRtfFile(notRtf));
  EXPECT_FALSE(window->OpenTxtFile(folder.filePath("absent.txt")));
  // Each failed open shows one error, and the earlier text stays as it was.
  EXPECT_EQ(script->errors.size(), 2u);
  EXPECT_EQ(window->Editor()->toPlainText(), "kept\n");
}

TEST(ReportWindow, ClosingHidesTheWindow) {
  auto window = OpenReportWindow();
  int closedSignals = 0;
  QObject::connect(window.get(), &ReportWindow::closed, [&] { ++closedSignals; });
  window->show();
  // close() may return false when the window ignores the close event; either way the window must
  // end up hidden.
  EXPECT_TRUE(window->close() == false || window->isHidden());
  EXPECT_TRUE(window->isHidden());
  // The closed signal is emitted once for the single close.
  EXPECT_EQ(closedSignals, 1);
  EXPECT_EQ(window->windowTitle(), "Report listing");
  EXPECT_EQ(window->objectName(), "lmkLstF");
}

TEST(ReportWindow, ClickOnAHyperlinkOpensIt) {
  auto window = OpenReportWindow();
  // A fixed size and a wait for exposure give the editor a real layout, so cursorRect maps to
  // points the mouse click can hit.
  window->resize(702, 464);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  DialogScript script;
  // The scripted text answers the link dialog that Ctrl+K opens.
  script->texts.push_back(QString("https://example.org/plexwarp"));
  window->Editor()->setFocus();
  window->add("see ");
  QTextCursor end(window->Editor()->document());
  end.movePosition(QTextCursor::End);
  // The link is inserted at the end, after "see ".
  window->Editor()->setTextCursor(end);
  QTest::keyClick(window->Editor(), Qt::Key_K, Qt::ControlModifier);
  ASSERT_TRUE(window->Editor()->toPlainText().contains("https://example.org/plexwarp"));
  QTextCursor onLink(window->Editor()->document());
  // One character past the start of "example" lies inside the link text, and the centre of that
  // cursor's rectangle is a point on the link.
  onLink.setPosition(window->Editor()->toPlainText().indexOf("example") + 1);
  const QPoint at = window->Editor()->cursorRect(onLink).center();
  // The click goes to the viewport because QTextEdit handles mouse events there.
  QTest::mouseClick(window->Editor()->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(script->opened.size(), 1u);
  EXPECT_EQ(script->opened[0], QUrl("https://example.org/plexwarp"));
}

// The text with every run of white space as one space: the converters set their own spacing.
QString Simplified(const QString& text) {
  // Runs of white space become one space and the ends are trimmed, so column spacing changed by a
  // converter does not matter.
  return text.simplified();
}

using test::ProgramOutput;

std::vector<std::string> SampleReport() {
  return {"@HConsensus configuration", "Number of specimens:     29", "  1  -0.123456   0.654321",
          "@WWarning: 3 iterations", "Procrustes distance 0.0421"};
}

TEST(ReportWindow, WordProcessorsReadTheReportFromOurRichText) {
  auto window = OpenReportWindow();
  window->Initialize();
  for (const std::string& line : SampleReport())
    window->add(line);
  QTemporaryDir folder;
  const QString file = folder.filePath("report.rtf");
  ASSERT_TRUE(window->SaveRtfFile(file));
  // When the tool gives no output, the test is skipped rather than failed.
  const std::optional<QString> text = ProgramOutput("unrtf", {"--text", file});
  if (!text) GTEST_SKIP() << "unrtf is not installed";
  for (const char* line : {"Plexwarp", "Program version: 1.75", "Consensus configuration",
                           "Number of specimens:     29", "  1  -0.123456   0.654321",
                           "Warning: 3 iterations", "Procrustes distance 0.0421"})
    EXPECT_TRUE(Simplified(*text).contains(Simplified(QString::fromLatin1(line)))) << line;
  // The dash rule is checked on the raw text, since it holds no white space.
  EXPECT_TRUE(text->contains(QString(74, '-')));
}

TEST(ReportWindow, PdfExportHoldsTheReportText) {
  auto window = OpenReportWindow();
  window->Initialize();
  for (const std::string& line : SampleReport())
    window->add(line);
  // Enough lines for a second page and its number.
  for (int i = 1; i <= 120; ++i)
    window->add("line " + std::to_string(i));
  QTemporaryDir folder;
  const QString file = folder.filePath("report.pdf");
  DialogScript script;
  ASSERT_TRUE(window->ExportPdfFile(file));
  EXPECT_TRUE(ReadAll(file).startsWith("%PDF"));
  const std::optional<QString> text = ProgramOutput("pdftotext", {"-layout", file, "-"});
  if (!text) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* line : {"Plexwarp", "Program version: 1.75", "Consensus configuration",
                           "Number of specimens:     29", "1  -0.123456   0.654321",
                           "Warning: 3 iterations", "line 120"})
    EXPECT_TRUE(Simplified(*text).contains(Simplified(QString::fromLatin1(line)))) << line;
  // pdftotext ends each page with a form feed, so two or more form feeds mean at least two pages.
  EXPECT_GE(text->count(QChar('\f')), 2) << "at least two pages";
}

} // namespace
} // namespace plexwarp
