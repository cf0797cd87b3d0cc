#pragma once
// How the desktop ad network behaves: how often it fills, how long loads and consent answers take, whether
// consent is asked for, how long a rewarded video lasts, what a reward and an impression are worth, and
// its published test identifiers. Read from assets/ads/ad_network.json; any behaviour can be overridden
// by a stored setting "AdNetwork.<name>" so players and tests can change it without editing content.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/storage/json.h"

namespace fw {
class Prefs;
}

namespace fw::ads {

// The identifiers that always fill with a test ad, one per format.
struct TestAdUnits {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
    std::string appOpen;
};
FW_JSON_RECORD(TestAdUnits, banner, interstitial, rewarded, appOpen)

// One of the game's own promotions the network shows in its ads: a picture (a PNG under assets/) and its words.
struct HousePromotion {
    std::string picture;
    std::string headline;
    std::string tagline;
};
FW_JSON_RECORD(HousePromotion, picture, headline, tagline)

// Every duration is in seconds of the game's real time (unscaled): ads load and play while the game is
// paused with a time scale of 0, as they do on a phone.
struct AdNetworkSettings {
    // Chance (0..1) that a load of a real identifier returns an ad; test identifiers always fill.
    float fillRate = 1;
    // A load answers after a delay drawn evenly from this range.
    float loadDelayMinSeconds = 0.5f;
    float loadDelayMaxSeconds = 1.5f;
    // Chance (0..1) that showing a ready full-screen ad fails to open.
    float showFailRate = 0;
    // A rewarded video must play this long before it grants its reward.
    float rewardedVideoSeconds = 15;
    // Interstitial and app-open ads offer their close control after this long.
    float closeDelaySeconds = 1;
    double rewardAmount = 10;
    std::string rewardType = "Reward";
    // An impression is paid a value drawn evenly from this range, in millionths of the currency.
    int64_t paidMicrosMin = 1000;
    int64_t paidMicrosMax = 40000;
    std::string currencyCode = "USD";
    // Whether the player is somewhere consent must be asked, and whether a consent form is configured.
    bool consentRequired = true;
    bool consentFormAvailable = true;
    // The consent information update and a consent form load answer after this long.
    float consentDelaySeconds = 0.2f;
    // What the consent form says.
    std::string consentTitle = "Your privacy";
    std::string consentMessage = "May our ad partners use data about how you play to choose the ads you see?";
    // When not empty, the consent information update (or the consent form load) fails with this message.
    std::string consentUpdateError;
    std::string consentFormError;
    // True: the network's thread delivers in step with the frames, so a seeded run is reproducible.
    // False: it runs on its own and results land in whichever frame they happen to reach.
    bool lockstep = true;
    TestAdUnits testAdUnits;
    // What the full-screen ads and the banners show; each ad picks one by its response, so one ad always shows
    // the same. Empty: a plain card with the headline alone.
    std::vector<HousePromotion> fullScreenPromotions;
    std::vector<HousePromotion> bannerPromotions;

    // The promotion for an ad, chosen by a key of it (its response id); nullptr when there is none.
    static const HousePromotion* Pick(const std::vector<HousePromotion>& list, const std::string& key);

    static std::filesystem::path DefaultFile();
    // The content file, then the stored overrides. A missing or bad file is logged and the built-in
    // behaviour is used (with no test identifiers, so test loads fail with a clear error).
    static AdNetworkSettings Load(const std::filesystem::path& file = DefaultFile());
    // Applies every "AdNetwork.<name>" stored setting that is present and of a usable type.
    void ApplyStoredOverrides(const Prefs& prefs);
    // Keeps values usable: rates within 0..1, durations not negative, ranges in order, no NaN.
    void Sanitize();

    const std::string& TestAdUnitId(AdFormat format) const;
};
FW_JSON_RECORD(AdNetworkSettings, fillRate, loadDelayMinSeconds, loadDelayMaxSeconds, showFailRate,
               rewardedVideoSeconds, closeDelaySeconds, rewardAmount, rewardType, paidMicrosMin, paidMicrosMax,
               currencyCode, consentRequired, consentFormAvailable, consentDelaySeconds, consentTitle, consentMessage,
               consentUpdateError,
               consentFormError, lockstep, testAdUnits, fullScreenPromotions, bannerPromotions)

}  // namespace fw::ads
