// What the user reads in the report window and in the files it writes: the engine's UTF-8 lines
// as they are meant ("S²x", not "SÂ²x") in the window, the saved text, rich text and PDF; data
// and text files of other programs; hyperlinks that open only what is safe at one click; a word
// where a printer or a PDF viewer is missing; tool icons that follow the window style.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

#include "analysis/analysis_state.h"
#include "app/main_window.h"
#include "app/report_window.h"
#include "app/window_styles.h"
#include "cli/batch_run.h"
#include "dialog_walk.h"
#include "gui_test_support.h"
#include "scripted_user_dialogs.h"
#include "services/qt_ui_hooks.h"
#include "windows/plot_print.h"

namespace plexwarp {
namespace {

using testing::DialogScript;

const QString kSamples = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/");

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

std::unique_ptr<ReportWindow> OpenReportWindow() {
  auto window = std::make_unique<ReportWindow>();
  window->Setup("Plexwarp", "1.75", "2021", 7);
  return window;
}

QAction* ActionOf(QWidget& window, const QString& text) {
  for (QAction* action : window.findChildren<QAction*>())
    if (action->text() == text) return action;
  ADD_FAILURE() << "no action " << text.toStdString();
  return nullptr;
}

// The report with the time of day of its header taken out: the one thing two runs differ in.
QByteArray WithoutTime(QByteArray report) {
  static const QRegularExpression time(QStringLiteral("Date/time: [^\r\n]*"));
  return QString::fromUtf8(report).replace(time, QStringLiteral("Date/time: -")).toUtf8();
}

// The main window as the user has it, with the report window it reports to and its dialogs
// answered by a script.
class ReportTextTest : public ::testing::Test {
protected:
  ReportTextTest() : window_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    test::ErrorBoxes().clear();
  }

  ReportWindow& Report() const { return *static_cast<ReportWindow*>(window_.reportWindow()); }
  QString ReportText() const { return Report().Editor()->toPlainText(); }
  QPushButton* Button(const char* name) const {
    return window_.findChild<QPushButton*>(QLatin1String(name));
  }
  QAction* Item(const char* name) const { return window_.findChild<QAction*>(QLatin1String(name)); }
  void Choose(const char* item, const QString& fileName) {
    script_->fileNames.push_back(fileName);
    Item(item)->trigger();
  }
  void ExpectNoErrorBox() const {
    EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  }

