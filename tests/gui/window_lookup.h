#pragma once
// Finds the program's top-level windows by their object names, as a user finds them by their
// titles: the tests drive the program from outside, the program itself holds typed references.
#include <QApplication>
#include <QString>
#include <QWidget>

#include "app/plot_window_registry.h"

namespace plexwarp {

// The top-level window of that object name (letter case ignored), or null.
inline QWidget* FindForm(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName().compare(name, Qt::CaseInsensitive) == 0) return window;
  return nullptr;
}

// True when a top-level window of that object name (letter case ignored) exists.
inline bool IsFormOpen(const QString& name) {
  return FindForm(name) != nullptr;
}

// Removes the factories of every plot window kind.
inline void UnregisterPlotWindows() {
  for (PlotWindowKind kind : kPlotWindowKinds)
    RegisterPlotWindow(kind, {});
}

} // namespace plexwarp
