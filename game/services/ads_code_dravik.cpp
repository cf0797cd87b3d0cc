/*
 * Runs the game's ads: consent first, then loading, showing and reloading of banners,
 * interstitials, an app-open ad and a rewarded ad. Start requests every slot; a load that consent
 * does not allow yet is marked in waiting_ and repeated by StartWaitingLoads as the consent flow
 * proceeds. Network callbacks that need the service return through a HandOver, which posts them to
 * the main thread and drops them once the service is gone. Full-screen loads are numbered in
 * requestSeq_, so an overtaken result is destroyed instead of stored. Awake must run before Start,
 * since it fills in missing unit identifiers.
 */
#include "game/services/ads_code_dravik.h"

#include <sstream>

#include "game/core/stored_keys.h"
#include "game/services/ad_unit_ids.h"
#include "platform/ads/consent_information.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::Log;
namespace ads = fw::ads;

namespace {

// Set to 1 outside the game (a purchase, a support tool) to keep banners off; the game never writes it.

// The seconds between the player's return to the game and the app-open ad, in game time.
constexpr float kAppOpenDelaySeconds = 0.3f;

// Both overloads turn a missing error into an empty string, so a failure without details can be
// logged without a check.
std::string ErrorText(const std::optional<ads::AdError>& error) { return error ? error->GetMessage() : std::string(); }
std::string ErrorText(const std::optional<ads::FormError>& error) { return error ? error->message : std::string(); }

// A real number the way the reward line shows it: 10, 2.5.
std::string Number(double value) {
    // A default stream prints up to six significant digits and no trailing zeros, where
    // std::to_string would turn 10 into 10.000000.
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// ================================================================ lifetime

void Ads_Code_Dravik::HandOver::operator()(std::function<void(Ads_Code_Dravik&)> work, const char* droppedLine) const {
    // The reference is resolved when the posted work runs, not when it is posted, so a service
    // destroyed in between is noticed. droppedLine is captured as a bare pointer and must stay
    // valid until then; a string literal does.
    sender.Post([self = self, work = std::move(work), droppedLine] {
        if (Ads_Code_Dravik* service = self.Get())
            work(*service);
        else if (droppedLine)
            Log::Warning(droppedLine);
    });
}

// Bundles what a network callback captures in place of `this`. It is made before the request goes
// out, because the callback itself may run on another thread. The engine's MainThreadQueue must
// already exist.
Ads_Code_Dravik::HandOver Ads_Code_Dravik::MakeHandOver() {
    fw::MainThreadQueue* queue = fw::MainThreadQueue::Current();
    ENGINE_ASSERT(queue, "the ad service needs the MainThreadQueue engine system");
    return {queue->GetSender(), fw::Ref<Ads_Code_Dravik>(this)};
}

void Ads_Code_Dravik::Awake() {
    // Published as soon as it exists, so that no other component's Start can find the service missing.
    if (!fw::PublishInstance(instance, this, kDuplicateRule)) {
        // Start and OnDestroy both return early on this flag, so a second copy neither requests
        // ads nor hands back anything of the network's.
        duplicate_ = true;
        return;
    }
    // Only a root object can outlive its scene.
    if (transform().Parent()) transform().SetParent(static_cast<fw::Transform*>(nullptr));
    fw::DontDestroyOnLoad(&object());

    // Identifiers already set on the component win. The file is read only when at least one is
    // empty, and it fills just the gaps: with only rewardAdId empty, the other five keep their
    // values.
    const bool missing = largeBannerId.empty() || smallBannerId.empty() || interstitialId.empty() ||
                         staticinterstitialId.empty() || rewardAdId.empty() || appOpenAdId.empty();
    if (missing) {
        AdUnitIds ids = AdUnitIds::Load();
        auto fill = [](std::string& field, const std::string& value) {
            if (field.empty()) field = value;
        };
        fill(largeBannerId, ids.largeBannerId);
        fill(smallBannerId, ids.smallBannerId);
        fill(interstitialId, ids.interstitialId);
        fill(staticinterstitialId, ids.staticinterstitialId);
        fill(rewardAdId, ids.rewardAdId);
        fill(appOpenAdId, ids.appOpenAdId);
    }
}

// None of the loads here has to wait for the consent answer in this method: one that is not
// allowed yet marks its slot and returns, and the consent callbacks start it later.
void Ads_Code_Dravik::Start() {
    if (duplicate_) return;
    HandOver handOver = MakeHandOver();

    // Consent first; the ad requests below wait for it while the rest of the start goes on.
    ads::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    ads::ConsentInformation::Update(parameters, [handOver](std::optional<ads::FormError> error) {
        handOver([error](Ads_Code_Dravik& s) { s.OnConsentInfoUpdated(error); });
    });

    // Its completion needs nothing from us.
    ads::AdNetwork::Require().Initialize([] {});

    CreateLargeBannerView();
    CreateSmallBannerView();
    LoadInterstitialAd();
    LoadInterstitialStaticAd();
    LoadAppOpenAd();
    LoadRewardedAd();

    // The returned handle is kept so that OnDestroy can remove the listener; 0 means there is
    // none.
    appStateListener_ = ads::AdNetwork::Require().AddAppStateListener([handOver](ads::AppState state) {
        handOver([state](Ads_Code_Dravik& s) { s.OnAppStateChanged(state); });
    });
}

void Ads_Code_Dravik::OnDestroy() {
    if (duplicate_) return;
    // The network may already be gone when the service is destroyed, so it is fetched with a null
    // check here, where Start requires it.
    if (ads::AdNetwork* network = ads::AdNetwork::Current()) {
        if (appStateListener_) network->RemoveAppStateListener(appStateListener_);
    }
    appStateListener_ = 0;
    // Hand back what the network holds for this service, so no banner of a dead service stays on screen.
    largeBannerView.Destroy();
    smallBannerView.Destroy();
    interstitial.Destroy();
    staticinterstitial.Destroy();
    appOpenAd.Destroy();
    rewardedAd.Destroy();
}

// ================================================================ slots and consent gating

std::string Ads_Code_Dravik::UnitId(Slot slot) const {
    // Test mode ignores the configured identifiers and asks the network for its test unit of the
    // slot's format, so the two banners share one and so do the two interstitials. kSlotCount is a
    // count and not a slot: it leaves both switches and yields an empty string.
    if (isTestMode) {
        ads::AdNetwork& network = ads::AdNetwork::Require();
        switch (slot) {
            case kLargeBanner:
            case kSmallBanner: return network.TestAdUnitId(ads::AdFormat::Banner);
            case kInterstitial:
            case kStaticInterstitial: return network.TestAdUnitId(ads::AdFormat::Interstitial);
            case kAppOpen: return network.TestAdUnitId(ads::AdFormat::AppOpen);
            case kRewarded: return network.TestAdUnitId(ads::AdFormat::Rewarded);
            case kSlotCount: break;
        }
    }
    switch (slot) {
        case kLargeBanner: return largeBannerId;
        case kSmallBanner: return smallBannerId;
        case kInterstitial: return interstitialId;
        case kStaticInterstitial: return staticinterstitialId;
        case kAppOpen: return appOpenAdId;
        case kRewarded: return rewardAdId;
        case kSlotCount: break;
    }
    return {};
}

// Asked afresh on each call and not cached here, so a changed consent answer counts from the next
// request on.
bool Ads_Code_Dravik::AdRequestsAllowed() const { return ads::ConsentInformation::CanRequestAds(); }

// Returns true when the caller must give up its load for now. The slot is remembered as a flag,
// not a queue, so several refused attempts lead to a single load later. The log line is written
// once per service, however many slots wait.
bool Ads_Code_Dravik::WaitForConsent(Slot slot) {
    if (AdRequestsAllowed()) return false;
    waiting_[slot] = true;
    if (!loggedWaiting_) {
        loggedWaiting_ = true;
        Log::Info("Ad requests wait for the consent flow.");
    }
    return true;
}

void Ads_Code_Dravik::StartWaitingLoads() {
    // The marks stay set while requests are still refused, so the next consent step can try again.
    if (!AdRequestsAllowed()) return;
    // In the start order: banners, the two interstitials, the app-open ad, the rewarded ad.
    for (int i = 0; i < kSlotCount; ++i) {
        if (!waiting_[i]) continue;
        // Cleared before the load, because the load calls WaitForConsent itself and may set the
        // mark again; clearing it afterwards would lose that.
        waiting_[i] = false;
        switch (Slot(i)) {
            case kLargeBanner:
            case kSmallBanner: LoadBanner(Slot(i)); break;
            case kInterstitial: LoadInterstitialAd(); break;
            case kStaticInterstitial: LoadInterstitialStaticAd(); break;
            case kAppOpen: LoadAppOpenAd(); break;
            case kRewarded: LoadRewardedAd(); break;
            case kSlotCount: break;
        }
    }
}

// Continues the flow after the consent information arrives. On success it asks for the form, if
// one is required, and goes on in OnConsentFormDismissed; on failure it goes on without a form.
// Trying the waiting loads at several steps does no harm, since a slot that has been started is no
// longer marked.
void Ads_Code_Dravik::OnConsentInfoUpdated(std::optional<ads::FormError> error) {
    if (error) {
        Log::Error("Consent information update failed: " + ErrorText(error));
        // An answer kept from an earlier run may still allow requests.
        StartWaitingLoads();
        return;
    }
    HandOver handOver = MakeHandOver();
    ads::ConsentForm::LoadAndShowConsentFormIfRequired([handOver](std::optional<ads::FormError> formError) {
        handOver([formError](Ads_Code_Dravik& s) { s.OnConsentFormDismissed(formError); });
    });
    // Where consent is not required the requests need not wait for the form.
    StartWaitingLoads();
}

// A dismissal without an error loads the next form ahead if one is available; OnLoadConsentForm
// then decides whether it is shown. The waiting loads are tried in each case, also after an error.
void Ads_Code_Dravik::OnConsentFormDismissed(std::optional<ads::FormError> error) {
    if (error)
        Log::Error("Consent form error: " + ErrorText(error));
    else if (ads::ConsentInformation::IsConsentFormAvailable())
        LoadConsentForm();
    StartWaitingLoads();
}

// Begins a loop: the loaded form goes to OnLoadConsentForm, which shows it while consent is
// Required, and OnShowForm then calls this method again. The loop ends when loading or showing
// fails, or when the status is no longer Required.
void Ads_Code_Dravik::LoadConsentForm() {
    HandOver handOver = MakeHandOver();
    ads::ConsentForm::Load([handOver](ads::ConsentForm form, std::optional<ads::FormError> error) {
        handOver([form, error](Ads_Code_Dravik& s) { s.OnLoadConsentForm(form, error); });
    });
}

void Ads_Code_Dravik::OnLoadConsentForm(ads::ConsentForm form, std::optional<ads::FormError> error) {
    if (error) {
        Log::Error("Consent form failed to load: " + ErrorText(error));
        return;
    }
    _consentForm = form;
    // With any other status the form is kept in _consentForm but not shown, which is how the loop
    // normally ends.
    if (ads::ConsentInformation::GetConsentStatus() == ads::ConsentStatus::Required) {
        HandOver handOver = MakeHandOver();
        _consentForm.Show([handOver](std::optional<ads::FormError> showError) {
            handOver([showError](Ads_Code_Dravik& s) { s.OnShowForm(showError); });
        });
    }
}

void Ads_Code_Dravik::OnShowForm(std::optional<ads::FormError> error) {
    if (error) {
        Log::Error("Consent form failed to show: " + ErrorText(error));
    } else {
        // Loaded again, and shown again for as long as consent stays required.
        LoadConsentForm();
    }
    // Reached on both paths: the slots need not wait for the next form, and after a failed show an
    // earlier answer may still allow requests.
    StartWaitingLoads();
}

// Nothing here starts a new consent flow or destroys ads already held by the slots; later loads
// ask AdRequestsAllowed again.
void Ads_Code_Dravik::ResetConsent() { ads::ConsentInformation::Reset(); }

// Obtained says that the player has answered, not that they agreed, so a refusal is an obtained
// answer that still does not allow requests. Before any answer the result is false, which keeps
// "not asked yet" apart from "declined".
bool Ads_Code_Dravik::RewardedAdsDeclined() const {
    return ads::ConsentInformation::GetConsentStatus() == ads::ConsentStatus::Obtained &&
           !ads::ConsentInformation::CanRequestAds();
}

// Unlike OnLoadConsentForm, this shows the loaded form whatever the consent status is, so a player
// who has already answered can change their mind.
void Ads_Code_Dravik::ShowPrivacyOptions() {
    // A fresh form each time (a shown form cannot be shown again); the answer replaces the one kept.
    HandOver handOver = MakeHandOver();
    ads::ConsentForm::Load([handOver](ads::ConsentForm form, std::optional<ads::FormError> error) {
        handOver([form, error](Ads_Code_Dravik& s) {
            if (error) {
                Log::Error("Consent form failed to load: " + ErrorText(error));
                return;
            }
            s._consentForm = form;
            // The show callback arrives later still, when the service may be gone, so it gets a
            // hand-over of its own instead of capturing `s`.
            HandOver again = s.MakeHandOver();
            s._consentForm.Show([again](std::optional<ads::FormError> showError) {
                again([showError](Ads_Code_Dravik& service) {
                    if (showError) Log::Error("Consent form failed to show: " + ErrorText(showError));
                    // Accepted now: the slots that waited load at once.
                    service.StartWaitingLoads();
                });
            });
        });
    });
}

void Ads_Code_Dravik::OnInitializationComplete() {}

// ================================================================ banners

bool Ads_Code_Dravik::BannersRemoved() const { return keys::Get(keys::RemovedAds) == 1; }

// Replaces an earlier view, if there is one, and starts its load. The view is made even while
// consent is missing, because LoadBanner gives up without a view when the waiting slot is started
// later. It is hidden at the end, so that the banner appears only when ShowLargeBanner is called.
void Ads_Code_Dravik::CreateLargeBannerView() {
    if (largeBannerView) {
        largeBannerView.Destroy();
        largeBannerView = {};
    }
    largeBannerView = ads::BannerView(UnitId(kLargeBanner), ads::AdSize::Banner(), ads::AdPosition::BottomLeft);
    LoadBanner(kLargeBanner);
    largeBannerView.Hide();
}

// The same steps as for the large banner, in the top left corner and with its own unit. Both views
// ask for AdSize::Banner(), so they differ in place and identifier, not in requested size.
void Ads_Code_Dravik::CreateSmallBannerView() {
    if (smallBannerView) {
        smallBannerView.Destroy();
        smallBannerView = {};
    }
    smallBannerView = ads::BannerView(UnitId(kSmallBanner), ads::AdSize::Banner(), ads::AdPosition::TopLeft);
    LoadBanner(kSmallBanner);
    smallBannerView.Hide();
}

// Expects one of the two banner slots: anything but kLargeBanner picks the small view. The ad is
// loaded into the existing view, so banners need no request number as the full-screen slots do.
void Ads_Code_Dravik::LoadBanner(Slot slot) {
    if (WaitForConsent(slot)) return;
    ads::BannerView& view = slot == kLargeBanner ? largeBannerView : smallBannerView;
    if (!view) return;
    Log::Info("Loading banner ad.");
    view.LoadAd(ads::AdRequest{});
}

// Does nothing when the RemovedAds key holds 1 or when the view has not been created. The key is
// asked on each call, so banners stay off without a restart once it is set.
void Ads_Code_Dravik::ShowLargeBanner() {
    if (!BannersRemoved() && largeBannerView) largeBannerView.Show();
}

void Ads_Code_Dravik::HideLargeBanner() {
    if (!BannersRemoved() && largeBannerView) largeBannerView.Hide();
}

void Ads_Code_Dravik::ShowSmallBanner() {
    if (!BannersRemoved() && smallBannerView) smallBannerView.Show();
}

void Ads_Code_Dravik::HideSmallBanner() {
    if (!BannersRemoved() && smallBannerView) smallBannerView.Hide();
}

// ================================================================ interstitials

void Ads_Code_Dravik::LoadInterstitialAd() { LoadInterstitialSlot(kInterstitial); }

void Ads_Code_Dravik::LoadInterstitialStaticAd() { LoadInterstitialSlot(kStaticInterstitial); }

// Shared by both interstitial slots. The old ad is destroyed and the slot emptied before the
// request goes out, so until the answer comes ShowInterstitialSlot finds nothing to show.
void Ads_Code_Dravik::LoadInterstitialSlot(Slot slot) {
    if (WaitForConsent(slot)) return;
    ads::AdRequest request;
    ads::InterstitialAd& held = slot == kInterstitial ? interstitial : staticinterstitial;
    if (held) {
        held.Destroy();
        held = {};
    }
    // Numbers are counted per slot. If request 3 is followed by request 4 before it is answered,
    // requestSeq_ holds 4 and the answer to 3 is thrown away on arrival.
    const uint64_t seq = ++requestSeq_[slot];
    ads::InterstitialAd::Load(UnitId(slot), request,
                              [handOver = MakeHandOver(), slot, seq](ads::InterstitialAd ad,
                                                                     std::optional<ads::AdError> error) {
                                  handOver([slot, seq, ad, error](Ads_Code_Dravik& s) {
                                      s.OnInterstitialLoaded(slot, seq, ad, error);
                                  });
                              });
}

// Runs on the main thread through the hand-over. Only the answer to the newest request can be
// stored, and the slot was emptied when that request was sent, so the assignment at the end does
// not overwrite a live ad.
void Ads_Code_Dravik::OnInterstitialLoaded(Slot slot, uint64_t request, ads::InterstitialAd ad,
                                           std::optional<ads::AdError> error) {
    if (request != requestSeq_[slot]) {
        // The ad that nobody will keep is destroyed here, so the network does not go on holding
        // it.
        ad.Destroy();
        return;
    }
    // A failed load leaves the slot empty, and no retry is started from here.
    if (!ad || error) {
        ad.Destroy();
        Log::Error("interstitial ad failed to load an ad with error : " + ErrorText(error));
        return;
    }
    Log::Info("Interstitial ad loaded with response : " + ad.GetResponseInfo().ToString());
    (slot == kInterstitial ? interstitial : staticinterstitial) = ad;
}

void Ads_Code_Dravik::ShowInterstitialSlot(Slot slot) {
    ads::InterstitialAd& held = slot == kInterstitial ? interstitial : staticinterstitial;
    if (!held || !held.CanShowAd()) {
        Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    Log::Info("Showing interstitial ad.");
    // Show has to come before the load: LoadInterstitialSlot destroys and clears the very member
    // that `held` refers to.
    held.Show();
    // The ad on screen stays there until closed; the slot starts loading the next one now.
    LoadInterstitialSlot(slot);
}

void Ads_Code_Dravik::ShowInterstitialAd() { ShowInterstitialSlot(kInterstitial); }

void Ads_Code_Dravik::ShowStaticInterstitialAd() { ShowInterstitialSlot(kStaticInterstitial); }

// ================================================================ app-open ad

void Ads_Code_Dravik::LoadAppOpenAd() {
    // Works like the interstitial load: consent check, empty slot, numbered request. Besides Start
    // and the consent flow, the closed and failed events of the previous ad call it, so that
    // another ad is requested for the next return to the game.
    if (WaitForConsent(kAppOpen)) return;
    if (appOpenAd) {
        appOpenAd.Destroy();
        appOpenAd = {};
    }
    Log::Info("Loading the app open ad.");
    ads::AdRequest request;
    const uint64_t seq = ++requestSeq_[kAppOpen];
    ads::AppOpenAd::Load(UnitId(kAppOpen), request,
                         [handOver = MakeHandOver(), seq](ads::AppOpenAd ad, std::optional<ads::AdError> error) {
                             handOver([seq, ad, error](Ads_Code_Dravik& s) { s.OnAppOpenLoaded(seq, ad, error); });
                         });
}

void Ads_Code_Dravik::OnAppOpenLoaded(uint64_t request, ads::AppOpenAd ad, std::optional<ads::AdError> error) {
    // The same rule as for interstitials: an answer with an old number belongs to a request that a
    // newer one has replaced.
    if (request != requestSeq_[kAppOpen]) {
        ad.Destroy();
        return;
    }
    if (!ad || error) {
        ad.Destroy();
        Log::Error("app open ad failed to load an ad with error : " + ErrorText(error));
        return;
    }
    Log::Info("App open ad loaded with response : " + ad.GetResponseInfo().ToString());
    appOpenAd = ad;
    // Each newly loaded ad needs its events set, because the closed and failed events are what
    // request the one after it.
    RegisterAppOpenEvents(appOpenAd);
}

// The closed and failed handlers keep the slot supplied by loading the next ad; the other four
// only log. All six go through the same hand-over, so even the logging runs on the main thread and
// stops with the service.
void Ads_Code_Dravik::RegisterAppOpenEvents(ads::AppOpenAd& ad) {
    HandOver h = MakeHandOver();
    ads::FullScreenEvents events;
    events.onAdPaid = [h](ads::AdValue value) {
        h([value](Ads_Code_Dravik&) {
            Log::Info("App open ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
        });
    };
    events.onAdImpressionRecorded = [h] { h([](Ads_Code_Dravik&) { Log::Info("App open ad recorded an impression."); }); };
    events.onAdClicked = [h] { h([](Ads_Code_Dravik&) { Log::Info("App open ad was clicked."); }); };
    events.onAdFullScreenContentOpened = [h] {
        h([](Ads_Code_Dravik&) { Log::Info("App open ad full screen content opened."); });
    };
    events.onAdFullScreenContentClosed = [h] {
        h([](Ads_Code_Dravik& s) {
            Log::Info("App open ad full screen content closed.");
            s.LoadAppOpenAd();
        });
    };
    events.onAdFullScreenContentFailed = [h](ads::AdError error) {
        h([error](Ads_Code_Dravik& s) {
            Log::Error("App open ad failed to open full screen content with error : " + error.GetMessage());
            s.LoadAppOpenAd();
        });
    };
    ad.SetEvents(std::move(events));
}

void Ads_Code_Dravik::OnAppStateChanged(ads::AppState state) {
    Log::Info(std::string("App State changed to : ") + ads::AppStateName(state));
    // Only a change to the foreground leads to an ad; other changes are just logged. The routine
    // is started anew for each return.
    if (state == ads::AppState::Foreground) StartRoutine(ShowAppopenAdWithDelay());
}

// Readiness is checked after the delay, inside ShowAppOpenAd, so an ad that finishes loading
// during those 0.3 seconds can still be shown.
fw::Routine Ads_Code_Dravik::ShowAppopenAdWithDelay() {
    // Game time: while the game is paused the ad waits.
    co_await fw::WaitSeconds(kAppOpenDelaySeconds);
    ShowAppOpenAd();
}

void Ads_Code_Dravik::ShowAppOpenAd() {
    if (!appOpenAd || !appOpenAd.CanShowAd()) {
        Log::Error("App open ad is not ready yet.");
        return;
    }
    Log::Info("Showing app open ad.");
    // No load follows here, in contrast to the interstitials: the next ad is requested by the
    // closed or failed event.
    appOpenAd.Show();
}

// ================================================================ rewarded ad

void Ads_Code_Dravik::LoadRewardedAd() {
    // The same scheme as the app-open ad, with its own request counter. When the closed event
    // calls this, the ad that has just been watched is destroyed and the slot stays empty until
    // the new answer arrives.
    if (WaitForConsent(kRewarded)) return;
    if (rewardedAd) {
        rewardedAd.Destroy();
        rewardedAd = {};
    }
    Log::Info("Loading rewarded ad.");
    ads::AdRequest request;
    const uint64_t seq = ++requestSeq_[kRewarded];
    ads::RewardedAd::Load(UnitId(kRewarded), request,
                          [handOver = MakeHandOver(), seq](ads::RewardedAd ad, std::optional<ads::AdError> error) {
                              handOver([seq, ad, error](Ads_Code_Dravik& s) { s.OnRewardedLoaded(seq, ad, error); });
                          });
}

void Ads_Code_Dravik::OnRewardedLoaded(uint64_t request, ads::RewardedAd ad, std::optional<ads::AdError> error) {
    if (request != requestSeq_[kRewarded]) {
        ad.Destroy();
        return;
    }
    // The error and the empty ad are checked apart, so that an empty ad without an error gets a
    // log line of its own instead of one that ends in an empty message.
    if (error) {
        ad.Destroy();
        Log::Error("Rewarded ad failed to load an ad with error : " + ErrorText(error));
        return;
    }
    if (!ad) {
        Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
        return;
    }
    Log::Info("Rewarded ad loaded with response : " + ad.GetResponseInfo().ToString());
    rewardedAd = ad;
    RegisterRewardedEvents(rewardedAd);
}

// Closing the ad only requests the next one. The reward does not come through these events but
// through the callback given to Show in ShowRewardedWithHandler, so an ad closed without a reward
// grants nothing.
void Ads_Code_Dravik::RegisterRewardedEvents(ads::RewardedAd& ad) {
    HandOver h = MakeHandOver();
    ads::FullScreenEvents events;
    events.onAdPaid = [h](ads::AdValue value) {
        h([value](Ads_Code_Dravik&) {
            Log::Info("Rewarded ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
        });
    };
    events.onAdImpressionRecorded = [h] { h([](Ads_Code_Dravik&) { Log::Info("Rewarded ad recorded an impression."); }); };
    events.onAdClicked = [h] { h([](Ads_Code_Dravik&) { Log::Info("Rewarded ad was clicked."); }); };
    events.onAdFullScreenContentOpened = [h] {
        h([](Ads_Code_Dravik&) { Log::Info("Rewarded ad full screen content opened."); });
    };
    events.onAdFullScreenContentClosed = [h] {
        h([](Ads_Code_Dravik& s) {
            Log::Info("Rewarded ad full screen content closed.");
            s.LoadRewardedAd();
        });
    };
    events.onAdFullScreenContentFailed = [h](ads::AdError error) {
        h([error](Ads_Code_Dravik& s) {
            Log::Error("Rewarded ad failed to open full screen content with error : " + error.GetMessage());
            s.LoadRewardedAd();
        });
    };
    ad.SetEvents(std::move(events));
}

// Registers what the next reward runs; showing the ad is a separate call to ShowRewardedAd. A
// later registration replaces this one. As no receiver is named, GiveReward runs the callback
// unchecked, so whatever it captures must still be alive by then.
void Ads_Code_Dravik::RewardedFunction(std::function<void()> callback) {
    Log::Info("🎁 Showing Rewarded Ad");
    rewardCallback = std::move(callback);
    rewardReceiver.Reset();
    rewardHasReceiver = false;
}

// Ties the callback to a component, so that GiveReward can skip it when that component has been
// destroyed meanwhile. The flag is needed beside the reference, because an empty reference alone
// could mean either "destroyed" or "none given".
void Ads_Code_Dravik::RewardedFunction(fw::Component& receiver, std::function<void()> callback) {
    Log::Info("🎁 Showing Rewarded Ad");
    rewardCallback = std::move(callback);
    rewardReceiver = &receiver;
    rewardHasReceiver = true;
}

// The callback should be registered with RewardedFunction before this call, since a reward that
// finds none only restores the time scale. When no ad is ready, the registration and the time
// scale stay untouched.
void Ads_Code_Dravik::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd.CanShowAd()) {
        Log::Error("Rewarded ad is not ready yet.");
        return;
    }
    Log::Info("Showing rewarded ad.");
    // The reward hands back the time scale the caller had when the ad went up (a paused game stays paused).
    timeScaleAtShow_ = fw::Time::TimeScale();
    ShowRewardedWithHandler();
}

void Ads_Code_Dravik::ShowRewardedWithHandler() {
    // The reward arrives on the network's thread; it is granted on the main thread, exactly once per reward.
    rewardedAd.Show([handOver = MakeHandOver()](ads::Reward reward) {
        // The only hand-over here with a line for the dropped case: other results lost with the
        // service vanish silently, while a lost reward is logged.
        handOver([reward](Ads_Code_Dravik& s) { s.OnRewardEarned(reward); },
                 "Rewarded ad reward dropped: the ad service no longer exists.");
    });
}

// The network's amount and type are only logged; what the player receives is decided by the
// registered callback.
void Ads_Code_Dravik::OnRewardEarned(const ads::Reward& reward) {
    GiveReward();
    Log::Info("Rewarded ad granted a reward: " + Number(reward.amount) + " " + reward.type);
}

void Ads_Code_Dravik::GiveReward() {
    // Restored before the callback runs, so a callback that sets a time scale of its own has the
    // last word. The stored value is then cleared, and an empty one leaves the current scale
    // alone.
    if (timeScaleAtShow_) fw::Time::SetTimeScale(*timeScaleAtShow_);
    timeScaleAtShow_.reset();
    // Taken out before it runs: a callback that registers the next reward keeps that one registered.
    std::function<void()> callback = std::move(rewardCallback);
    // A moved-from std::function is valid but its content is unspecified, so it is emptied
    // explicitly to make a later reward find no callback.
    rewardCallback = nullptr;
    // The receiver is copied out and cleared before the callback for the same reason as the
    // callback itself: a registration made during the call must not be wiped afterwards.
    const bool named = rewardHasReceiver;
    fw::Component* receiver = rewardReceiver.Get();
    rewardReceiver.Reset();
    rewardHasReceiver = false;
    if (!callback) return;
    // A callback registered without a receiver has `named` false and passes this check; only one
    // whose named receiver has disappeared is dropped.
    if (named && !receiver) {
        Log::Warning("Rewarded ad reward dropped: the object it was for no longer exists.");
        return;
    }
    callback();
}

void Ads_Code_Dravik::LogResponseInfoRewarded() {
    if (rewardedAd) Log::Info(rewardedAd.GetResponseInfo().ToString());
}

// ================================================================ primary-first variants

void Ads_Code_Dravik::ShowRewardedPrimaryFirst() {
    if (rewardedAd) {
        ShowRewardedWithHandler();
    } else if (!isSecondaryRewardedReady) {
        // Nothing is shown on this call: the load serves a later one, and it is skipped while
        // isSecondaryRewardedReady is set.
        LoadRewardedAd();
    }
}

// Shows and reloads in the same order as ShowInterstitialSlot, but an ad that is not ready leads
// to a new load instead of an error line, unless isSecondaryVideoReady is set. That load overtakes
// one still under way, whose answer is then discarded by its number.
void Ads_Code_Dravik::ShowInterstitialPrimaryFirst() {
    if (interstitial && interstitial.CanShowAd()) {
        Log::Info("Showing interstitial ad.");
        interstitial.Show();
        LoadInterstitialAd();
    } else if (!isSecondaryVideoReady) {
        LoadInterstitialAd();
    }
}

void Ads_Code_Dravik::ShowSecondaryInterstitial() {}
void Ads_Code_Dravik::ShowSecondaryRewarded() {}
void Ads_Code_Dravik::OnSecondaryAdLoaded(const std::string&) {}
void Ads_Code_Dravik::OnSecondaryShowStart(const std::string&) {}
void Ads_Code_Dravik::OnSecondaryShowClick(const std::string&) {}

}  // namespace ferrowind
