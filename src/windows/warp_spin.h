#pragma once
// The warp spin of the partial warp ordination window.
#include <QAbstractSpinBox>
#include <QString>

namespace plexwarp {

// The warp spin: a read-only edit with up and down buttons that report the click to the window.
class WarpSpin : public QAbstractSpinBox {
  Q_OBJECT
public:
  explicit WarpSpin(QWidget* parent);
  void setDisplay(const QString& text);
  void stepBy(int steps) override;

signals:
  void stepped(int steps);

protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace plexwarp
