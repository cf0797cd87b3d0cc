/*
 * Wraps the network's shared full-screen ad state in an AppOpenAd handle, on loading and on
 * showing.
 */
#include "platform/ads/app_open_ad.h"

#include "platform/ads/ad_network.h"

namespace fw::ads {

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    AdNetwork::Require().LoadFullScreen(
        AdFormat::AppOpen, adUnitId, request,
        [onLoaded = std::move(onLoaded)](std::shared_ptr<detail::FullScreenAdState> state, std::optional<AdError> error) {
            if (onLoaded) onLoaded(AppOpenAd(std::move(state)), std::move(error));
        });
}

void AppOpenAd::Show() {
    // No reward callback is passed for this format. An empty handle does nothing here, so no
    // failure event follows either.
    if (state_) AdNetwork::Require().ShowFullScreen(state_, nullptr);
}

}  // namespace fw::ads
