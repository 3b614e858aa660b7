/*
 * Keeps one factory per plot window kind in a fixed array indexed by the enum's value. Registering
 * fills or replaces a kind's slot. Creating calls that slot's factory and then gives the window
 * the kind's object name, so a factory never has to name its own window.
 */
#include "app/plot_window_registry.h"

#include <QWidget>
#include <array>

namespace plexwarp {

namespace {

std::array<PlotWindowFactory, kPlotWindowKindCount>& Factories() {
  // A function-local static, so it is built on first use, before any registration reads or writes
  // it; every slot starts empty.
  static std::array<PlotWindowFactory, kPlotWindowKindCount> factories;
  return factories;
}

} // namespace

QString PlotWindowObjectName(PlotWindowKind kind) {
  switch (kind) {
  case PlotWindowKind::Consensus:
    return QStringLiteral("ConsensusF");
  case PlotWindowKind::PartialWarpOrdination:
    return QStringLiteral("PartialWarpOrdF");
  case PlotWindowKind::VarBE:
    return QStringLiteral("PlotVarBEF");
  case PlotWindowKind::RelativeWarpOrdination:
    return QStringLiteral("RelativeWarpOrdF");
  case PlotWindowKind::Regression:
    return QStringLiteral("RegressionWindow");
  }
  // Reached only for a value outside the listed kinds; the name is then empty.
  return {};
}

void RegisterPlotWindow(PlotWindowKind kind, PlotWindowFactory factory) {
  Factories()[static_cast<int>(kind)] = std::move(factory);
}

QWidget* CreatePlotWindow(PlotWindowKind kind, MainWindow& mainWindow) {
  const PlotWindowFactory& factory = Factories()[static_cast<int>(kind)];
  if (!factory) return nullptr;
  QWidget* window = factory(mainWindow);
  // A factory that returns null is passed through without naming.
  if (window) window->setObjectName(PlotWindowObjectName(kind));
  return window;
}

} // namespace plexwarp
