#pragma once
// What the program does before and around its main window: the command line, the
// application's title and first style, and the rule that turns the stored decimal character
// into the one in effect.
#include <QString>
#include <QStringList>

namespace plexwarp {

inline const QString kProgramName = QStringLiteral("Plexwarp");
inline const QString kProgramVersion = QStringLiteral("1.75");
inline const QString kCopyYear = QStringLiteral("2021");
inline const QString kBits = QStringLiteral("64 bits");

// plexwarp [-E] [DATA_FILE]
struct CommandLine {
  bool portable = false; // "-E" in any letter case as first argument: settings beside the program
  QString dataFile;      // loaded at start as if chosen with "Data"
  QString error;         // a usage message when the arguments make no sense
};
// arguments without the program's own name (Qt's options already removed).
CommandLine ParseCommandLine(const QStringList& arguments);
inline const QString kUsage = QStringLiteral("Usage: plexwarp [-E] [DATA_FILE]");

// What "--version" or "--help" as the only argument prints ("plexwarp 1.75", the usage); empty
// for any other command line. It is answered before Qt starts, so it needs no display.
QString ImmediateAnswer(const QStringList& arguments, const QString& version);

// Program start before the main window: the style "Amakrits" is tried (we have none of that
// name, so nothing changes), the application's name, desktop file and window icon are set.
// Each window's title is its own caption: the program's name is in the main window's.
void PrepareApplication();

// The decimal character of a [Config] DecimalChar text: "." when empty, else its first
// character, and "." for anything but "." and ",".
char DecimalCharFromSetting(const QString& stored);
// The decimal separator of the user's locale, when it is one the program can use.
char SystemDecimalChar();

} // namespace plexwarp
