/*
 * Handles what runs before the main window exists. It parses the arguments into a CommandLine,
 * answers a lone --version or --help, sets the application-wide style, name, version, desktop file
 * and icon, and turns a stored or locale decimal separator into '.' or ','.
 */
#include "app/startup.h"

#include <QApplication>
#include <QLocale>

#include "app/program_icon.h"
#include "app/window_styles.h"

namespace plexwarp {

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  QStringList rest = arguments;
  // "-E" is recognised only as the first argument and in any letter case, so "-e" also works; in a
  // later position it counts as an extra argument.
  if (!rest.isEmpty() && rest.front().compare(QLatin1String("-E"), Qt::CaseInsensitive) == 0) {
    line.portable = true;
    rest.removeFirst();
  }
  if (!rest.isEmpty()) line.dataFile = rest.takeFirst();
  // Any argument left after the data file, or a data file starting with '-', gives the usage error
  // and no data file. "-E a b" fails on "b", and "-x" fails because it looks like an option.
  if (!rest.isEmpty() || line.dataFile.startsWith(QLatin1Char('-'))) {
    line.error = kUsage;
    line.dataFile.clear();
  }
  return line;
}

QString ImmediateAnswer(const QStringList& arguments, const QString& version) {
  // Only a single argument is answered, so "--version x" returns empty and the program starts
  // normally.
  if (arguments.size() != 1) return {};
  if (arguments.front() == QLatin1String("--version"))
    return QStringLiteral("plexwarp ") + version + QLatin1Char('\n');
  if (arguments.front() == QLatin1String("--help"))
    return kUsage + QStringLiteral("\n       plexwarp --help | --version\n");
  return {};
}

void PrepareApplication() {
  ApplyWindowStyle(QStringLiteral("Amakrits"));
  QApplication::setApplicationName(kProgramName);
  QApplication::setApplicationVersion(kProgramVersion);
  // The desktop names the program from its desktop file. No display name: the window system
  // would append it to every window's caption.
  QGuiApplication::setDesktopFileName(QStringLiteral("plexwarp"));
  QApplication::setWindowIcon(ProgramIcon());
}

char DecimalCharFromSetting(const QString& stored) {
  if (stored.isEmpty()) return '.';
  const QChar first = stored.front();
  // Only a leading ',' selects the comma: "," and ",5" give ',', while "x" and ";" give '.'.
  return first == QLatin1Char(',') ? ',' : '.';
}

char SystemDecimalChar() {
  return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

} // namespace plexwarp
