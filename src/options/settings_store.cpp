/*
 * Wraps an IniDocument parsed from one file. Reads turn the stored text into strings, ints,
 * doubles, colours, pen styles and bools, and give the caller's fallback when a value is missing
 * or cannot be parsed. Each write updates the document and calls Changed, which rewrites the whole
 * file through ReplaceFileContents unless an UpdateGroup is alive. Changed and UpdateGroup share
 * the grouped_ counter and the dirty_ flag, so nested groups commit once, at the outermost end. A
 * file-level unique_ptr holds the program-wide store, which OpenIniFile opens directly and
 * EnsureIniFile opens on first use, in the folder chosen by SetPortableSettings.
 */
#include "options/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "io/safe_file_writer.h"
#include "io/text_encoding.h"

namespace plexwarp {

namespace {

// Section, key and value text goes to IniDocument as std::string, and QString::toStdString
// produces UTF-8.
std::string Utf8(const QString& s) {
  return s.toStdString();
}

const char* const kIniBaseName = "Plexwarp.INI";

// Owns the program-wide store. OpenIniFile replaces it and CloseIniFile destroys it, so a
// reference returned earlier by OpenIniFile or EnsureIniFile is left dangling after either call.
std::unique_ptr<SettingsStore> g_iniFile;
// Only EnsureIniFile reads this, so SetPortableSettings must run before the first lazy open to
// change where the file goes.
bool g_portable = false;

} // namespace

// Red goes in the low byte: (255, 0, 0) packs to 0x0000FF = 255, and (0, 0, 255) packs to
// 0xFF0000.
std::int32_t ColorToInt(const QColor& color) {
  return (color.blue() << 16) | (color.green() << 8) | color.red();
}

QColor ColorFromInt(std::int64_t value) {
  // Negative values and values above 0xFFFFFF give an invalid QColor, which ReadColor replaces
  // with its fallback.
  if (value < 0 || value > 0xFFFFFF) return {};
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

int PenStyleToInt(Qt::PenStyle style) {
  // SolidLine through DashDotDotLine map to 0..4. NoPen, one below SolidLine, and CustomDashLine
  // fall outside that range and are stored as 0, solid.
  const int value = static_cast<int>(style) - static_cast<int>(Qt::SolidLine);
  return value >= 0 && value <= 4 ? value : 0;
}

Qt::PenStyle PenStyleFromInt(int value) {
  // ReadPenStyle passes -1 for a missing or unparseable value, and it arrives here as NoPen.
  if (value < 0 || value > 4) return Qt::NoPen;
  return static_cast<Qt::PenStyle>(static_cast<int>(Qt::SolidLine) + value);
}

// A missing file leaves an empty document in a writable store, so the first write creates the
// file.
SettingsStore::SettingsStore(QString fileName) : fileName_(std::move(fileName)) {
  QFile file(fileName_);
  if (!file.exists()) return;
  const bool isFolder = QFileInfo(fileName_).isDir();
  QByteArray bytes;
  if (!isFolder && file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  // A folder, an open failure or a read error makes the store read-only, so Commit never
  // overwrites that file; lastError_ keeps the reason.
  if (isFolder || !file.isOpen() || file.error() != QFileDevice::NoError) {
    readOnly_ = true;
    lastError_ =
        QStringLiteral("Cannot read file %1: %2")
            .arg(fileName_, isFolder ? QStringLiteral("it is a folder") : file.errorString());
    return;
  }
  // A file of the program's Windows version holds its folder names in Windows-1252.
  ini_ = IniDocument::Parse(DecodeText(bytes.toStdString()));
}

QString SettingsStore::ReadString(const QString& section, const QString& key,
                                  const QString& fallback) const {
  // Checking existence first lets a stored empty value return empty text instead of the fallback.
  if (!ini_.ValueExists(Utf8(section), Utf8(key))) return fallback;
  return QString::fromStdString(ini_.ReadString(Utf8(section), Utf8(key), {}));
}

bool SettingsStore::ValueExists(const QString& section, const QString& key) const {
  return ini_.ValueExists(Utf8(section), Utf8(key));
}

QColor SettingsStore::ReadColor(const QString& section, const QString& key,
                                const QColor& fallback) const {
  std::int32_t value = 0;
  // Text that does not parse and numbers outside 0..0xFFFFFF both give the fallback.
  if (!TryParseInt(ini_.ReadString(Utf8(section), Utf8(key), {}), value)) return fallback;
  const QColor color = ColorFromInt(value);
  return color.isValid() ? color : fallback;
}

int SettingsStore::ReadInt(const QString& section, const QString& key, int fallback) const {
  std::int32_t value = 0;
  return TryParseInt(ini_.ReadString(Utf8(section), Utf8(key), {}), value) ? value : fallback;
}

Qt::PenStyle SettingsStore::ReadPenStyle(const QString& section, const QString& key,
                                         Qt::PenStyle fallback) const {
  // -1 is never a valid style number, so a missing value becomes NoPen and then the fallback; a
  // stored 2 gives DotLine.
  const Qt::PenStyle style = PenStyleFromInt(ReadInt(section, key, -1));
  return style == Qt::NoPen ? fallback : style;
}

double SettingsStore::ReadDouble(const QString& section, const QString& key,
                                 double fallback) const {
  double value = 0;
  if (TryParseDouble(ini_.ReadString(Utf8(section), Utf8(key), {}), value)) return value;
  // The default goes through its three-decimal text, as a stored value would.
  if (TryParseDouble(Format("%6.3f", {fallback}), value)) return value;
  // This line is reached only when the formatted default also fails to parse. For a default of
  // 1.23456, the line above returns 1.235.
  return fallback;
}

bool SettingsStore::ReadBool(const QString& section, const QString& key, bool fallback) const {
  // A missing key gives the fallback. Any text that is present but is not TRUE, YES or 1,
  // including empty text, gives false.
  if (!ValueExists(section, key)) return fallback;
  const QString text = ReadString(section, key, {});
  return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
         text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

void SettingsStore::WriteString(const QString& section, const QString& key, const QString& value) {
  ini_.WriteString(Utf8(section), Utf8(key), Utf8(value));
  // The write reaches disk at once unless an UpdateGroup is alive.
  Changed();
}

void SettingsStore::WriteColor(const QString& section, const QString& key, const QColor& value) {
  WriteInt(section, key, ColorToInt(value));
}

void SettingsStore::WriteInt(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void SettingsStore::WritePenStyle(const QString& section, const QString& key, Qt::PenStyle value) {
  WriteInt(section, key, PenStyleToInt(value));
}

void SettingsStore::WriteDouble(const QString& section, const QString& key, double value) {
  WriteString(section, key, QString::fromStdString(Format("%g", {value})));
}

void SettingsStore::WriteBool(const QString& section, const QString& key, bool value) {
  // True and False are among the words ReadBool accepts in any letter case.
  WriteString(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void SettingsStore::EraseSection(const QString& section) {
  ini_.EraseSection(Utf8(section));
  Changed();
}

void SettingsStore::Changed() {
  dirty_ = true;
  if (grouped_ == 0) Commit();
}

SettingsStore::UpdateGroup::~UpdateGroup() {
  // Only the end of the outermost group commits, and only if some write happened while groups were
  // open.
  if (--settings_.grouped_ == 0 && settings_.dirty_) settings_.Commit();
}

void SettingsStore::Commit() {
  // dirty_ is cleared even for a read-only store, so the end of a later group does not try again.
  dirty_ = false;
  if (readOnly_) return;
  try {
    // Every commit rewrites the whole document text. QFile::encodeName turns the name into the
    // local file system's encoding.
    ReplaceFileContents(QFile::encodeName(fileName_).toStdString(), ini_.Text());
    // A success clears the error, so the next failure shows its box again.
    lastError_.clear();
  } catch (const ElmkException& e) {
    // Said once, not at every write of a settings file that cannot be written.
    const bool first = lastError_.isEmpty();
    lastError_ = QString::fromStdString(e.what());
    if (first) ShowErrorBox(e.what());
  }
}

QString SettingsFolder(bool portable) {
  const QString folder =
      portable ? QCoreApplication::applicationDirPath()
               : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/lmk");
  // The result of mkpath is ignored. A folder that cannot be created shows up later as a Commit
  // error.
  QDir().mkpath(folder);
  return QDir::cleanPath(folder);
}

QString SettingsFileName(bool portable) {
  return SettingsFolder(portable) + QLatin1Char('/') + QLatin1String(kIniBaseName);
}

SettingsStore& OpenIniFile(const QString& fileName) {
  // The new file is read before the assignment destroys the previous store.
  g_iniFile = std::make_unique<SettingsStore>(fileName);
  return *g_iniFile;
}

SettingsStore* IniFile() {
  return g_iniFile.get();
}

SettingsStore& EnsureIniFile() {
  if (!g_iniFile) OpenIniFile(SettingsFileName(g_portable));
  return *g_iniFile;
}

void SetPortableSettings(bool portable) {
  g_portable = portable;
}

void CloseIniFile() {
  g_iniFile.reset();
}

} // namespace plexwarp
