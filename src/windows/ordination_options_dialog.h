#pragma once
// The option dialogs of the two ordination plots: "PartialWarpOpF" (with the colour of the
// sequence points) and "RelativeWarpOpF" (with the size vector, editable only in form space).
#include "windows/plot_options_dialog.h"

namespace plexwarp {

class OrdinationPlotOptions;

class OrdinationOptionsDialog : public PlotOptionsDialog {
  Q_OBJECT
protected:
  struct Hints {
    QString xMargin, yMargin, axesWidth, axesStyle;
  };
  OrdinationOptionsDialog(OrdinationPlotOptions& options, const QString& objectName,
                          const QString& caption, const Hints& hints, QWidget* owner);

  void LoadForm() override;
  void StoreForm() override;

  OrdinationPlotOptions& ord_;

private:
  PointControls points_;
  PenControls axesPen_;
  ColorButton* backgroundColorBtn_;
  AxesTextChecks axesText_;
};

class PartialWarpOptionsDialog : public OrdinationOptionsDialog {
  Q_OBJECT
public:
  PartialWarpOptionsDialog(OrdinationPlotOptions& options, QWidget* owner);

protected:
  void LoadForm() override;
  void StoreForm() override;

private:
  ColorButton* sequenceColorBtn_;
};

class RelativeWarpOptionsDialog : public OrdinationOptionsDialog {
  Q_OBJECT
public:
  // formSpace: whether "Procrustes form space" is checked; the size group is enabled only then.
  RelativeWarpOptionsDialog(OrdinationPlotOptions& options, bool formSpace, QWidget* owner);

  QGroupBox* sizeGroup() const { return sizeGroup_; }

protected:
  void LoadForm() override;
  void StoreForm() override;

private:
  QGroupBox* sizeGroup_;
  QCheckBox* showSizeCB_;
  PenControls sizePen_;
};

} // namespace plexwarp
