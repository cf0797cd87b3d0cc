/*
 * Implements the shared ad handle over state that its copies point to, so destroying the ad or
 * replacing its events through one copy affects them all. The state's mutex guards the destroyed
 * flag and the events.
 */
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/ad_network.h"

namespace fw::ads {

bool FullScreenAd::CanShowAd() const {
    if (!state_ || state_->shown) return false;
    std::lock_guard lock(state_->mutex);
    return !state_->destroyed;
}

void FullScreenAd::Destroy() {
    if (state_)
        if (AdNetwork* network = AdNetwork::Current()) network->DestroyFullScreen(state_);
}

ResponseInfo FullScreenAd::GetResponseInfo() const { return state_ ? state_->response : ResponseInfo{}; }

void FullScreenAd::SetEvents(FullScreenEvents events) {
    if (!state_) return;
    // Declared before the lock so it is destroyed after the unlock: the old handlers' captures are
    // then released without holding the mutex.
    FullScreenEvents replaced;
    std::lock_guard lock(state_->mutex);
    if (state_->destroyed) return;
    replaced = std::move(state_->events);
    state_->events = std::move(events);
}

std::string FullScreenAd::AdUnitId() const { return state_ ? state_->adUnitId : std::string(); }

}  // namespace fw::ads
