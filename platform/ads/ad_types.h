#pragma once
// The plain values the desktop ad network and consent SDK hand to the game: requests, errors, response
// information, paid values, rewards, banner sizes and positions, app states, and the event sets an app
// registers on its ads. Event callbacks run on the network's own thread, never on the main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace fw::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
const char* AdFormatName(AdFormat format);

// What an app sends with every load. The desktop network targets nothing, so it carries no options; the
// network records every request it gets (AdNetwork::Requests), so tests can see what went out and when.
struct AdRequest {};

struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// Error codes the network answers with.
enum AdErrorCode : int {
    kInvalidRequest = 1,   // empty or malformed ad unit identifier
    kNoFill = 3,           // the network had no ad to give
    kAlreadyShown = 10,    // a full-screen ad can be shown once
    kAdDestroyed = 11,     // the app destroyed the ad before showing it
    kAnotherAdShowing = 12,
    kShowFailed = 13,      // the network could not present the ad (its show failure rate)
};

// Why a consent update, or a consent form's load or show, failed.
struct FormError {
    int errorCode = 0;
    std::string message;
};

// Where a loaded ad came from; its text is what apps log.
struct ResponseInfo {
    std::string responseId;
    std::string adUnitId;
    bool testAd = false;
    // Chosen using data about the player (only with their consent, or where none is needed).
    bool personalised = false;
    std::string ToString() const;
};

// What an impression earned, in millionths of the currency unit.
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

struct Reward {
    double amount = 0;
    std::string type;
};

struct AdSize {
    int width = 320;
    int height = 50;
    // The standard banner, 320x50.
    static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AppState { Foreground, Background };
// "Foreground" or "Background".
const char* AppStateName(AppState state);

// The events of an interstitial, rewarded or app-open ad. Any may be left empty.
struct FullScreenEvents {
    std::function<void(AdValue)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(AdError)> onAdFullScreenContentFailed;
};

struct BannerEvents {
    std::function<void()> onBannerAdLoaded;
    std::function<void(AdError)> onBannerAdLoadFailed;
    std::function<void(AdValue)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
};

}  // namespace fw::ads
