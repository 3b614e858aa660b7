#pragma once
// Shared helpers of the desktop program's tests.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "options/settings_store.h"

namespace plexwarp::test {

// The messages the error box would have shown, oldest first.
inline QStringList& ErrorBoxes() {
  static QStringList messages;
  return messages;
}

// The exceptions that reached the event loop (what they said), while CatchEscapingExceptions()
// is set; otherwise they pass on and end the test program.
inline QStringList& EscapedExceptions() {
  static QStringList messages;
  return messages;
}
inline bool& CatchEscapingExceptions() {
  static bool on = false;
  return on;
}

inline QByteArray ReadBytes(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& fileName, const QByteArray& bytes) {
  QFile file(fileName);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// Runs a program of the system (a converter such as pdftotext) and gives its standard output;
// none when the program is not installed or does not finish.
inline std::optional<QString> ProgramOutput(const QString& program, const QStringList& arguments) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(180000)) return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A settings file of its own in a temporary folder, open as the program-wide one while the
// fixture lives.
class ScratchSettings {
public:
  explicit ScratchSettings(const QByteArray& content = {}) {
    fileName_ = dir_.path() + QStringLiteral("/Plexwarp.INI");
    if (!content.isEmpty()) WriteBytes(fileName_, content);
    OpenIniFile(fileName_);
  }
  ~ScratchSettings() { CloseIniFile(); }
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

  const QString& fileName() const { return fileName_; }
  QByteArray bytes() const { return ReadBytes(fileName_); }
  SettingsStore& settings() const { return *IniFile(); }

private:
  QTemporaryDir dir_;
  QString fileName_;
};

} // namespace plexwarp::test
