/*
 * Forwards a banner handle's calls to the ad network, which does the work on the shared state; an
 * empty handle ignores them. Only the events and the destroyed flag are accessed under the state's
 * mutex, because the network's thread shares them.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/ad_network.h"
#include "platform/core/object.h"

namespace fw::ads {

BannerView::BannerView(const std::string& adUnitId, AdSize size, AdPosition position)
    : state_(AdNetwork::Require().CreateBanner(adUnitId, size, position)) {}

void BannerView::LoadAd(const AdRequest& request) {
    if (state_) AdNetwork::Require().LoadBanner(state_, request);
}

void BannerView::Show() {
    if (state_) AdNetwork::Require().SetBannerVisible(state_, true);
}

void BannerView::Hide() {
    if (state_) AdNetwork::Require().SetBannerVisible(state_, false);
}

void BannerView::Destroy() {
    if (state_)
        if (AdNetwork* network = AdNetwork::Current()) network->DestroyBanner(state_);
}

void BannerView::SetEvents(BannerEvents events) {
    if (!state_) return;
    // Declared before the lock so that it is destroyed after the unlock: whatever the old
    // callbacks captured is then released without the mutex held.
    BannerEvents replaced;
    std::lock_guard lock(state_->mutex);
    if (state_->destroyed) return;
    replaced = std::move(state_->events);
    state_->events = std::move(events);
}

std::string BannerView::AdUnitId() const { return state_ ? state_->adUnitId : std::string(); }

bool BannerView::IsVisible() const { return state_ && !IsDestroyed() && state_->visible; }

bool BannerView::IsLoaded() const { return state_ && state_->loaded; }

bool BannerView::IsOnScreen() const {
    if (!state_) return false;
    Object* widget = state_->widget.Get();
    return widget && widget->activeInHierarchy() && !IsDestroyed();
}

bool BannerView::IsDestroyed() const {
    // An empty handle answers false, so false alone does not mean a banner exists.
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->destroyed;
}

}  // namespace fw::ads
