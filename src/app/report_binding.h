#pragma once
// The report window as the main window uses it: created hidden at start, set up with the
// program's name, version, year and help context, its header written, and its `add` bound to
// the program-wide report.
#include <QWidget>
#include <functional>
#include <memory>

#include "core/report.h"

namespace plexwarp {

struct ReportBinding {
  std::unique_ptr<QWidget> window;
  AddProc add;
  std::function<void()> initialize; // appends a new header ("Clear report")
};

ReportBinding CreateReportWindow();

} // namespace plexwarp