  QTemporaryDir dir_;
  testing::DialogScript script_;
  MainWindow window_;
};

TEST_F(ReportTextTest, TheConsensusTablesReadRightAndSaveAsTheBatchReport) {
  struct Case {
    const char* data;
    const char* sliders;
    const char* line; // a line of the consensus as the engine writes it
  };
  const Case cases[] = {
      {"gorilla.lmk", nullptr, "    i         S²x         S²y          S²"},
      {"mouse-t2-outline.lmk", "mouse-t2-sliders.tbl",
       " iter          Sum d²      Change  Bending energy      Change"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    Choose("OpenDataMenu", kSamples + QLatin1String(c.data));
    if (c.sliders) Choose("OpenslidersfileMenu", kSamples + QLatin1String(c.sliders));
    Button("ConsensusBtn")->click();
    ExpectNoErrorBox();
    EXPECT_TRUE(ReportText().contains(QLatin1Char('\n') + Utf8(c.line) + QLatin1Char('\n')))
        << c.line;
    EXPECT_FALSE(ReportText().contains(Utf8("Â"))) << "UTF-8 read as Latin-1";

    // "Save TXT file" writes the bytes of the batch command's report.txt for the same analysis.
    const QString saved = dir_.filePath(QStringLiteral("window-%1.txt").arg(c.data));
    script_->fileNames.push_back(saved);
    testing::ItemAt(testing::MenuItems(Report()), QStringLiteral("File/Save TXT file ..."))
        ->trigger();
    cli::CliOptions options;
    options.dataFile = QFile::encodeName(kSamples + QLatin1String(c.data)).toStdString();
    if (c.sliders)
      options.slidersFile = QFile::encodeName(kSamples + QLatin1String(c.sliders)).toStdString();
    options.until = cli::Until::Consensus;
    options.outDir =
        QFile::encodeName(dir_.filePath(QStringLiteral("batch-%1").arg(c.data))).toStdString();
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunBatch(options, out, err, false), 0) << err.str();
    const QByteArray batch =
        test::ReadBytes(QString::fromStdString(options.outDir) + QStringLiteral("/report.txt"));
    ASSERT_TRUE(batch.contains(c.line));
    EXPECT_EQ(WithoutTime(test::ReadBytes(saved)).toStdString(), WithoutTime(batch).toStdString());

    // The next data set starts a new report, as the batch command does.
    Report().findChild<QTextEdit*>()->clear();
    Report().Initialize();
  }
}

TEST_F(ReportTextTest, WindowsIdentifiersAndNonAsciiFileNamesShowAsWritten) {
  // The identifiers of this file are Windows-1252 ("m\xE2le"), its name is UTF-8 as names are.
  const QString file = dir_.filePath(Utf8("crânes mâles.lmk"));
  ASSERT_TRUE(QFile::copy(kSamples + QStringLiteral("windows-1252.lmk"), file));
  Choose("OpenDataMenu", file);
  ExpectNoErrorBox();
  EXPECT_EQ(window_.findChild<QLabel*>(QStringLiteral("Data_lab"))->text(),
            Utf8("crânes mâles.lmk"));
  EXPECT_TRUE(ReportText().contains(Utf8("Data file: ") + file));
  EXPECT_EQ(window_.state().SpecimenLabels,
            (std::vector<std::string>{"mâle", "femelle", "mâle_2", "jeune_femelle"}));
  EXPECT_EQ(window_.state().RawData ? (*window_.state().RawData)[0].comment : std::string(),
            "côté gauche – 5 €");

  // The labels reach the saved results as UTF-8, and the analysis runs to its end.
  const QString sizes = dir_.filePath(QStringLiteral("sizes.tbl"));
  Choose("SaveCentroidSizeMenu", sizes);
  EXPECT_TRUE(QString::fromUtf8(test::ReadBytes(sizes)).contains(Utf8("mâle_2")));
  Button("ConsensusBtn")->click();
  Button("PartialWarpsBtn")->click();
  Button("RelativeWarpsBtn")->click();
  ExpectNoErrorBox();
  const QString scores = dir_.filePath(QStringLiteral("scores.tbl"));
  Choose("SaveRWScoresMenu", scores);
  const QString written = QString::fromUtf8(test::ReadBytes(scores));
  for (const char* label : {"mâle", "femelle", "mâle_2", "jeune_femelle"})
    EXPECT_TRUE(written.contains(Utf8(label))) << label;
  EXPECT_FALSE(ReportText().contains(QChar::ReplacementCharacter));
}

// Clicks the button of the character in the modal dialog that is about to open.
void PickSpecialCharacterWhenAsked(const QString& character) {
  auto* watch = new QTimer;
  watch->setInterval(5);
  QObject::connect(watch, &QTimer::timeout, [watch, character] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    for (QToolButton* button : dialog->findChildren<QToolButton*>())
      if (button->text() == character) button->click();
    watch->stop();
    watch->deleteLater();
  });
  watch->start();
}

TEST(ReportText, TextOfAnyAlphabetSurvivesSavingAndOpening) {
  QTemporaryDir folder;
  auto window = OpenReportWindow();
  window->add("alpha = ");
  window->Editor()->moveCursor(QTextCursor::End);
  window->Editor()->moveCursor(QTextCursor::PreviousBlock);
  window->Editor()->moveCursor(QTextCursor::EndOfBlock);
  PickSpecialCharacterWhenAsked(Utf8("α"));
  ActionOf(*window, QStringLiteral("Insert special character ..."))->trigger();
  ASSERT_EQ(window->Editor()->toPlainText(), Utf8("alpha = α\n"));

  DialogScript script;
  const QString file = folder.filePath("alpha.txt");
  script->fileNames.push_back(file);
  window->SaveTxtCommand();
  EXPECT_EQ(test::ReadBytes(file), QByteArray("alpha = \xCE\xB1\r\n"));
  auto reopened = OpenReportWindow();
  ASSERT_TRUE(reopened->OpenTxtFile(file));
  EXPECT_EQ(reopened->Editor()->toPlainText(), Utf8("alpha = α\n"));

  // Text files of other programs: UTF-8 when they are, Windows-1252 otherwise.
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* text;
  };
  const Case cases[] = {
      {"UTF-8", "\xCE\xBB = 0.5\r\nS\xC2\xB2x\r\n", "λ = 0.5\nS²x\n"},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF\xCE\xBB\n", "λ\n"},
      {"Windows-1252", "m\xE2le \x96 5 \x80\r\n", "mâle – 5 €\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(folder.filePath("other.txt"), c.bytes);
    ASSERT_TRUE(reopened->OpenTxtFile(folder.filePath("other.txt")));
    EXPECT_EQ(reopened->Editor()->toPlainText(), Utf8(c.text));
  }
}

