#pragma once
// The consent platform's view of the player: updated from the network at start, it tells whether consent
// is required, whether it was obtained, whether a consent form is available, and whether ads may be
// requested at all. The answer is kept between runs until reset. Main thread only; the update's callback
// runs on the network's thread.
#include <functional>
#include <optional>

#include "platform/ads/ad_network.h"

namespace fw::ads {

class ConsentInformation {
public:
    using UpdateCallback = std::function<void(std::optional<FormError> error)>;

    static void Update(const ConsentRequestParameters& parameters, UpdateCallback onUpdated);
    // Unknown until the first update (or the answer kept from an earlier run).
    static ConsentStatus GetConsentStatus();
    static bool IsConsentFormAvailable();
    // True where consent is not required, or once the player has accepted. A player who declined is
    // never sent ad requests.
    static bool CanRequestAds();
    // Forgets the player's answer: the form is asked for again at the next update.
    static void Reset();
};

}  // namespace fw::ads
