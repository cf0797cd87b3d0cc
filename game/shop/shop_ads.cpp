/*
 * Guards rewarded offers: true means the player was found to have declined ads, and the caller
 * should stop.
 */
#include "game/shop/shop_ads.h"

#include "game/core/game_manager.h"
#include "platform/ads/consent_information.h"

namespace ferrowind {

bool ShowAdsOffNoticeIfDeclined() {
    using fw::ads::ConsentInformation;
    // Obtained alone also covers players who agreed, so CanRequestAds must be false too.
    const bool declined = ConsentInformation::GetConsentStatus() == fw::ads::ConsentStatus::Obtained &&
                          !ConsentInformation::CanRequestAds();
    if (!declined) return false;
    // Without a live hub no panel appears, but the result stays true.
    if (GameManager* hub = GameManager::instance.Get())
        hub->AssignConfirmationPanel("ADS ARE OFF",
                                     "You chose not to see ads, so this reward cannot be earned. You can change "
                                     "your choice in the settings.",
                                     {}, {});
    return true;
}

}  // namespace ferrowind
