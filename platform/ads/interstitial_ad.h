#pragma once
// A full-screen ad shown at a natural break, with a close control after a short delay.
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/full_screen_ad.h"

namespace fw::ads {

class InterstitialAd final : public FullScreenAd {
public:
    // `ad` is empty when `error` is set. Runs on the network's thread.
    using LoadCallback = std::function<void(InterstitialAd ad, std::optional<AdError> error)>;

    InterstitialAd() = default;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    // Presents the ad; a show that cannot happen reports through the failed-to-open event.
    void Show();

private:
    explicit InterstitialAd(std::shared_ptr<detail::FullScreenAdState> state) : FullScreenAd(std::move(state)) {}
};

}  // namespace fw::ads