// The report of a real consensus, fed to a window of its own.
std::unique_ptr<ReportWindow> GorillaConsensusReport() {
  auto window = OpenReportWindow();
  window->Initialize();
  AnalysisState state(window->AddProcedure());
  state.LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk", DesktopPump());
  EXPECT_TRUE(state.Consensus(DesktopPump()));
  window->add("Greek, signs and more: αβλ ± € “quoted” – 😀");
  return window;
}

TEST(ReportText, RichTextAndPdfCarryTheCharacters) {
  QTemporaryDir folder;
  auto window = GorillaConsensusReport();
  const QString text = window->Editor()->toPlainText();
  ASSERT_TRUE(text.contains(Utf8("S²x")));

  // Rich text: only ASCII in the file, every character back after reading it.
  const QString rtf = folder.filePath("report.rtf");
  ASSERT_TRUE(window->SaveRtfFile(rtf));
  const QByteArray bytes = test::ReadBytes(rtf);
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; }));
  // Characters of the code page carry it as the stand-in of readers without Unicode.
  EXPECT_TRUE(bytes.contains("S\\u178\\'b2x"));
  EXPECT_TRUE(bytes.contains("\\u8364\\'80"));
  EXPECT_TRUE(bytes.contains("\\u955?"));
  auto reopened = OpenReportWindow();
  ASSERT_TRUE(reopened->OpenRtfFile(rtf));
  EXPECT_EQ(reopened->Editor()->toPlainText(), text);

  const QString pdf = folder.filePath("report.pdf");
  DialogScript script;
  ASSERT_TRUE(window->ExportPdfFile(pdf));
  const std::optional<QString> shown = test::ProgramOutput("pdftotext", {"-layout", pdf, "-"});
  if (!shown) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(shown->contains(Utf8("S²x"))) << shown->toStdString();
  EXPECT_TRUE(shown->contains(Utf8("αβλ ± €"))) << shown->toStdString();
  EXPECT_FALSE(shown->contains(Utf8("Â")));
}

// Converts a rich-text file to plain text with LibreOffice; none when LibreOffice cannot.
std::optional<QString> LibreOfficeText(const QString& rtf, QString& why) {
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
    why = QStringLiteral("LibreOffice (soffice) is not installed");
    return std::nullopt;
  }
  QTemporaryDir home;
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home.path());
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral("soffice"),
                {QStringLiteral("-env:UserInstallation=file://") + home.filePath("profile"),
                 QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                 QStringLiteral("txt:Text (encoded):UTF8"), rtf, QStringLiteral("--outdir"),
                 home.path()});
  if (!process.waitForFinished(300000)) {
    why = QStringLiteral("LibreOffice did not finish");
    return std::nullopt;
  }
  const QByteArray text =
      test::ReadBytes(home.filePath(QFileInfo(rtf).completeBaseName() + QStringLiteral(".txt")));
  if (text.isEmpty()) {
    why = QStringLiteral("LibreOffice cannot read rich text here (is its Writer installed?): ") +
          QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return std::nullopt;
  }
  return QString::fromUtf8(text)
      .remove(QChar(0xFEFF))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

