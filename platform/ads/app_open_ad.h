#pragma once
// A full-screen ad shown when the player comes back to the game, with a close control after a short delay.
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/full_screen_ad.h"

namespace fw::ads {

class AppOpenAd final : public FullScreenAd {
public:
    // `ad` is empty when `error` is set. Runs on the network's thread.
    using LoadCallback = std::function<void(AppOpenAd ad, std::optional<AdError> error)>;

    AppOpenAd() = default;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    // Presents the ad; a show that cannot happen reports through the failed-to-open event.
    void Show();

private:
    explicit AppOpenAd(std::shared_ptr<detail::FullScreenAdState> state) : FullScreenAd(std::move(state)) {}
};

}  // namespace fw::ads
