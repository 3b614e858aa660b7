#pragma once
// The window styles the user chooses from: our colour themes drawn with Qt's Fusion style, and
// the platform's own Qt styles.
#include <QString>
#include <QStringList>

namespace plexwarp {

// The style of a first start and of an unknown stored name.
inline const QString kDefaultWindowStyle = QStringLiteral("Iceberg Classico");

QStringList WindowStyleNames();
// Our named styles and the platform's Qt styles, sorted.
QStringList AvailableWindowStyles();
// Applies the style of that name (ours or a Qt style; letter case ignored) to the whole
// application. Returns false and changes nothing for a name that is not one of ours.
bool ApplyWindowStyle(const QString& name);
// The name of the style in effect; empty before the first one was applied.
QString ActiveWindowStyle();

} // namespace plexwarp
