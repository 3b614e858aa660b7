#pragma once
// The colours the plot options fall back on when the settings file has none.
#include <QColor>

#include "options/settings_store.h"

namespace plexwarp {

inline const QColor kOptionBlack(0, 0, 0);
inline const QColor kOptionWhite(255, 255, 255);
inline const QColor kOptionRed = ColorFromInt(255);
inline const QColor kOptionGreen = ColorFromInt(0x8000);
inline const QColor kOptionGrey = ColorFromInt(0x808080);

} // namespace plexwarp
