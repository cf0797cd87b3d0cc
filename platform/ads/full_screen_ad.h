#pragma once
// What interstitial, rewarded and app-open ads have in common: a copyable handle to one loaded ad, which
// can be asked whether it can be shown, given its events, read for its response information, and destroyed.
// An empty handle means no ad. Main thread only; the events it is given run on the network's thread.
#include <memory>
#include <string>

#include "platform/ads/ad_state.h"
#include "platform/ads/ad_types.h"

namespace fw::ads {

class FullScreenAd {
public:
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const FullScreenAd& other) const { return state_ == other.state_; }

    // Loaded, not shown yet, and not destroyed.
    bool CanShowAd() const;
    // No event is delivered after this. An ad on screen stays until the player closes it, and a reward it
    // grants still reaches the handler its show was given.
    void Destroy();
    ResponseInfo GetResponseInfo() const;
    // Replaces the events.
    void SetEvents(FullScreenEvents events);
    std::string AdUnitId() const;

protected:
    FullScreenAd() = default;
    explicit FullScreenAd(std::shared_ptr<detail::FullScreenAdState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::FullScreenAdState> state_;
};

}  // namespace fw::ads
