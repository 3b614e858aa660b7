#include "app/plot_window_registry.h"

#include <QHash>

namespace plexwarp {

namespace {

// Keyed by the lower-case name: windows are found by name without regard to letter case.
QHash<QString, PlotWindowFactory>& Factories() {
  static QHash<QString, PlotWindowFactory> factories;
  return factories;
}

} // namespace

void RegisterPlotWindow(const QString& objectName, PlotWindowFactory factory) {
  if (factory)
    Factories().insert(objectName.toLower(), std::move(factory));
  else
    Factories().remove(objectName.toLower());
}

QWidget* CreatePlotWindow(const QString& objectName, MainWindow& mainWindow) {
  const auto found = Factories().constFind(objectName.toLower());
  return found == Factories().constEnd() ? nullptr : (*found)(mainWindow);
}

} // namespace plexwarp
