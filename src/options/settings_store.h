#pragma once
// The program's settings file "Plexwarp.INI" with the typed reads and writes of its values.
// Each write goes to disk at once (grouped writes once at the end of the group), through the
// engine's safe replacement, so a crash or a full disk never leaves half a file. A value that
// cannot be read as its kind reads as the default given, and is written correctly at the next
// save of its owner.
#include <QColor>
#include <QString>
#include <Qt>
#include <cstdint>

#include "options/ini_document.h"

namespace plexwarp {

// Colours are stored as the integer 0x00BBGGRR.
std::int32_t ColorToInt(const QColor& color);
// Null when value is not a colour of that form.
QColor ColorFromInt(std::int64_t value);
// Pen styles are stored as 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
int PenStyleToInt(Qt::PenStyle style);
// Qt::NoPen for a number outside 0..4.
Qt::PenStyle PenStyleFromInt(int value);

class SettingsStore {
public:
  // Reads the file when it exists. A file that exists but cannot be read is never overwritten
  // (its values are lost for this run only).
  explicit SettingsStore(QString fileName);

  const QString& fileName() const { return fileName_; }
  const IniDocument& ini() const { return ini_; }

  QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
  QColor ReadColor(const QString& section, const QString& key, const QColor& fallback) const;
  int ReadInt(const QString& section, const QString& key, int fallback) const;
  Qt::PenStyle ReadPenStyle(const QString& section, const QString& key,
                            Qt::PenStyle fallback) const;
  // Parsed with the program's decimal character; a missing or unreadable value gives the
  // default as it reads when written with three decimals.
  double ReadDouble(const QString& section, const QString& key, double fallback) const;
  // True for "TRUE" and "YES" in any letter case and for "1"; false for any other text.
  bool ReadBool(const QString& section, const QString& key, bool fallback) const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteColor(const QString& section, const QString& key, const QColor& value);
  void WriteInt(const QString& section, const QString& key, int value);
  void WritePenStyle(const QString& section, const QString& key, Qt::PenStyle value);
  // Up to 15 significant digits with the program's decimal character.
  void WriteDouble(const QString& section, const QString& key, double value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void EraseSection(const QString& section);
  bool ValueExists(const QString& section, const QString& key) const;

  // Writes made while a group lives go to disk once, when the outermost group ends.
  class UpdateGroup {
  public:
    explicit UpdateGroup(SettingsStore& settings) : settings_(settings) { ++settings_.grouped_; }
    ~UpdateGroup();
    UpdateGroup(const UpdateGroup&) = delete;
    UpdateGroup& operator=(const UpdateGroup&) = delete;

  private:
    SettingsStore& settings_;
  };

  // The message of the last failed write or read (empty after a success).
  const QString& lastError() const { return lastError_; }

private:
  void Changed();
  void Commit();

  QString fileName_;
  IniDocument ini_;
  bool readOnly_ = false;
  bool dirty_ = false;
  int grouped_ = 0;
  QString lastError_;
};

// ---- The program-wide settings file (`IniFile`), open from the main window's creation to its
// close.

// The folder of the settings file: beside the program when portable ("-E"), otherwise the
// user's configuration folder followed by "lmk". Created when missing.
QString SettingsFolder(bool portable);
// The folder plus "Plexwarp.INI".
QString SettingsFileName(bool portable);

// Opens (or reopens) the program-wide settings file.
SettingsStore& OpenIniFile(const QString& fileName);
// Null when no settings file is open.
SettingsStore* IniFile();
// The open settings file, or the one at the location chosen at start-up (the user's folder when
// nothing was chosen), opened now: for windows that may come up before the main window.
SettingsStore& EnsureIniFile();
// Remembers the location choice of the command line for EnsureIniFile.
void SetPortableSettings(bool portable);
// Closes the program-wide settings file; later writes have nowhere to go.
void CloseIniFile();

} // namespace plexwarp
