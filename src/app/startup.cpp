#include "app/startup.h"

#include <QApplication>
#include <QLocale>

#include "app/window_styles.h"

namespace plexwarp {

TCommandLine ParseCommandLine(const QStringList& arguments) {
  TCommandLine line;
  QStringList rest = arguments;
  if (!rest.isEmpty() && rest.front().compare(QLatin1String("-E"), Qt::CaseInsensitive) == 0) {
    line.portable = true;
    rest.removeFirst();
  }
  if (!rest.isEmpty()) line.dataFile = rest.takeFirst();
  if (!rest.isEmpty() || line.dataFile.startsWith(QLatin1Char('-'))) {
    line.error = kUsage;
    line.dataFile.clear();
  }
  return line;
}

void PrepareApplication() {
  ApplyWindowStyle(QStringLiteral("Amakrits"));
  QApplication::setApplicationName(kProgramName);
  QApplication::setApplicationVersion(kProgramVersion);
  QApplication::setApplicationDisplayName(kApplicationTitle);
}

char DecimalCharFromSetting(const QString& stored) {
  if (stored.isEmpty()) return '.';
  const QChar first = stored.front();
  return first == QLatin1Char(',') ? ',' : '.';
}

char SystemDecimalChar() {
  return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

} // namespace plexwarp
