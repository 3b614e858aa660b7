#include "app/plot_window_factories.h"

#include <QAction>

#include "analysis/options_in_force.h"
#include "app/main_window.h"
#include "app/plot_window_registry.h"
#include "windows/consensus_plot_window.h"
#include "windows/deformation_window.h"
#include "windows/partial_warp_ordination_window.h"
#include "windows/regression_window.h"
#include "windows/relative_warp_ordination_window.h"
#include "windows/var_be_window.h"

namespace plexwarp {

namespace {

PlotWindowLinks LinksOf(MainWindow& main) {
  PlotWindowLinks links;
  links.viewReport = [&main] { main.ShowReportWindow(); };
  // The main window's own command for the aligned specimens.
  if (QAction* saveAligned = main.saveAlignedItem())
    links.saveAligned = [saveAligned] { saveAligned->trigger(); };
  return links;
}

// The window's caption followed by the options that shaped what it shows (the windows close
// when those options change).
QWidget* Captioned(QWidget* window, const std::string& options) {
  window->setWindowTitle(window->windowTitle() + QStringLiteral(" \u2014 ") +
                         QString::fromStdString(options));
  return window;
}

// The relative warps also say whether they are those of the regression's residuals.
std::string WarpOptionsOf(MainWindow& main, bool relativeWarps = false) {
  return WarpOptionsText(main.state().options, relativeWarps && main.state().ResidualWarps());
}

} // namespace

void RegisterConsensusAndVarBEWindows() {
  RegisterPlotWindow(PlotWindowKind::Consensus, [](MainWindow& main) -> QWidget* {
    auto* window =
        new ConsensusPlotWindow(main.state(), main.PlotConsensusOptions(), LinksOf(main));
    window->plot_consen();
    const AnalysisState& s = main.state();
    return Captioned(window,
                     ConsensusOptionsText(s.options, s.Sliders && s.options.SlideSemilandmarks));
  });
  RegisterPlotWindow(PlotWindowKind::VarBE, [](MainWindow& main) -> QWidget* {
    return Captioned(
        new VarBEWindow(main.state(), main.BEVarOptions(), main.Report(), LinksOf(main)),
        WarpOptionsOf(main));
  });
}

void RegisterOrdinationWindows() {
  RegisterPlotWindow(PlotWindowKind::PartialWarpOrdination, [](MainWindow& main) -> QWidget* {
    auto* window =
        new PartialWarpOrdinationWindow(main.state(), main.PWOrdinationOptions(), LinksOf(main));
    window->SetDeformationOpener(MakeDeformationOpener(DeformationKind::PartialWarp, main.state(),
                                                       main.PWVisualizationOptions(), main.Report(),
                                                       LinksOf(main)));
    return Captioned(window, WarpOptionsOf(main));
  });
  RegisterPlotWindow(PlotWindowKind::RelativeWarpOrdination, [](MainWindow& main) -> QWidget* {
    auto* window =
        new RelativeWarpOrdinationWindow(main.state(), main.RWOrdinationOptions(), LinksOf(main));
    // The animation without a sequence sweeps the warp on the ordination's X axis.
    window->SetDeformationOpener(MakeDeformationOpener(
        DeformationKind::RelativeWarp, main.state(), main.RWVisualizationOptions(), main.Report(),
        LinksOf(main), [window] { return window->AxisX(); }));
    return Captioned(window, WarpOptionsOf(main, true));
  });
  RegisterPlotWindow(PlotWindowKind::Regression, [](MainWindow& main) -> QWidget* {
    auto* window = new RegressionWindow(main.state(), main.RegressionOptions(), LinksOf(main));
    // The predicted shapes are shown in a relative warp deformation window without its sweep,
    // under a name of its own: the relative warp ordination window's is another window.
    window->SetDeformationOpener(
        [open = MakeDeformationOpener(DeformationKind::RelativeWarp, main.state(),
                                      main.RWVisualizationOptions(), main.Report(), LinksOf(main))](
            QWidget* owner, DeformationSource& source, std::function<void()> onClosed) {
          DeformationView* view = open(owner, source, std::move(onClosed));
          view->widget()->setObjectName(QStringLiteral("RegressionVisF"));
          view->widget()->setWindowTitle(QStringLiteral("Regression visualization plot"));
          return view;
        });
    return window;
  });
}

} // namespace plexwarp
