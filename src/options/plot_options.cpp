/*
 * Holds the base option table and runs it. The constructor declares the shared keys, and Declare
 * appends those of derived classes. Reload, Save and RestoreDefaults then walk the table in order
 * against the settings that IniFile returns.
 */
#include "options/plot_options.h"

#include <QSignalBlocker>
#include <utility>

#include "options/int_range.h"
#include "options/option_colors.h"
#include "options/option_key.h"
#include "options/settings_store.h"

namespace plexwarp {

PlotOptions::PlotOptions(const QString& section, IntRange radiusRange, QObject* parent)
    : QObject(parent), name_(section), radiusRange_(radiusRange) {
  using Use = OptionKey::Use;
  Declare({OptionKey::Int("Radius", radius_, 3, radiusRange_),
           OptionKey::Bool("PointFill", pointFill_, false),
           OptionKey::Bool("LabelPoints", labelPoints_, false),
           OptionKey::Int("LabelSize", labelSize_, 10, kLabelSizeRange),
           OptionKey::Margin("xMargin", xMargin_, 25, kMarginRange),
           OptionKey::Margin("yMargin", yMargin_, 25, kMarginRange),
           OptionKey::Color("BackgroundColor", backgroundColor_, kOptionWhite),
           OptionKey::Color("PointColor", pointColor_, kOptionBlack),
           OptionKey::Bool("Image", showImage_, false, Use::ReadOnly),
           OptionKey::Bool("ShowSize", showSize_, false, Use::RunTime)});
  // All three parts of the Size pen are run-time, so every reload resets them and they are never
  // saved. A class that also declares SizeKeys puts a stored style and colour later in the table,
  // and since the later read wins, those override these defaults.
  Declare(PenKeys("Size", size_, {kOptionBlack, 1, Qt::SolidLine}, kSizeWidthRange,
                  {Use::RunTime, Use::RunTime, Use::RunTime}));
}

void PlotOptions::Declare(std::vector<OptionKey> keys) {
  for (OptionKey& key : keys)
    keys_.push_back(std::move(key));
}

std::vector<OptionKey> PlotOptions::SizeKeys(bool showSize) {
  return {OptionKey::Bool("ShowSize", showSize_, showSize, OptionKey::Use::RunTime),
          OptionKey::Style("SizeStyle", size_.style, Qt::SolidLine),
          OptionKey::Color("SizeColor", size_.color, kOptionRed)};
}

void PlotOptions::Reload() {
  // A null settings pointer is passed on, and each key then takes its default.
  const SettingsStore* settings = IniFile();
  for (const OptionKey& key : keys_)
    key.Read(settings, name_);
}

void PlotOptions::RestoreDefaults() {
  // Erasing first makes every key fall back to its default on Reload. Reload assigns the fields
  // directly rather than through Set, so this explicit emit is the only notification.
  if (SettingsStore* settings = IniFile()) settings->EraseSection(name_);
  Reload();
  emit changed();
}

void PlotOptions::Save() const {
  SettingsStore* settings = IniFile();
  if (!settings) return;
  const SettingsStore::UpdateGroup group(*settings);
  for (const OptionKey& key : keys_)
    key.Write(*settings, name_);
}

} // namespace plexwarp
