/*
 * Implements DeformationLink: it opens the deformation window through the opener and hands it the
 * source, and it tells a quiet close apart from a close by the user through the closing_ flag. A
 * weak pointer to alive_ keeps the window's close callback from reaching a destroyed link.
 */
#include "windows/deformation_link.h"

namespace plexwarp {

DeformationLink::DeformationLink(QWidget* owner, DeformationSource& source,
                                 std::function<void()> userClosed)
    : owner_(owner), source_(source), userClosed_(std::move(userClosed)) {}

DeformationLink::~DeformationLink() {
  CloseQuietly();
  // Expires the weak pointer that the close callback holds, so a window that closes later calls
  // nothing.
  alive_.reset();
}

DeformationView* DeformationLink::Open() {
  if (DeformationView* open = view()) return open;
  // Clears a stale view_ whose widget is already gone.
  view_ = nullptr;
  if (!opener_) return nullptr;
  const std::weak_ptr<int> alive = alive_;
  view_ = opener_(owner_, source_, [this, alive] {
    if (!alive.expired()) Closed();
  });
  widget_ = view_ ? view_->widget() : nullptr;
  return view();
}

void DeformationLink::HandOver(bool point) {
  DeformationView* open = Open();
  if (!open) return;
  if (point)
    open->ShowConfiguration();
  else
    open->ShowSequence();
}

void DeformationLink::StopAnimation() {
  if (DeformationView* open = view()) open->StopAnimation();
}

void DeformationLink::CloseQuietly() {
  DeformationView* open = view();
  view_ = nullptr;
  widget_ = nullptr;
  if (!open) return;
  // Closed() runs inside CloseView(), and this flag keeps it from calling userClosed.
  closing_ = true;
  open->StopAnimation();
  open->CloseView();
  closing_ = false;
}

void DeformationLink::Closed() {
  view_ = nullptr;
  widget_ = nullptr;
  if (!closing_ && userClosed_) userClosed_();
}

} // namespace plexwarp
