#pragma once
// One key of a plot options section and the keys of a pen: what the options classes declare
// in their tables.
#include <QColor>
#include <QString>
#include <Qt>
#include <functional>
#include <vector>

#include "options/int_range.h"
#include "options/pen.h"

namespace plexwarp {

class SettingsStore;

// One key of an options section: the field it fills, its default and how its stored text is
// read and written. Stored keys are read and saved; read-only keys are read but never saved;
// run-time fields have no key and take their default at every reload.
class OptionKey {
public:
  enum class Use { Stored, ReadOnly, RunTime };

  static OptionKey Color(const QString& key, QColor& field, const QColor& fallback,
                         Use use = Use::Stored);
  static OptionKey Int(const QString& key, int& field, int fallback, IntRange range,
                       Use use = Use::Stored);
  // A margin: negative is 0, within the range it is kept, beyond it the default.
  static OptionKey Margin(const QString& key, int& field, int fallback, IntRange range);
  static OptionKey Style(const QString& key, Qt::PenStyle& field, Qt::PenStyle fallback,
                         Use use = Use::Stored);
  static OptionKey Bool(const QString& key, bool& field, bool fallback, Use use = Use::Stored);
  // A proportion stored as a hundred times itself, written as an integer ("MaxArrowPropX100");
  // one that is no usable arrow length reads as the default.
  static OptionKey Percent(const QString& key, double& field, double fallback);

  // Reads the field from the section of settings, or sets its default (settings null, or a
  // run-time field).
  void Read(const SettingsStore* settings, const QString& section) const;
  // Writes a stored key; nothing for the others.
  void Write(SettingsStore& settings, const QString& section) const;

private:
  using Reader = std::function<void(const SettingsStore*, const QString&, const QString&)>;
  using Writer = std::function<void(SettingsStore&, const QString&, const QString&)>;
  OptionKey(const QString& key, Use use, Reader read, Writer write);

  QString key_;
  Use use_;
  Reader read_;
  Writer write_;
};

// The keys of a pen named prefix, in the order Color, Width, Style, each with its use.
struct PenUses {
  OptionKey::Use color = OptionKey::Use::Stored;
  OptionKey::Use width = OptionKey::Use::Stored;
  OptionKey::Use style = OptionKey::Use::Stored;
};
std::vector<OptionKey> PenKeys(const char* prefix, Pen& pen, const Pen& fallback,
                               IntRange widthRange, PenUses uses = {});

// Whether value is an arrow length (a proportion) that a Percent key keeps.
bool ValidArrowProp(double value);

} // namespace plexwarp
