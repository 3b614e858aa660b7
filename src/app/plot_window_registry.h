#pragma once
// The plot windows the main window's display commands open, registered by kind by the code that
// builds them (plot_window_factories.cpp), so that the main window does not depend on the plots.
#include <QString>
#include <cstddef>
#include <functional>
#include <iterator>

class QWidget;

namespace plexwarp {

class MainWindow;

enum class PlotWindowKind {
  Consensus,
  PartialWarpOrdination,
  VarBE,
  RelativeWarpOrdination,
  Regression
};
inline constexpr PlotWindowKind kPlotWindowKinds[] = {
    PlotWindowKind::Consensus, PlotWindowKind::PartialWarpOrdination, PlotWindowKind::VarBE,
    PlotWindowKind::RelativeWarpOrdination, PlotWindowKind::Regression};
inline constexpr std::size_t kPlotWindowKindCount = std::size(kPlotWindowKinds);

// The window's object name, which names its placement in the settings file ("ConsensusF",
// "PartialWarpOrdF", "PlotVarBEF", "RelativeWarpOrdF", "RegressionWindow").
QString PlotWindowObjectName(PlotWindowKind kind);

using PlotWindowFactory = std::function<QWidget*(MainWindow&)>;

// Registers (or, with an empty factory, removes) the factory of the window of that kind.
void RegisterPlotWindow(PlotWindowKind kind, PlotWindowFactory factory);
// A new window of that kind made by its factory, named with its object name; null when none is
// registered.
QWidget* CreatePlotWindow(PlotWindowKind kind, MainWindow& mainWindow);

} // namespace plexwarp
