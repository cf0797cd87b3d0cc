/*
 * Turns ad formats, app states and response information into short text for logs.
 */
#include "platform/ads/ad_types.h"

namespace fw::ads {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::AppOpen: return "AppOpen";
    }
    return "Unknown";
}

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

// The test mark appears only when set, while personalisation is always stated one way or the
// other. The conditionals need their parentheses because + binds tighter than ?:.
std::string ResponseInfo::ToString() const {
    return "{ responseId: " + responseId + ", adUnitId: " + adUnitId + ", network: Ferrowind desktop network" +
           (testAd ? ", test ad" : "") +
           (personalised ? ", personalised" : ", non-personalised") + " }";
}

}  // namespace fw::ads
