#pragma once
// The option dialogs of the two ordination plots: "PartialWarpOpF" (with the colour of the
// sequence points) and "RelativeWarpOpF" (with the size vector, editable only in form space).
#include "windows/plot_options_dialog.h"

namespace plexwarp {

class TOptionsOrd;

class TOrdinationOpF : public TPlotOptionsDialog {
  Q_OBJECT
protected:
  struct Hints {
    QString xMargin, yMargin, axesWidth, axesStyle;
  };
  TOrdinationOpF(TOptionsOrd& options, const QString& objectName, const QString& caption,
                 const Hints& hints, QWidget* owner);

  void LoadForm() override;
  void StoreForm() override;

  TOptionsOrd& ord_;

private:
  PointControls points_;
  PenControls axesPen_;
  TColorButton* backgroundColorBtn_;
  AxesTextChecks axesText_;
};

class TPartialWarpOpF : public TOrdinationOpF {
  Q_OBJECT
public:
  TPartialWarpOpF(TOptionsOrd& options, QWidget* owner);

protected:
  void LoadForm() override;
  void StoreForm() override;

private:
  TColorButton* sequenceColorBtn_;
};

class TRelativeWarpOpF : public TOrdinationOpF {
  Q_OBJECT
public:
  // formSpace: whether "Procrustes form space" is checked; the size group is enabled only then.
  TRelativeWarpOpF(TOptionsOrd& options, bool formSpace, QWidget* owner);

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
