#pragma once
// The ln variance against ln bending energy window "PlotVarBEF" and its options dialog
// "lmkPlotVarBEOptions".
#include <QPointer>
#include <cstdint>

#include "core/report.h"
#include "drawing/var_be_plot.h"
#include "windows/plot_options_dialog.h"
#include "windows/plot_window.h"
#include "windows/var_be_options_dialog.h"

class QAction;

namespace plexwarp {

class AnalysisState;
class VarBEPlotOptions;

class VarBEWindow : public PlotWindow {
  Q_OBJECT
public:
  // Computes the plot from the current results when they allow it (the report receives the
  // table and the slope); otherwise the window stays empty.
  VarBEWindow(AnalysisState& state, VarBEPlotOptions& options, AddProc report,
              PlotWindowLinks links, QWidget* parent = nullptr);

  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;
  void ShowOptions() override;
  void Defaults() override;

  // Computes the vectors anew when the results changed since the last computation (a new load,
  // an alpha change, new partial warps) and drops them when the results are gone. Runs when the
  // window is shown and after a screen paint that found the results changed.
  void Refresh();

  // File > Save > "Save ln Var PW..." and "Save lnBE ...".
  void SaveLnVarPW();
  void SaveLnBE();

  VarBEPlot& plot() { return plot_; }
  VarBEOptionsDialog* optionsDialog() const { return optionsDialog_; }

protected:
  PrintLayout PrintLayoutOf() const override;
  void showEvent(QShowEvent* event) override;

private:
  // What the computed vectors were computed from; a change means new results. The revision
  // tells every command that replaced the partial warp results; the addresses tell results set
  // in place of a command's.
  struct Source {
    const void* weights = nullptr;
    const void* energies = nullptr;
    std::uint64_t revision = 0;
    bool operator==(const Source&) const = default;
  };
  Source CurrentSource() const;
  void SaveVector(const TVect* vector, const QString& title);

  AnalysisState& state_;
  VarBEPlotOptions& options_;
  AddProc report_;
  VarBEPlot plot_;
  Source source_;
  bool refreshPending_ = false;
  QPointer<VarBEOptionsDialog> optionsDialog_;
};

} // namespace plexwarp
