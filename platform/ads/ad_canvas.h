#pragma once
// The ad network's own screen canvas: drawn above every canvas of the game and kept across scene loads, it
// holds the banners and, while they are up, the full-screen ads and the consent form. It is also where the
// network hears the application go to the background and come back, for its app-state notifications.
#include <memory>

#include "platform/ads/ad_network_settings.h"
#include "platform/ads/ad_state.h"
#include "platform/core/component.h"

namespace fw::ads {

class FullScreenOverlay;
class ConsentFormOverlay;

class AdCanvas final : public Component {
public:
    // Above any canvas the game makes.
    static constexpr int kSortingOrder = 32000;

    // A new canvas object "AdNetworkCanvas" in the persistent set.
    static AdCanvas* Create();

    // An "AdBanner" widget for the banner, hidden until RefreshBanner puts it on screen.
    Object* CreateBanner(const std::shared_ptr<detail::BannerState>& banner);
    void RefreshBanner(const detail::BannerState& banner, bool onScreen);
    // Full-screen overlays go above the banners, and the consent form above everything.
    FullScreenOverlay* OpenFullScreen(const std::shared_ptr<detail::FullScreenAdState>& ad,
                                      const AdNetworkSettings& settings);
    ConsentFormOverlay* OpenConsentForm(const std::shared_ptr<detail::ConsentFormState>& form,
                                        const AdNetworkSettings& settings);

protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace fw::ads
