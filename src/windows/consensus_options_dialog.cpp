/*
 * Builds the form for the consensus plot's options on PlotOptionsDialog's helpers and moves values
 * between it and a ConsensusPlotOptions. LoadForm copies the options into the controls, and
 * StoreForm copies the controls back into the options. The constructor lays out groups for margins
 * and points, arrows, background and links, and calls Load only after every control that LoadForm
 * fills exists.
 */
#include "windows/consensus_options_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <exception>

#include "analysis/analysis_state.h"
#include "analysis/result_output.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "drawing/plot_surround.h"
#include "options/consensus_plot_options.h"
#include "services/dialog_folder.h"
#include "services/user_dialogs.h"

namespace plexwarp {

ConsensusOptionsDialog::ConsensusOptionsDialog(ConsensusPlotOptions& options, bool linksEnabled,
                                               QWidget* owner)
    : PlotOptionsDialog(options, QStringLiteral("ConsensusOpF"),
                        QStringLiteral("Consensus plot options"), owner),
      consen_(options) {
  points_ = AddMarginsAndPoints(QStringLiteral("X margin around plot"),
                                QStringLiteral("Y margin around plot"), 0,
                                QStringLiteral("PointColorBtn"));
  // Each AddGroup call points g at that group's grid, and the variable is then reused for the next
  // group.
  QGridLayout* g;
  AddGroup(QStringLiteral("Arrows"), 0, 1, g);
  // The maximum length sits between the style and the colour of the arrows.
  arrowPen_.width = AddSpin(
      g, 0, QStringLiteral("Width"), QStringLiteral("WidthSpin"), QStringLiteral("Width of arrows"),
      ConsensusPlotOptions::kArrowWidthRange.min, ConsensusPlotOptions::kArrowWidthRange.max);
  arrowPen_.style = AddStyleCombo(g, 1, QStringLiteral("Style"), QStringLiteral("ArrowStyleCombo"),
                                  QStringLiteral("Line style"));
  arrowPen_.wideIsSolid = true;
  maxArrowEdit_ = new QLineEdit(this);
  maxArrowEdit_->setObjectName(QStringLiteral("MaxArrowEdit"));
  maxArrowEdit_->setToolTip(QStringLiteral("Maximum length of arrowhead"));
  g->addWidget(new QLabel(QStringLiteral("Max length"), this), 2, 0);
  g->addWidget(maxArrowEdit_, 2, 1);
  arrowPen_.color = AddColor(g, 3, QStringLiteral("Color"), QStringLiteral("ArrowColorBtn"),
                             QStringLiteral("Color of arrow"));
  LinkWidthToStyle(arrowPen_.width, arrowPen_.style);

  AddGroup(QStringLiteral("Background"), 2, 0, g);
  backgroundColorBtn_ =
      AddColor(g, 0, QStringLiteral("Color"), QStringLiteral("BackgroundColorBtn"),
               QStringLiteral("Background color"));

  QGroupBox* links = AddGroup(QStringLiteral("Links"), 1, 1, g);
  linksPen_ =
      AddPenControls(g, 0,
                     {QStringLiteral("Width"), QStringLiteral("LinksWidthSpin"),
                      QStringLiteral("Width of lines for links"), QStringLiteral("LinksStyleCombo"),
                      QStringLiteral("Style of link lines"), QStringLiteral("LinksColorBtn"),
                      QStringLiteral("Color of links")},
                     ConsensusPlotOptions::kLineWidthRange);
  // The links controls are always built and are still loaded and stored. Only the user's access to
  // them depends on linksEnabled.
  links->setEnabled(linksEnabled);
  Load();
}

void ConsensusOptionsDialog::LoadForm() {
  points_.xMargSpin->setValue(consen_.xMargin());
  LoadPointControls(points_);
  LoadPen(arrowPen_, consen_.Arrow());
  // The maximum arrow proportion is shown with two decimals in a free text field, which StoreForm
  // parses back.
  maxArrowEdit_->setText(QString::fromStdString(Format("%5.2f", {consen_.MaxArrowProp()})));
  backgroundColorBtn_->setColor(consen_.BackgroundColor());
  LoadPen(linksPen_, consen_.Links());
}

void ConsensusOptionsDialog::StoreForm() {
  consen_.setXMargin(points_.xMargSpin->value());
  StorePointControls(points_);
  // StoredPen is given the current arrow pen along with the controls it reads.
  consen_.setArrow(StoredPen(arrowPen_, consen_.Arrow()));
  consen_.setBackgroundColor(backgroundColorBtn_->color());
  // The links pen is taken from its controls even while the group is disabled.
  consen_.setLinks(StoredPen(linksPen_, consen_.Links()));
  // Last, as the conversion may fail: the values above are taken over all the same.
  consen_.setMaxArrowProp(ParseDouble(maxArrowEdit_->text().trimmed().toStdString()));
}

} // namespace plexwarp
