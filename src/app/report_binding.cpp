/*
 * Creates the report window, sets it up, writes its header, and connects its help and about
 * signals. It returns the window inside a binding that owns it, together with add and initialize
 * procedures that forward to it.
 */
#include "app/report_binding.h"

#include "app/report_about_box.h"
#include "app/report_window.h"
#include "app/startup.h"
#include "services/help_window.h"
#include "services/window_placement.h"

namespace plexwarp {

ReportBinding CreateReportWindow() {
  auto report = std::make_unique<ReportWindow>();
  report->Setup("Plexwarp", "1.75", "2021", kHelpReport);
  report->Initialize();
  QObject::connect(report.get(), &ReportWindow::helpRequested, report.get(), &ShowHelpContext);
  KeepWindowPlacement(report.get(), report->objectName());
  ReportWindow* raw = report.get();
  QObject::connect(raw, &ReportWindow::aboutRequested, raw, [raw] {
    // Parented to the report window and deleted when closed, so each request makes a new box.
    auto* about = new ReportAboutBox(raw);
    about->open();
  });
  ReportBinding bound;
  bound.add = [raw](const std::string& line) { raw->add(line); };
  bound.initialize = [raw] { raw->Initialize(); };
  bound.window = std::move(report);
  return bound;
}

} // namespace plexwarp
