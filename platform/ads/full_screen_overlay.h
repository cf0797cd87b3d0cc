#pragma once
// A full-screen ad on the ad canvas: the ad's card, a "Learn more" control that counts as a click on the
// ad, and a close control. A rewarded ad plays its video in real time and grants its reward only once it
// has played to the end; closing it earlier ends the view without one. Interstitial and app-open ads offer
// their close control after a short delay.
#include <memory>

#include "platform/ads/ad_network_settings.h"
#include "platform/ads/ad_state.h"
#include "platform/core/component.h"

namespace fw {
class Label;
}

namespace fw::ads {

class FullScreenOverlay final : public Component {
public:
    // Names of the controls, for the bot and tests.
    static constexpr const char* kCloseButton = "AdCloseButton";
    static constexpr const char* kContentButton = "AdContentButton";
    static constexpr const char* kCountdown = "AdCountdown";

    void Build(std::shared_ptr<detail::FullScreenAdState> ad, const AdNetworkSettings& settings);
    // The close control: ends the view (the network tells the app it closed).
    void Close();

    bool rewarded() const { return rewarded_; }
    bool rewardEarned() const { return rewardEarned_; }
    // Rewarded: video still to play. Others: time until the close control appears.
    float remainingSeconds() const { return remaining_; }

protected:
    void Update() override;

private:
    void RefreshTexts();

    std::shared_ptr<detail::FullScreenAdState> ad_;
    bool rewarded_ = false;
    bool rewardEarned_ = false;
    bool closed_ = false;
    float remaining_ = 0;
    uint64_t openedFrame_ = 0;
    Ref<Label> countdown_;
    Ref<Object> closeButton_;
};

}  // namespace fw::ads
