#include "app/report_binding.h"

#include "app/about_boxes.h"
#include "app/report_window.h"
#include "app/startup.h"
#include "services/help_window.h"
#include "services/window_placement.h"

namespace plexwarp {

TReportWindow CreateReportWindow() {
  auto report = std::make_unique<TlmkLstF>();
  report->Setup("Plexwarp", "1.75", "2021", kHelpReport);
  report->Initialize();
  QObject::connect(report.get(), &TlmkLstF::helpRequested, report.get(), &ShowHelpContext);
  KeepWindowPlacement(report.get(), report->objectName());
  TlmkLstF* raw = report.get();
  QObject::connect(raw, &TlmkLstF::aboutRequested, raw, [raw] {
    auto* about = new TAboutF(raw);
    about->open();
  });
  TReportWindow bound;
  bound.add = [raw](const std::string& line) { raw->add(line); };
  bound.initialize = [raw] { raw->Initialize(); };
  bound.window = std::move(report);
  return bound;
}

} // namespace plexwarp
