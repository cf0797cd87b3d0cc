#pragma once
// The simulated ad network and consent platform the desktop build talks to, with the surface a phone's ads
// and consent SDKs have: loads that answer with an ad or an error, full-screen ads and banners drawn as
// real interface objects, paid/impression/click/open/close/fail events, app-state notifications when the
// application goes to the background and comes back, and the consent flow. Its answers and events arrive on its own thread,
// as a phone SDK's do; what it changes on screen it hands to the main thread through the MainThreadQueue.
//
// Timing is counted in the game's real time, so ads load and play while the game is paused, and its
// randomness comes from a generator seeded from fw::Random; in lockstep (the default) the main thread
// lets the network catch up at each frame's hand-over, so a seeded headless run is reproducible.
//
// Apps use the SDK classes (BannerView, InterstitialAd, RewardedAd, AppOpenAd, ConsentInformation,
// ConsentForm); the operations below marked "for the SDK classes" are how those reach the network.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_network_settings.h"
#include "platform/ads/ad_state.h"
#include "platform/ads/ad_types.h"
#include "platform/core/engine.h"
#include "platform/core/main_thread_queue.h"

namespace fw::ads {

class AdCanvas;
class NetworkThread;

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
// The player's answer on a consent form. Closing the form without choosing leaves the question open.
enum class ConsentAnswer { Accept, Decline, Close };

struct ConsentRequestParameters {
    // A player under the age of consent is never asked and never sent personalised ads.
    bool tagForUnderAgeOfConsent = false;
};

class AdNetwork final : public EngineSystem {
public:
    using FullScreenLoaded = std::function<void(std::shared_ptr<detail::FullScreenAdState>, std::optional<AdError>)>;
    using ConsentUpdated = std::function<void(std::optional<FormError>)>;
    using ConsentFormLoaded = std::function<void(std::shared_ptr<detail::ConsentFormState>, std::optional<FormError>)>;
    using ConsentDismissed = std::function<void(std::optional<FormError>)>;

    // One ad request as it went out (tests and debugging read these).
    struct RequestRecord {
        AdFormat format = AdFormat::Banner;
        std::string adUnitId;
        bool personalised = false;
        uint64_t frame = 0;
    };

    AdNetwork();
    ~AdNetwork() override;

    // The running engine's network, or nullptr. Main thread only, like the rest unless marked otherwise.
    static AdNetwork* Current();
    static AdNetwork& Require();

    // ---- Behaviour
    // Read from the content file and the stored overrides on first use.
    const AdNetworkSettings& settings();
    // Changes how later requests and shows behave (tests, the developer console).
    void SetSettings(const AdNetworkSettings& settings);
    const std::string& TestAdUnitId(AdFormat format);

    // ---- Start-up and app state
    // Starts the network; `onComplete` runs on the network's thread once it is ready.
    void Initialize(std::function<void()> onComplete);
    bool initializeCalled() const { return initializeCalled_; }
    // Listeners run on the network's thread, for every change between foreground and background.
    uint64_t AddAppStateListener(std::function<void(AppState)> listener);
    void RemoveAppStateListener(uint64_t id);
    // The application came to the foreground or went to the background (minimised and restored, on the
    // desktop); the ad canvas hears it from the engine.
    void ApplicationStateChanged(bool foreground);

    // ---- What went out and what is on screen
    const std::vector<RequestRecord>& Requests() const { return requests_; }
    size_t RequestCount(AdFormat format) const;
    bool FullScreenShowing() const { return showing_ != nullptr; }
    // The format of the full-screen ad on screen, if one is.
    std::optional<AdFormat> ShowingFormat() const;
    size_t LiveBannerCount() const;
    bool ConsentFormShowing() const { return consentShowing_ != nullptr; }
    // Rewards the network granted over its whole life; readable from any thread.
    uint64_t RewardsGranted() const { return rewardsGranted_.load(); }

