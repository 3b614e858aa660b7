#pragma once
// The named window styles the user chooses from: colour themes drawn with Qt's Fusion style.
#include <QString>
#include <QStringList>

namespace plexwarp {

// The style of a first start and of an unknown stored name.
inline const QString kDefaultWindowStyle = QStringLiteral("Iceberg Classico");

QStringList WindowStyleNames();
// Applies the style of that name (letter case ignored) to the whole application. Returns false
// and changes nothing for a name that is not one of ours.
bool ApplyWindowStyle(const QString& name);
// The name of the style in effect; empty before the first one was applied.
QString ActiveWindowStyle();

} // namespace plexwarp