TEST(ReportText, LibreOfficeKeepsTheColumnsOfTheSavedRichText) {
  QTemporaryDir folder;
  auto window = GorillaConsensusReport();
  const QString rtf = folder.filePath("report.rtf");
  ASSERT_TRUE(window->SaveRtfFile(rtf));
  // The font table names a face every reader sets in fixed pitch.
  EXPECT_TRUE(test::ReadBytes(rtf).contains("\\fmodern\\fprq1\\fcharset0 Courier New"));
  QString why;
  const std::optional<QString> text = LibreOfficeText(rtf, why);
  if (!text) GTEST_SKIP() << why.toStdString();
  // The variance table, line by line, with its spaces as they were.
  const QStringList ours = window->Editor()->toPlainText().split(QLatin1Char('\n'));
  const auto header =
      std::find(ours.begin(), ours.end(), Utf8("    i         S²x         S²y          S²"));
  ASSERT_NE(header, ours.end());
  const QStringList theirs = text->split(QLatin1Char('\n'));
  auto at = std::find(theirs.begin(), theirs.end(), *header);
  ASSERT_NE(at, theirs.end()) << text->toStdString();
  for (auto line = header; line != ours.end() && !line->trimmed().isEmpty(); ++line, ++at) {
    ASSERT_NE(at, theirs.end());
    EXPECT_EQ(at->toStdString(), line->toStdString());
  }
}

// A rich-text file with one hyperlink per line, "link 1" to "link n", as another program may
// have written it.
QByteArray LinkFile(const std::vector<QString>& targets) {
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n";
  for (std::size_t k = 0; k < targets.size(); ++k)
    rtf += "\\pard{\\field{\\*\\fldinst{HYPERLINK \"" + targets[k].toUtf8() +
           "\"}}{\\fldrslt{\\ul link " + QByteArray::number(qulonglong(k + 1)) + "}}}\\par\r\n";
  return rtf + "}";
}

void ClickOn(ReportWindow& window, const QString& text) {
  QTextCursor cursor(window.Editor()->document());
  cursor.setPosition(window.Editor()->toPlainText().indexOf(text) + 2);
  window.Editor()->setTextCursor(cursor);
  window.Editor()->ensureCursorVisible();
  QTest::mouseClick(window.Editor()->viewport(), Qt::LeftButton, {},
                    window.Editor()->cursorRect(cursor).center());
}

TEST(ReportText, LinksToTheWebOpenAtOnceAndAnyOtherAfterAQuestion) {
  struct Case {
    QString target;
    bool direct;
  };
  const std::vector<Case> cases = {
      {"http://example.org/a", true},      {"https://example.org/b?c=1", true},
      {"HTTPS://EXAMPLE.ORG/UPPER", true}, {"mailto:someone@example.org", true},
      {"file:///etc/passwd", false},       {"file:///home/user/Desktop/run.desktop", false},
      {"javascript:alert(1)", false},      {"ftp://example.org/file", false},
      {"smb://server/share", false},       {"notes.txt", false},
  };
  std::vector<QString> targets;
  for (const Case& c : cases)
    targets.push_back(c.target);
  QTemporaryDir folder;
  test::WriteBytes(folder.filePath("links.rtf"), LinkFile(targets));
  auto window = OpenReportWindow();
  window->resize(702, 600);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(window->OpenRtfFile(folder.filePath("links.rtf")));
  DialogScript script;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.target.toStdString());
    const QString link = QStringLiteral("link %1").arg(k + 1);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
      script->opened.clear();
      script->questions.clear();
      script->answers = {answer};
      ClickOn(*window, link);
      if (c.direct) {
        EXPECT_TRUE(script->questions.empty());
        ASSERT_EQ(script->opened.size(), 1u);
        EXPECT_EQ(script->opened[0].toString(QUrl::FullyDecoded).toLower(), c.target.toLower());
        break; // no question, so no answer to vary
      }
      // The question shows the target; only Yes opens it.
      ASSERT_EQ(script->questions.size(), 1u);
      EXPECT_TRUE(script->questions[0].contains(c.target)) << script->questions[0].toStdString();
      ASSERT_EQ(script->opened.size(), answer == Answer::Yes ? 1u : 0u);
      if (answer == Answer::Yes) {
        EXPECT_EQ(script->opened[0].toString(QUrl::FullyDecoded), c.target);
      }
    }
  }
}

