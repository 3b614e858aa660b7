/*
 * Builds OptionKey objects as a pair of closures bound to one field. The reader fetches a value
 * through a SettingsStore member, validates it and assigns it to the field; the writer stores the
 * field back. The factories differ only in the store member and the validation: Int clamps, Margin
 * replaces too large values with the default, Style falls back to solid, and Percent scales by
 * 100. The closures keep references to the fields, so a key must not outlive the object that owns
 * them.
 */
#include "options/option_key.h"

#include <cmath>
#include <utility>

#include "core/number_format.h"
#include "options/settings_store.h"

namespace plexwarp {

namespace {

// A key's reader: the stored value read by read, or the default when there is nothing to read.
template <typename T, typename Read, typename Valid>
auto ReaderOf(T& field, T fallback, OptionKey::Use use, Read read, Valid valid) {
  // The field is captured by reference and everything else by value; fallback is also handed to
  // read as that call's own default.
  return [&field, fallback, use, read, valid](const SettingsStore* settings, const QString& section,
                                              const QString& key) {
    // A RunTime key ignores the settings, so every Reload resets its field to the default; a
    // ReadOnly key is read here and skipped only by Write.
    const bool stored = settings && use != OptionKey::Use::RunTime;
    // The fallback also passes through valid, so the default must itself be a value that valid
    // keeps.
    field = valid(stored ? read(*settings, section, key, fallback) : fallback);
  };
}

template <typename T> auto Same() {
  // Identity validation for colours and booleans, which have no range.
  return [](const T& value) { return value; };
}

} // namespace

// Longer arrowheads than this are no drawing any more, and 100 times it must fit an integer.
constexpr double kMaxArrowProp = 1e6;

// Rejects NaN, infinities and negatives. At the bound, 100 × 1e6 = 1e8, which is well inside an
// int for Percent's writer.
bool ValidArrowProp(double value) {
  return std::isfinite(value) && value >= 0 && value <= kMaxArrowProp;
}

OptionKey::OptionKey(const QString& key, Use use, Reader read, Writer write)
    : key_(key), use_(use), read_(std::move(read)), write_(std::move(write)) {}

void OptionKey::Read(const SettingsStore* settings, const QString& section) const {
  read_(settings, section, key_);
}

void OptionKey::Write(SettingsStore& settings, const QString& section) const {
  // ReadOnly and RunTime keys write nothing, so any text already stored under their names is left
  // as it was.
  if (use_ == Use::Stored) write_(settings, section, key_);
}

OptionKey OptionKey::Color(const QString& key, QColor& field, const QColor& fallback, Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&SettingsStore::ReadColor), Same<QColor>()),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            settings.WriteColor(section, name, field);
          }};
}

OptionKey OptionKey::Int(const QString& key, int& field, int fallback, IntRange range, Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&SettingsStore::ReadInt),
                   [range](int value) { return range.Clamp(value); }),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            settings.WriteInt(section, name, field);
          }};
}

OptionKey OptionKey::Margin(const QString& key, int& field, int fallback, IntRange range) {
  OptionKey margin = Int(key, field, fallback, range);
  // Only the reader is replaced; the writer built by Int stays. With range 0..999 and default 25:
  // -5 reads as 0, 1200 reads as 25, and 300 is kept. Margins are always stored keys.
  margin.read_ = ReaderOf(field, fallback, Use::Stored, std::mem_fn(&SettingsStore::ReadInt),
                          [range, fallback](int value) {
                            if (value < range.min) return range.min;
                            return value > range.max ? fallback : value;
                          });
  return margin;
}

OptionKey OptionKey::Style(const QString& key, Qt::PenStyle& field, Qt::PenStyle fallback,
                           Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&SettingsStore::ReadPenStyle), ValidPenStyle),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            settings.WritePenStyle(section, name, field);
          }};
}

OptionKey OptionKey::Bool(const QString& key, bool& field, bool fallback, Use use) {
  return {key, use,
          ReaderOf(field, fallback, use, std::mem_fn(&SettingsStore::ReadBool), Same<bool>()),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            settings.WriteBool(section, name, field);
          }};
}

OptionKey OptionKey::Percent(const QString& key, double& field, double fallback) {
  const auto readPercent = [](const SettingsStore& settings, const QString& section,
                              const QString& name, double proportion) {
    // The stored text counts hundredths: "3" reads as 0.03. The default is passed as proportion ×
    // 100, so dividing by 100 restores it when the key is absent.
    return settings.ReadDouble(section, name, proportion * 100) / 100;
  };
  return {key, Use::Stored,
          ReaderOf(field, fallback, Use::Stored, readPercent,
                   [fallback](double value) { return ValidArrowProp(value) ? value : fallback; }),
          [&field](SettingsStore& settings, const QString& section, const QString& name) {
            // Stored as a whole number of hundredths, so 0.03 saves as 3 but 0.034 saves as 3 and
            // reads back as 0.03.
            settings.WriteInt(section, name, static_cast<int>(RoundHalfEven(field * 100)));
          }};
}

std::vector<OptionKey> PenKeys(const char* prefix, Pen& pen, const Pen& fallback,
                               IntRange widthRange, PenUses uses) {
  const auto name = [prefix](const char* part) {
    // The prefix and the part are joined directly: "Grid" gives GridColor, GridWidth and
    // GridStyle.
    return QLatin1String(prefix) + QLatin1String(part);
  };
  return {OptionKey::Color(name("Color"), pen.color, fallback.color, uses.color),
          OptionKey::Int(name("Width"), pen.width, fallback.width, widthRange, uses.width),
          OptionKey::Style(name("Style"), pen.style, fallback.style, uses.style)};
}

} // namespace plexwarp