    // ---- For the SDK classes: full-screen ads
    void LoadFullScreen(AdFormat format, const std::string& adUnitId, const AdRequest& request, FullScreenLoaded done);
    void ShowFullScreen(const std::shared_ptr<detail::FullScreenAdState>& ad, std::function<void(Reward)> onReward);
    void DestroyFullScreen(const std::shared_ptr<detail::FullScreenAdState>& ad);
    // ---- For the overlay
    void FullScreenClicked(const std::shared_ptr<detail::FullScreenAdState>& ad);
    void FullScreenRewardEarned(const std::shared_ptr<detail::FullScreenAdState>& ad);
    void FullScreenClosed(const std::shared_ptr<detail::FullScreenAdState>& ad);

    // ---- For the SDK classes: banners
    std::shared_ptr<detail::BannerState> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position);
    void LoadBanner(const std::shared_ptr<detail::BannerState>& banner, const AdRequest& request);
    void SetBannerVisible(const std::shared_ptr<detail::BannerState>& banner, bool visible);
    void DestroyBanner(const std::shared_ptr<detail::BannerState>& banner);
    void BannerClicked(const std::shared_ptr<detail::BannerState>& banner);

    // ---- For the SDK classes: consent
    void UpdateConsent(const ConsentRequestParameters& parameters, ConsentUpdated done);
    ConsentStatus GetConsentStatus();
    bool IsConsentFormAvailable();
    bool CanRequestAds();
    void ResetConsent();
    void LoadConsentForm(ConsentFormLoaded done);
    void ShowConsentForm(const std::shared_ptr<detail::ConsentFormState>& form, ConsentDismissed onDismissed);
    void LoadAndShowConsentFormIfRequired(ConsentDismissed onDismissed);
    // ---- For the consent overlay
    void ConsentFormAnswered(const std::shared_ptr<detail::ConsentFormState>& form, ConsentAnswer answer);

    // Lets the network's thread catch up with this frame's real time; the main-thread queue calls it just
    // before its hand-over.
    void CatchUp();

private:
    // Everything the network's thread keeps for itself.
    struct Remote;

    // The SDK's state belongs to the main thread; a call from the network's own callbacks is a mistake.
    void RequireMainThread() const;
    void EnsureSettings();
    void EnsureThread();
    AdCanvas& EnsureCanvas();
    // Network thread: runs `work` on the main thread at the next hand-over, unless the network is gone.
    void ToMain(std::function<void()> work) const;
    // Main thread: runs `work` on the network's thread at its next round.
    void ToNetwork(std::function<void(Remote&)> work);
    void RefreshBanner(const std::shared_ptr<detail::BannerState>& banner);
    void LoadConsentState();
    void StoreConsentState();
    bool PersonalisedAllowed();

    AdNetworkSettings settings_;
    bool settingsLoaded_ = false;
    std::unique_ptr<Remote> remote_;
    std::unique_ptr<NetworkThread> thread_;
    MainThreadQueue::Sender toMain_;
    // Read by hand-over tasks: empty once the network is gone, so late tasks do nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::thread::id mainThread_ = std::this_thread::get_id();
    bool initializeCalled_ = false;
    bool warnedSlowThread_ = false;

    std::vector<RequestRecord> requests_;
    uint64_t nextId_ = 1;
    std::shared_ptr<detail::FullScreenAdState> showing_;
    std::vector<std::shared_ptr<detail::BannerState>> banners_;  // until destroyed
    std::atomic<uint64_t> rewardsGranted_{0};
    Ref<AdCanvas> canvas_;

    std::mutex appStateMutex_;  // the listeners are called on the network's thread
    std::map<uint64_t, std::function<void(AppState)>> appStateListeners_;
    uint64_t nextAppStateListener_ = 1;
    AppState appState_ = AppState::Foreground;

    bool consentLoaded_ = false;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    int consentChoice_ = 0;  // 0 none, 1 accepted, 2 declined
    bool consentFormAvailable_ = false;
    bool underAgeOfConsent_ = false;
    std::shared_ptr<detail::ConsentFormState> consentShowing_;
};

}  // namespace fw::ads
