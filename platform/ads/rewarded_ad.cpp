/*
 * Loads and shows rewarded ads through the same network path as interstitials, but asks for the
 * rewarded format and hands over a reward handler.
 */
#include "platform/ads/rewarded_ad.h"

#include "platform/ads/ad_network.h"

namespace fw::ads {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    AdNetwork::Require().LoadFullScreen(
        AdFormat::Rewarded, adUnitId, request,
        [onLoaded = std::move(onLoaded)](std::shared_ptr<detail::FullScreenAdState> state, std::optional<AdError> error) {
            if (onLoaded) onLoaded(RewardedAd(std::move(state)), std::move(error));
        });
}

void RewardedAd::Show(std::function<void(Reward)> onUserEarnedReward) {
    // With an empty handle the handler is dropped without being called.
    if (state_) AdNetwork::Require().ShowFullScreen(state_, std::move(onUserEarnedReward));
}

// An empty handle yields a default Reward.
Reward RewardedAd::GetRewardItem() const { return state_ ? state_->reward : Reward{}; }

}  // namespace fw::ads
