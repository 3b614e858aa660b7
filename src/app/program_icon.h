#pragma once
// The program's icon (a deformed grid with its landmarks), drawn from the SVG in the resources.
#include <QIcon>

namespace plexwarp {

// The icon at the sizes window managers and task bars ask for.
QIcon ProgramIcon();

} // namespace plexwarp
