#pragma once
// The game's single ad service: asks for the player's consent, keeps one loaded ad of each kind ready (two
// banners, two interstitial slots, an app-open ad and a rewarded ad), shows them when the game asks, shows
// the app-open ad when the player comes back, and passes an earned reward to the callback registered
// beforehand. One copy lives for the whole run; a copy built by a reloaded scene removes itself.
//
// The ad network answers on a thread of its own. Every answer, event and reward is handed to the main
// thread through the MainThreadQueue before it touches the held ads, the reward callback or the time scale.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/ads/app_open_ad.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/consent_form.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/core/component.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class Ads_Code_Dravik final : public fw::Component {
public:
    static inline fw::Ref<Ads_Code_Dravik> instance;  // the living service; empty once destroyed
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::DuplicateDestroysObject;

    // Ad unit identifiers of the six slots, set by the scene; any left empty are read from
    // assets/ads/ad_units.json.
    std::string largeBannerId;
    std::string smallBannerId;
    std::string interstitialId;
    std::string staticinterstitialId;
    std::string rewardAdId;
    std::string appOpenAdId;
    fw::ads::BannerView largeBannerView;  // bottom-left
    fw::ads::BannerView smallBannerView;  // top-left
    fw::ads::InterstitialAd interstitial;
    fw::ads::InterstitialAd staticinterstitial;
    fw::ads::AppOpenAd appOpenAd;
    fw::ads::RewardedAd rewardedAd;
    // Flags of a second ad network; nothing sets them.
    bool isSecondaryRewardedReady = false;
    bool isSecondaryVideoReady = true;
    // Load the network's published test identifiers instead of the configured ones.
    bool isTestMode = false;
    fw::ads::ConsentForm _consentForm;  // the last loaded consent form
    std::string rewarded_string;        // held for the scene
    // What the next earned reward runs.
    std::function<void()> rewardCallback;
    // The component the reward is for, when the caller named one: a reward that arrives after that
    // component is gone (a scene load in between) is logged and dropped instead of running the callback.
    fw::Ref<fw::Component> rewardReceiver;
    bool rewardHasReceiver = false;

    // ---- Banners: the show and hide operations do nothing while keys::RemovedAds is 1.
    void CreateLargeBannerView();
    void CreateSmallBannerView();
    void ShowLargeBanner();
    void HideLargeBanner();
    void ShowSmallBanner();
    void HideSmallBanner();

    // ---- Interstitials: a show with nothing ready only logs.
    void LoadInterstitialAd();
    void LoadInterstitialStaticAd();
    void ShowInterstitialAd();
    void ShowStaticInterstitialAd();

    // ---- App-open ad, shown 0.3 s of game time after the player returns to the game.
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    fw::Routine ShowAppopenAdWithDelay();
    void OnAppStateChanged(fw::ads::AppState state);

    // ---- Rewarded ad
    void LoadRewardedAd();
    // Registers what the next earned reward runs, replacing what was registered; shows nothing. The
    // callback is kept until a reward is earned, across scene loads, so it must capture only references
    // that read empty once their target is gone (Ref). Prefer the forms that name the receiver.
    void RewardedFunction(std::function<void()> callback);
    void RewardedFunction(fw::Component& receiver, std::function<void()> callback);
    template <class T>
    void RewardedFunction(T& receiver, void (T::*method)()) {
        fw::Ref<T> target(&receiver);
        RewardedFunction(static_cast<fw::Component&>(receiver), [target, method] {
            if (T* t = target.Get()) (t->*method)();
        });
    }
    void ShowRewardedAd();
    // The player earned a reward: the time scale that held when the ad was shown comes back, then the
    // registered callback runs, once.
    void GiveReward();
    void LogResponseInfoRewarded();

    // ---- Consent
    void OnConsentInfoUpdated(std::optional<fw::ads::FormError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(fw::ads::ConsentForm form, std::optional<fw::ads::FormError> error);
    void OnShowForm(std::optional<fw::ads::FormError> error);
    void ResetConsent();
    // The player answered the consent form and declined: no ad is ever requested, so no rewarded offer can pay.
    bool RewardedAdsDeclined() const;
    // The settings panel's privacy choice: shows the consent form again, whatever was answered before.
    void ShowPrivacyOptions();
    void OnInitializationComplete();
    // Whether the consent flow lets ad requests go out: consent given, or not required. Until it does, the
    // slots' loads wait and every show logs its not-ready line.
    bool AdRequestsAllowed() const;

    // ---- Primary-first variants (no caller in the game; the second network's hooks do nothing)
    void ShowRewardedPrimaryFirst();
    void ShowInterstitialPrimaryFirst();
    void ShowSecondaryInterstitial();
    void ShowSecondaryRewarded();
    void OnSecondaryAdLoaded(const std::string& placementId);
    void OnSecondaryShowStart(const std::string& placementId);
    void OnSecondaryShowClick(const std::string& placementId);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum Slot { kLargeBanner, kSmallBanner, kInterstitial, kStaticInterstitial, kAppOpen, kRewarded, kSlotCount };

    // Given to the network's callbacks, which run on its thread: runs work on this service at the main
    // thread's next hand-over, or drops it (logging `droppedLine` when given) if the service is gone by then.
    struct HandOver {
        fw::MainThreadQueue::Sender sender;
        fw::Ref<Ads_Code_Dravik> self;
        void operator()(std::function<void(Ads_Code_Dravik&)> work, const char* droppedLine = nullptr) const;
    };
    HandOver MakeHandOver();

    std::string UnitId(Slot slot) const;
    // True when the slot's load has to wait for the consent flow (and is then remembered).
    bool WaitForConsent(Slot slot);
    void StartWaitingLoads();
    void LoadBanner(Slot slot);
    void LoadInterstitialSlot(Slot slot);
    void ShowInterstitialSlot(Slot slot);
    void OnInterstitialLoaded(Slot slot, uint64_t request, fw::ads::InterstitialAd ad,
                              std::optional<fw::ads::AdError> error);
    void OnAppOpenLoaded(uint64_t request, fw::ads::AppOpenAd ad, std::optional<fw::ads::AdError> error);
    void OnRewardedLoaded(uint64_t request, fw::ads::RewardedAd ad, std::optional<fw::ads::AdError> error);
    void RegisterAppOpenEvents(fw::ads::AppOpenAd& ad);
    void RegisterRewardedEvents(fw::ads::RewardedAd& ad);
    void ShowRewardedWithHandler();
    void OnRewardEarned(const fw::ads::Reward& reward);
    void OnConsentFormDismissed(std::optional<fw::ads::FormError> error);
    bool BannersRemoved() const;

    bool duplicate_ = false;
    std::optional<float> timeScaleAtShow_;
    bool waiting_[kSlotCount] = {};
    bool loggedWaiting_ = false;
    // Only the answer to a slot's latest load counts; an older one that arrives late is released.
    uint64_t requestSeq_[kSlotCount] = {};
    uint64_t appStateListener_ = 0;
};

}  // namespace ferrowind
