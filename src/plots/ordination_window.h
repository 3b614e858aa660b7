#pragma once
// What the partial and relative warp ordination windows share: the tool panel above the plot
// (the point and sequence speed buttons, at most one down, the point edit and Close), the plot
// drawn from the analysis state at every paint, the painted flag that the axis and warp
// commands wait for, the matrix saves, the options dialog and the closing.
#include <QPointer>

#include "plots/ordination_plot.h"
#include "plots/plot_window.h"

class QButtonGroup;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace plexwarp {

class AnalysisState;
class Tmatrix;
class TOptionsOrd;
class TPlotOptionsDialog;

class TOrdinationWindow : public TPlotWindow {
  Q_OBJECT
public:
  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;
  void ShowOptions() override;
  void Defaults() override;
  // The plot extent of the last drawing; the paint area before the first.
  QSize PictureSize() override;

  bool painted() const { return painted_; }
  const OrdinationPlot& plot() const { return plot_; }
  TPlotOptionsDialog* optionsDialog() const { return optionsDialog_; }
  QToolButton* pointsButton() const { return pointsSB_; }
  QToolButton* sequenceButton() const { return sequenceSB_; }
  QLineEdit* visPointEdit() const { return visPointEdit_; }

protected:
  TOrdinationWindow(const QString& objectName, const QString& caption, OrdinationKind kind,
                    AnalysisState& state, TOptionsOrd& options, PlotWindowLinks links,
                    QWidget* parent);

  // The scores of the current axes, one pair per specimen (empty when the results are gone).
  virtual void FillScores(std::vector<double>& x, std::vector<double>& y) = 0;
  virtual TPlotOptionsDialog* CreateOptionsDialog() = 0;
  // Called when the point or sequence button changes (the relative window shows "+" and "-").
  virtual void ModeChanged() {}

  // The tool panel; the window adds its own controls before AddToolTail.
  QToolBar* tools() const { return tools_; }
  void AddToolTail();
  // Writes the matrix through the shared save dialog; cancelling writes nothing.
  // The dialog offers TBL and M files.
  void SaveMatrixAs(const Tmatrix* matrix, const QString& title, const QString& initialName);
  // The menus: File (with the two matrix saves), Edit, Options, Help.
  void BuildMenus(const QString& save1, std::function<void()> do1, const QString& save2,
                  std::function<void()> do2, const QString& reportText);

  void closeEvent(QCloseEvent* event) override;

  AnalysisState& state_;
  TOptionsOrd& options_;
  OrdinationPlot plot_;

private:
  QToolBar* tools_;
  QButtonGroup* modeGroup_;
  QToolButton *pointsSB_, *sequenceSB_;
  QLineEdit* visPointEdit_;
  QAction* visPointAction_ = nullptr;
  QPointer<TPlotOptionsDialog> optionsDialog_;
  bool painted_ = false;
};

} // namespace plexwarp
