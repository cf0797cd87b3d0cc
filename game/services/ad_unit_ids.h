#pragma once
// The ad unit identifiers of the ad service's six slots, read from content (assets/ads/ad_units.json), so
// no identifier is written into the code.
#include <filesystem>
#include <string>

#include "platform/storage/json.h"

namespace ferrowind {

struct AdUnitIds {
    std::string largeBannerId;
    std::string smallBannerId;
    std::string interstitialId;
    std::string staticinterstitialId;
    std::string rewardAdId;
    std::string appOpenAdId;

    static std::filesystem::path DefaultFile();
    // On a missing or bad file logs why and returns empty identifiers, whose loads then fail with the
    // network's own error instead of the game stopping.
    static AdUnitIds Load(const std::filesystem::path& file = DefaultFile());
};
FW_JSON_RECORD(AdUnitIds, largeBannerId, smallBannerId, interstitialId, staticinterstitialId, rewardAdId, appOpenAdId)

}  // namespace ferrowind
