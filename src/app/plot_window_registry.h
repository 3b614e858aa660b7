#pragma once
// The plot windows the main window's display commands open, registered by object name
// ("ConsensusF", "PartialWarpOrdF", "RelativeWarpOrdF", "PlotVarBEF") by the code that builds
// them, so that the main window does not depend on the plots.
#include <QString>
#include <functional>

class QWidget;

namespace plexwarp {

class MainWindow;

using PlotWindowFactory = std::function<QWidget*(MainWindow&)>;

// Registers (or, with an empty factory, removes) the factory of the window of that name.
void RegisterPlotWindow(const QString& objectName, PlotWindowFactory factory);
// A new window of that name made by its factory; null when none is registered.
QWidget* CreatePlotWindow(const QString& objectName, MainWindow& mainWindow);

} // namespace plexwarp
