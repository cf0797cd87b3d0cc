#pragma once
// A full-screen video that grants a reward when the player watches it to the end.
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/full_screen_ad.h"

namespace fw::ads {

class RewardedAd final : public FullScreenAd {
public:
    // `ad` is empty when `error` is set. Runs on the network's thread.
    using LoadCallback = std::function<void(RewardedAd ad, std::optional<AdError> error)>;

    RewardedAd() = default;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    // Presents the video. `onUserEarnedReward` runs once, on the network's thread, when it has played to the
    // end; a video closed earlier grants nothing.
    void Show(std::function<void(Reward)> onUserEarnedReward);
    // What watching this ad earns.
    Reward GetRewardItem() const;

private:
    explicit RewardedAd(std::shared_ptr<detail::FullScreenAdState> state) : FullScreenAd(std::move(state)) {}
};

}  // namespace fw::ads
