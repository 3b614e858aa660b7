/*
 * Checks the settings store and the start-up helpers without a main window: typed reads and writes
 * against the stored text, when grouped and failed writes reach the disk, which encodings folder
 * names are read in, and the rules for the decimal character, the command line and the version and
 * help answers. Each store test works on its own scratch settings or temporary folder, and
 * DecimalCharGuard puts back the global decimal character that double reads and writes depend on.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "app/startup.h"
#include "core/number_format.h"
#include "gui_test_support.h"
#include "options/settings_store.h"

namespace plexwarp {
namespace {

// Restores the program's decimal character after a test that changes it.
class DecimalCharGuard {
public:
  // The character in effect at construction is saved, so the destructor undoes every
  // SetDecimalChar the test makes, however the test leaves its scope.
  DecimalCharGuard() : saved_(DecimalChar()) {}
  ~DecimalCharGuard() { SetDecimalChar(saved_); }

private:
  char saved_;
};

TEST(Settings, TypedReadsOfStoredTextDefaultsAndUnreadableValues) {
  const test::ScratchSettings scratch("[T]\r\n"
                                      "Yes=yes\r\nOn=on\r\nOne=1\r\nTrueMixed=tRuE\r\nTwo=2\r\n"
                                      "Int= 42 \r\nIntBad=4x\r\nIntHuge=99999999999\r\n"
                                      "Red=255\r\nBlue=16711680\r\nColorNeg=-16777201\r\n"
                                      "ColorBig=16777216\r\nColorText=red\r\n"
                                      "Pen=3\r\nPenBad=7\r\n"
                                      "DoubleComma=2,5\r\nDoublePoint=2.5\r\n");
  const SettingsStore& s = scratch.settings();
  const QString t = QStringLiteral("T");
  // Booleans: "TRUE" and "YES" in any case and "1" are true, anything else false.
  EXPECT_TRUE(s.ReadBool(t, "Yes", false));
  // "on" is false even with a default of true: only the listed words count, and the default is
  // used only for a missing key.
  EXPECT_FALSE(s.ReadBool(t, "On", true));
  EXPECT_TRUE(s.ReadBool(t, "One", false));
  EXPECT_TRUE(s.ReadBool(t, "TrueMixed", false));
  EXPECT_FALSE(s.ReadBool(t, "Two", true));
  EXPECT_TRUE(s.ReadBool(t, "Missing", true));
  // Integers and colours: a text that is no such value reads as the default.
  EXPECT_EQ(s.ReadInt(t, "Int", 0), 42);
  EXPECT_EQ(s.ReadInt(t, "IntBad", 7), 7);
  // 99999999999 does not fit a 32-bit int, so it reads as the default.
  EXPECT_EQ(s.ReadInt(t, "IntHuge", 7), 7);
  EXPECT_EQ(s.ReadColor(t, "Red", Qt::black), QColor(255, 0, 0));
  // Colours are one integer with red in the low byte: 16711680 is 0xFF0000, which reads as pure
  // blue.
  EXPECT_EQ(s.ReadColor(t, "Blue", Qt::black), QColor(0, 0, 255));
  // A negative number, 16777216 (one past the largest 24-bit value), a colour name and a missing
  // key all give the default.
  for (const char* key : {"ColorNeg", "ColorBig", "ColorText", "Missing"})
    EXPECT_EQ(s.ReadColor(t, key, QColor(1, 2, 3)), QColor(1, 2, 3)) << key;
  // Pen styles are stored one below Qt's enum value: 3 reads as DashDotLine, while 7 has no style,
  // so the default comes back.
  EXPECT_EQ(s.ReadPenStyle(t, "Pen", Qt::SolidLine), Qt::DashDotLine);
  EXPECT_EQ(s.ReadPenStyle(t, "PenBad", Qt::DotLine), Qt::DotLine);

  const DecimalCharGuard guard;
  SetDecimalChar(',');
  // Doubles are parsed with the program's decimal character, so with a comma "2,5" reads as 2.5
  // and a text with a point is unreadable.
  EXPECT_DOUBLE_EQ(s.ReadDouble(t, "DoubleComma", 0), 2.5);
  EXPECT_DOUBLE_EQ(s.ReadDouble(t, "DoublePoint", 1.25), 1.25); // "2.5" is no number now
  SetDecimalChar('.');
  EXPECT_DOUBLE_EQ(s.ReadDouble(t, "DoublePoint", 0), 2.5);
  // A missing double is its default as written with three decimals.
  EXPECT_DOUBLE_EQ(s.ReadDouble(t, "Missing", 0.03049), 0.030);
}

TEST(Settings, TypedWritesUseTheFileEncodings) {
  const test::ScratchSettings scratch;
  SettingsStore& s = scratch.settings();
  const DecimalCharGuard guard;
  SetDecimalChar(',');
  {
    // UpdateGroup holds back saving until it is destroyed at the closing brace, so all six writes
    // reach the file together.
    const SettingsStore::UpdateGroup once(s);
    s.WriteColor("W", "Color", QColor(0x12, 0x34, 0x56));
    s.WriteInt("W", "Int", -3);
    s.WritePenStyle("W", "Pen", Qt::DashDotDotLine);
    s.WriteDouble("W", "Double", 0.1 + 0.2);
    s.WriteBool("W", "On", true);
    s.WriteBool("W", "Off", false);
    EXPECT_TRUE(scratch.bytes().isEmpty()); // nothing on disk before the group ends
  }
  // 0x12, 0x34, 0x56 is stored as 0x563412 = 5649426; DashDotDotLine is written as 4, one below
  // its enum value; 0.1 + 0.2 is written shortened with the current decimal comma; booleans are
  // written True and False.
  EXPECT_EQ(scratch.bytes(), QByteArray("[W]\r\nColor=5649426\r\nInt=-3\r\nPen=4\r\n"
                                        "Double=0,3\r\nOn=True\r\nOff=False\r\n"));
}

TEST(Settings, FolderNamesReadInTheEncodingTheFileWasWrittenIn) {
  // UTF-8 as this program writes it, Windows-1252 as the program's Windows version wrote it.
  for (const QByteArray& stored : {QByteArray("[Files]\r\nDirectory=C:\\Donn\xC3\xA9"
                                              "es\r\n"),
                                   QByteArray("[Files]\r\nDirectory=C:\\Donn\xE9"
                                              "es\r\n")}) {
    const test::ScratchSettings scratch(stored);
    SettingsStore& s = scratch.settings();
    EXPECT_EQ(s.ReadString("Files", "Directory", {}), QString::fromUtf8("C:\\Données"));
    s.WriteInt("Files", "Count", 1);
    // The folder reads the same from either stored form, and the write puts the whole file back in
    // UTF-8, so the second case's bytes change.
    EXPECT_EQ(scratch.bytes(), "[Files]\r\nDirectory=C:\\Donn\xC3\xA9"
                               "es\r\nCount=1\r\n");
  }
}

TEST(Settings, AFileThatCannotBeReadIsNeverOverwritten) {
  // A folder where the file should be: it exists, and it cannot be read as a file.
  QTemporaryDir dir;
  const QString fileName = dir.path() + QStringLiteral("/Plexwarp.INI");
  // The subfolder turns the settings path itself into a directory, so reading it fails, and keep
  // shows afterwards that nothing removed or replaced it.
  QDir().mkpath(fileName + QStringLiteral("/keep"));
  SettingsStore s(fileName);
  EXPECT_FALSE(s.lastError().isEmpty());
  s.WriteString("Other", "Key", "x");
  EXPECT_EQ(s.ReadString("Other", "Key", {}), QStringLiteral("x")); // kept for this run
  EXPECT_TRUE(QFileInfo(fileName + QStringLiteral("/keep")).isDir());
}

TEST(Settings, AFailedWriteIsSaidOnceAndTheNextGoodWriteCarriesEverything) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/lmk");
  const QString fileName = folder + QStringLiteral("/Plexwarp.INI");
  SettingsStore s(fileName); // the folder is not there
  test::ErrorBoxes().clear();
  s.WriteString("A", "k1", "1");
  s.WriteString("A", "k2", "2");
  // Two failed writes show only one error box, while lastError stays set.
  EXPECT_EQ(test::ErrorBoxes().size(), 1);
  EXPECT_TRUE(test::ErrorBoxes().front().startsWith(QStringLiteral("Cannot write file")));
  EXPECT_FALSE(s.lastError().isEmpty());
  QDir().mkpath(folder);
  s.WriteString("A", "k3", "3");
  EXPECT_TRUE(s.lastError().isEmpty());
  // k1 and k2, written while the file could not be saved, are in the first file that could be.
  EXPECT_EQ(test::ReadBytes(fileName), QByteArray("[A]\r\nk1=1\r\nk2=2\r\nk3=3\r\n"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Plexwarp.INI"});
}

TEST(Settings, WithTheSwitchTheFileLivesBesideTheProgram) {
  EXPECT_EQ(SettingsFileName(true),
            QCoreApplication::applicationDirPath() + QStringLiteral("/Plexwarp.INI"));
}

TEST(Settings, DecimalCharacterRuleOfTheStoredText) {
  // The first character decides: a comma gives a comma, anything else, the empty text included, a
  // point; "x," shows a later comma is ignored.
  for (const auto& [stored, expected] :
       {std::pair{"", '.'}, std::pair{".", '.'}, std::pair{",", ','}, std::pair{";", '.'},
        std::pair{",x", ','}, std::pair{"x,", '.'}, std::pair{" ", '.'}})
    EXPECT_EQ(DecimalCharFromSetting(QString::fromLatin1(stored)), expected) << stored;
}

TEST(Settings, CommandLine) {
  struct Case {
    QStringList arguments;
    bool portable;
    QString dataFile;
    bool error;
  };
  // -E and -e set portable only as the first argument; at most one data file follows, and a second
  // name or an unknown switch is an error.
  const Case cases[] = {
      {{}, false, {}, false},
      {{"-E"}, true, {}, false},
      {{"-e", "gorilla.lmk"}, true, "gorilla.lmk", false},
      {{"data.tbl"}, false, "data.tbl", false},
      {{"data.tbl", "-E"}, false, {}, true}, // -E only counts first
      {{"-x"}, false, {}, true},
      {{"-E", "a.lmk", "b.lmk"}, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.portable, c.portable);
    EXPECT_EQ(line.dataFile, c.dataFile);
    EXPECT_EQ(!line.error.isEmpty(), c.error);
  }
}

// --version and --help are answered before Qt starts; anything else starts the program.
TEST(Settings, VersionAndHelpAreAnsweredAlone) {
  // Only a lone --version or --help gets text back; any other list, including these switches next
  // to other arguments, gives the empty answer.
  const std::pair<QStringList, QString> cases[] = {
      {{"--version"}, "plexwarp 1.75\n"},
      {{"--help"}, "Usage: plexwarp [-E] [DATA_FILE]\n       plexwarp --help | --version\n"},
      {{}, {}},
      {{"gorilla.lmk"}, {}},
      {{"-E", "--version"}, {}},
      {{"--version", "a.lmk"}, {}},
  };
  for (const auto& [arguments, answer] : cases)
    EXPECT_EQ(ImmediateAnswer(arguments, QStringLiteral("1.75")), answer)
        << arguments.join(' ').toStdString();
}

} // namespace
} // namespace plexwarp
