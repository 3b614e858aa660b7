#pragma once
// Colours of the options and of the settings file are integers 0x00BBGGRR (red in the low
// byte). This is the one place where they become Qt colours and back.
#include <QColor>

namespace plexwarp {

using TColor = int;

// A system colour (high byte 0x80 or 0xFF, desktop colour index below) becomes the matching
// colour of the application's palette.
QColor ToQColor(TColor color);
TColor ToTColor(const QColor& color);

} // namespace plexwarp
