#include "app/plot_window_factories.h"

#include <QAction>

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
  links.viewReport = [&main] {
    if (QWidget* report = main.reportWindow()) {
      report->show();
      report->raise();
    }
  };
  // The main window's own command for the aligned specimens.
  if (QAction* saveAligned = main.saveAlignedItem())
    links.saveAligned = [saveAligned] { saveAligned->trigger(); };
  return links;
}

} // namespace

void RegisterConsensusAndVarBEWindows() {
  RegisterPlotWindow(PlotWindowKind::Consensus, [](MainWindow& main) -> QWidget* {
    auto* window =
        new ConsensusPlotWindow(main.state(), main.PlotConsensusOptions(), LinksOf(main));
    window->plot_consen();
    return window;
  });
  RegisterPlotWindow(PlotWindowKind::VarBE, [](MainWindow& main) -> QWidget* {
    return new VarBEWindow(main.state(), main.BEVarOptions(), main.Report(), LinksOf(main));
  });
}

void RegisterOrdinationWindows() {
  RegisterPlotWindow(PlotWindowKind::PartialWarpOrdination, [](MainWindow& main) -> QWidget* {
    auto* window =
        new PartialWarpOrdinationWindow(main.state(), main.PWOrdinationOptions(), LinksOf(main));
    window->SetDeformationOpener(MakeDeformationOpener(DeformationKind::PartialWarp, main.state(),
                                                       main.PWVisualizationOptions(), main.Report(),
                                                       LinksOf(main)));
    return window;
  });
  RegisterPlotWindow(PlotWindowKind::RelativeWarpOrdination, [](MainWindow& main) -> QWidget* {
    auto* window =
        new RelativeWarpOrdinationWindow(main.state(), main.RWOrdinationOptions(), LinksOf(main));
    // The animation without a sequence sweeps the warp on the ordination's X axis.
    window->SetDeformationOpener(MakeDeformationOpener(
        DeformationKind::RelativeWarp, main.state(), main.RWVisualizationOptions(), main.Report(),
        LinksOf(main), [window] { return window->AxisX(); }));
    return window;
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
