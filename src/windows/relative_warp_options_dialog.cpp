/*
 * Extends the ordination options dialog with a "Size" group: a show checkbox plus a colour and
 * line style for the size vector. LoadForm and StoreForm each run the base version first, then
 * copy these extra controls from or to the same ordination options.
 */
#include "windows/relative_warp_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpinBox>

#include "options/ordination_plot_options.h"

namespace plexwarp {

RelativeWarpOptionsDialog::RelativeWarpOptionsDialog(OrdinationPlotOptions& options, bool formSpace,
                                                     QWidget* owner)
    : OrdinationOptionsDialog(options, QStringLiteral("RelativeWarpOpF"),
                              QStringLiteral("Relative warp ordination plot options"),
                              {QStringLiteral("Change amount of space in X margins"),
                               QStringLiteral("Change amount of space in Y margins"),
                               QStringLiteral("Width of line for axes"),
                               QStringLiteral("Line style for axes")},
                              owner) {
  QGridLayout* g;
  // AddGroup returns the group and hands back its grid layout through g. The three rows below, 0
  // to 2, are added to that layout.
  sizeGroup_ = AddGroup(QStringLiteral("Size"), 2, 1, g);
  showSizeCB_ = AddCheck(g, 0, QStringLiteral("Show?"), QStringLiteral("ShowSizeCB"),
                         QStringLiteral("Show size vector?"));
  sizePen_.color = AddColor(g, 1, QStringLiteral("Color"), QStringLiteral("ShowSizeBtn"),
                            QStringLiteral("Color of size vector"));
  sizePen_.style = AddStyleCombo(g, 2, QStringLiteral("Style"), QStringLiteral("SizeStyleCombo"),
                                 QStringLiteral("Line style for size"));
  // Outside form space the group is only disabled; its controls are still loaded and stored like
  // the rest.
  sizeGroup_->setEnabled(formSpace);
  // Load runs last, after every size control that the form reads from and writes to has been
  // created.
  Load();
}

void RelativeWarpOptionsDialog::LoadForm() {
  OrdinationOptionsDialog::LoadForm();
  showSizeCB_->setChecked(ord_.ShowSize());
  LoadPen(sizePen_, ord_.Size());
}

void RelativeWarpOptionsDialog::StoreForm() {
  OrdinationOptionsDialog::StoreForm();
  ord_.setShowSize(showSizeCB_->isChecked());
  ord_.setSize(StoredPen(sizePen_, ord_.Size()));
}

} // namespace plexwarp
