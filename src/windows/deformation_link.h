#pragma once
// The deformation window of a window that picks shapes (the ordination and regression windows):
// opened through the opener when none is open, handed the source's configuration or sequence,
// its animation stopped before the frames change, and closed quietly. A close by the user (or by
// the deformation window itself) calls userClosed; a quiet close does not. After the link is
// gone, a deformation window that closes calls nothing.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "windows/deformation_view.h"

namespace plexwarp {

class DeformationLink {
public:
  // owner: the picking window (the deformation window is its child); source and owner outlive the
  // link's deformation window.
  DeformationLink(QWidget* owner, DeformationSource& source, std::function<void()> userClosed);
  ~DeformationLink();
  DeformationLink(const DeformationLink&) = delete;
  DeformationLink& operator=(const DeformationLink&) = delete;

  // Without an opener nothing opens and nothing is handed over.
  void SetOpener(DeformationOpener opener) { opener_ = std::move(opener); }
  // The open deformation window, or null.
  DeformationView* view() const { return widget_ ? view_ : nullptr; }
  // The open window, or a new one; null without an opener.
  DeformationView* Open();
  // Opens the window when needed and shows one configuration (point) or the sequence.
  void HandOver(bool point);
  void StopAnimation();
  void CloseQuietly();

private:
  void Closed();

  QWidget* owner_;
  DeformationSource& source_;
  std::function<void()> userClosed_;
  DeformationOpener opener_;
  DeformationView* view_ = nullptr;
  QPointer<QWidget> widget_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool closing_ = false;
};

} // namespace plexwarp