TEST(ReportText, AMissingPdfViewerOrPrinterIsSaid) {
  QTemporaryDir folder;
  auto window = OpenReportWindow();
  window->add("a report line");
  DialogScript script;

  // The export without a program to show it: the file is there, and the user is told where.
  script->viewers = false;
  const QString pdf = folder.filePath("report.pdf");
  script->fileNames.push_back(pdf);
  window->ExportPdfCommand();
  EXPECT_TRUE(test::ReadBytes(pdf).startsWith("%PDF"));
  ASSERT_EQ(script->opened.size(), 1u);
  ASSERT_EQ(script->messages.size(), 1u);
  EXPECT_TRUE(script->messages[0].contains(QDir::toNativeSeparators(pdf)))
      << script->messages[0].toStdString();
  EXPECT_TRUE(script->errors.empty());
  // With a viewer, it just opens.
  script->viewers = true;
  script->fileNames.push_back(pdf);
  window->ExportPdfCommand();
  EXPECT_EQ(script->opened.size(), 2u);
  EXPECT_EQ(script->messages.size(), 1u);

  // Print without a printer says so, as the plot windows do, and prints nowhere.
  QAction* print = ActionOf(*window, QStringLiteral("Print..."));
  script->printers = false;
  script->printFiles.push_back(folder.filePath("printed.pdf"));
  print->trigger();
  ASSERT_EQ(script->errors.size(), 1u);
  EXPECT_EQ(script->errors[0].section(QLatin1Char('.'), 0, 0) + QLatin1Char('.'),
            NoPrinterMessage().section(QLatin1Char('.'), 0, 0) + QLatin1Char('.'));
  EXPECT_FALSE(QFile::exists(folder.filePath("printed.pdf")));
  // With one, the print dialog chooses it.
  script->printers = true;
  print->trigger();
  EXPECT_EQ(script->errors.size(), 1u);
  EXPECT_TRUE(test::ReadBytes(folder.filePath("printed.pdf")).startsWith("%PDF"));
}

// The WCAG contrast ratio of two colours (1 for equal colours, 21 for black on white).
double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto linear = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between a tool button's icon and the button's background.
double IconContrast(QToolButton& button) {
  const QImage image = button.grab().toImage();
  const QColor background = image.pixelColor(0, 0);
  double best = 1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      best = std::max(best, Contrast(image.pixelColor(x, y), background));
  return best;
}

// Puts the application's style and palette back as they were.
class StyleScope {
public:
  StyleScope() : style_(QApplication::style()->name()), palette_(QApplication::palette()) {}
  ~StyleScope() {
    QApplication::setStyle(style_);
    QApplication::setPalette(palette_);
  }

private:
  QString style_;
  QPalette palette_;
};

TEST(ReportText, IconsAndTextStandOutOnEveryWindowStyle) {
  const StyleScope restore;
  ASSERT_TRUE(ApplyWindowStyle(QStringLiteral("Iceberg Classico")));
  auto window = OpenReportWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // The window stays open while the style changes: its icons follow.
  for (const char* style : {"Carbon", "Iceberg Classico", "Carbon"}) {
    SCOPED_TRACE(style);
    ASSERT_TRUE(ApplyWindowStyle(QLatin1String(style)));
    QApplication::processEvents();
    for (const char* name : {"Bold", "Italic", "Underline", "Strike-through", "Bullet list",
                             "Numbered list", "Align right", "Increase indent"}) {
      SCOPED_TRACE(name);
      QAction* action = ActionOf(*window, QLatin1String(name));
      QToolButton* button = nullptr;
      for (QToolBar* bar : window->findChildren<QToolBar*>())
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(action))) button = b;
      ASSERT_NE(button, nullptr);
      EXPECT_GE(IconContrast(*button), 4.5);
    }
    // The report's black text stands on white paper.
    const QImage page = window->Editor()->viewport()->grab().toImage();
    EXPECT_GE(Contrast(page.pixelColor(page.width() / 2, page.height() / 2), Qt::black), 4.5);
  }
}

} // namespace
} // namespace plexwarp
