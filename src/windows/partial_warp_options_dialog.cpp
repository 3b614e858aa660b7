/*
 * Builds the partial warp ordination options dialog. The base supplies the shared ordination
 * controls, here with hint texts for the margins and axes, and this dialog adds a Sequence group
 * holding one colour button. LoadForm and StoreForm extend the base's copying between form and
 * options with that colour, kept as the options' visualized point colour.
 */
#include "windows/partial_warp_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpinBox>

#include "options/ordination_plot_options.h"

namespace plexwarp {

PartialWarpOptionsDialog::PartialWarpOptionsDialog(OrdinationPlotOptions& options, QWidget* owner)
    : OrdinationOptionsDialog(options, QStringLiteral("PartialWarpOpF"),
                              QStringLiteral("Partial warp ordination plot options"),
                              {QStringLiteral("X margin around plot"),
                               QStringLiteral("Y margin around plot"),
                               QStringLiteral("Width of axes"), QStringLiteral("Axes line style")},
                              owner) {
  QGridLayout* g;
  // The group goes at row 2, column 1 of the dialog grid, and g receives the group's own layout.
  AddGroup(QStringLiteral("Sequence"), 2, 1, g);
  sequenceColorBtn_ = AddColor(g, 0, QStringLiteral("Color"), QStringLiteral("SequenceColorBtn"),
                               QStringLiteral("Color of sequence points"));
  // Load runs last, once the colour button exists, so the LoadForm override can fill it.
  Load();
}

void PartialWarpOptionsDialog::LoadForm() {
  OrdinationOptionsDialog::LoadForm();
  // The base fills its controls first, then the sequence colour is filled.
  sequenceColorBtn_->setColor(ord_.VisPointColor());
}

void PartialWarpOptionsDialog::StoreForm() {
  OrdinationOptionsDialog::StoreForm();
  ord_.setVisPointColor(sequenceColorBtn_->color());
}

} // namespace plexwarp
