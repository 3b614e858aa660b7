#pragma once
// The options of the partial and relative warp ordination plots.
#include <QColor>
#include <QString>
#include <vector>

#include "options/axes_plot_options.h"
#include "options/pen.h"

namespace plexwarp {

class OrdinationPlotOptions : public AxesPlotOptions {
  Q_OBJECT
public:
  explicit OrdinationPlotOptions(const QString& section, QObject* parent = nullptr);

  // With groups of specimens: the convex hull of each group's scores (key "GroupHulls", off by
  // default), its 95 % ellipse ("GroupEllipses", on) and its mean as a larger marker
  // ("GroupMeans", on). The point labels are the specimens' identifiers instead of their numbers
  // ("IdentifierLabels", off), with or without groups.
  bool GroupHulls() const { return groupHulls_; }
  bool GroupEllipses() const { return groupEllipses_; }
  bool GroupMeans() const { return groupMeans_; }
  bool IdentifierLabels() const { return identifierLabels_; }

  void setGroupHulls(bool value) { Set(groupHulls_, value); }
  void setGroupEllipses(bool value) { Set(groupEllipses_, value); }
  void setGroupMeans(bool value) { Set(groupMeans_, value); }
  void setIdentifierLabels(bool value) { Set(identifierLabels_, value); }

private:
  bool groupHulls_ = false;
  bool groupEllipses_ = true;
  bool groupMeans_ = true;
  bool identifierLabels_ = false;
};

} // namespace plexwarp
