#pragma once
// A banner: a strip of the ad canvas at a corner or edge of the screen that shows an ad once one has loaded,
// unless hidden. A copyable handle; an empty one means no banner. The banner stays on screen until it is
// destroyed, whatever happens to the handle. Main thread only; its events run on the network's thread.
#include <memory>
#include <string>

#include "platform/ads/ad_state.h"
#include "platform/ads/ad_types.h"

namespace fw::ads {

class BannerView {
public:
    BannerView() = default;
    // Creates the banner, visible but empty until an ad loads.
    BannerView(const std::string& adUnitId, AdSize size, AdPosition position);

    explicit operator bool() const { return state_ != nullptr; }

    // Asks for an ad; a later load replaces what the banner shows once it answers.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Removes the banner from the screen for good; its events stop.
    void Destroy();
    void SetEvents(BannerEvents events);

    std::string AdUnitId() const;
    // Not hidden (it may still be waiting for an ad).
    bool IsVisible() const;
    bool IsLoaded() const;
    // Drawn on screen now: visible, loaded, not destroyed.
    bool IsOnScreen() const;
    bool IsDestroyed() const;

private:
    std::shared_ptr<detail::BannerState> state_;
};

}  // namespace fw::ads
