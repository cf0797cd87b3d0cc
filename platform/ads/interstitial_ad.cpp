/*
 * Loads and shows interstitials through the network's shared full-screen path, wrapping the loaded
 * state in a typed handle.
 */
#include "platform/ads/interstitial_ad.h"

#include "platform/ads/ad_network.h"

namespace fw::ads {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    AdNetwork::Require().LoadFullScreen(
        AdFormat::Interstitial, adUnitId, request,
        [onLoaded = std::move(onLoaded)](std::shared_ptr<detail::FullScreenAdState> state, std::optional<AdError> error) {
            if (onLoaded) onLoaded(InterstitialAd(std::move(state)), std::move(error));
        });
}

void InterstitialAd::Show() {
    // An empty handle does nothing, not even raise an event. No reward handler is passed.
    if (state_) AdNetwork::Require().ShowFullScreen(state_, nullptr);
}

}  // namespace fw::ads
