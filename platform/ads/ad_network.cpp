/*
 * Simulates an ad network and a consent service inside the game. Calls arrive on the main thread,
 * which owns the banners, the ad on screen and the consent status, and are passed as closures to a
 * network thread that decides the outcome, waits out a delay and runs the app's callbacks there.
 * Changes to the screen or the consent status come back through ToMain. A full-screen ad is
 * loaded, shown once and closed by its overlay; a banner is created, loaded, and kept until it is
 * destroyed. Each ad's mutex guards its events and destroyed flag, which both threads use.
 */
#include "platform/ads/ad_network.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/ads/ad_canvas.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/ads/network_thread.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"

namespace fw::ads {

namespace {

// The consent platform keeps its answer between runs, as a phone's consent SDK does.
// "AdConsentStatus": the last known ConsentStatus (0 unknown, 1 not required, 2 required, 3 obtained).
// "AdConsentChoice": the player's answer (0 not given yet, 1 accepted, 2 declined).
constexpr const char* kConsentStatusKey = "AdConsentStatus";
constexpr const char* kConsentChoiceKey = "AdConsentChoice";
// These numbers are written to the prefs, so renumbering them changes the meaning of saved
// answers. LoadConsentState also relies on none being the lowest and declined the highest.
constexpr int kChoiceNone = 0;
constexpr int kChoiceAccepted = 1;
constexpr int kChoiceDeclined = 2;

// Consent form error codes.
constexpr int kConsentUpdateFailed = 1;
constexpr int kConsentFormLoadFailed = 2;
constexpr int kConsentFormUnavailable = 3;
constexpr int kConsentFormMissing = 4;
constexpr int kConsentFormUsed = 5;
constexpr int kConsentFormShowing = 6;

// An empty string counts as blank, because all_of is true for an empty range. Taking unsigned char
// keeps isspace defined for bytes above 127.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Network thread: calls one of an ad's events unless the app destroyed the ad.
template <class Callback, class... Args>
void Fire(detail::FullScreenAdState& ad, Callback FullScreenEvents::*event, Args... args) {
    // The callback is copied under the lock and called after it is released, so a slow handler
    // does not hold up the main thread, and a handler that leads back to the ad's mutex does not
    // deadlock.
    Callback callback;
    {
        std::lock_guard lock(ad.mutex);
        if (ad.destroyed) return;
        callback = ad.events.*event;
    }
    if (callback) callback(args...);
}

// The banner form keeps the same order: check, copy, unlock, call.
template <class Callback, class... Args>
void Fire(detail::BannerState& banner, Callback BannerEvents::*event, Args... args) {
    Callback callback;
    {
        std::lock_guard lock(banner.mutex);
        if (banner.destroyed) return;
        callback = banner.events.*event;
    }
    if (callback) callback(args...);
}

// Takes the lock itself, so it must not be called with the banner's mutex already held.
bool IsDestroyed(detail::BannerState& banner) {
    std::lock_guard lock(banner.mutex);
    return banner.destroyed;
}

}  // namespace

// What the network's thread owns: its copy of the behaviour and its clock and generator.
struct AdNetwork::Remote {
    // Filled in by EnsureThread once the thread exists and before work is posted to it.
    NetworkThread* net = nullptr;
    AdNetworkSettings settings;

    double Uniform(double low, double high) {
        // An equal, reversed or NaN range gives low, which also keeps the distribution within its
        // own precondition.
        if (!(high > low)) return low;
        return std::uniform_real_distribution<double>(low, high)(net->Rng());
    }
    // Rates at or past the ends are settled without drawing a number. In between, with p at 0.25,
    // a draw of 0.2 passes and a draw of 0.3 does not.
    bool Chance(float p) {
        if (p >= 1) return true;
        if (p <= 0) return false;
        return Uniform(0, 1) < p;
    }
    // Both ends can come up, so 1 to 3 gives 1, 2 or 3; a reversed range gives low.
    int64_t UniformInt(int64_t low, int64_t high) {
        if (high <= low) return low;
        return std::uniform_int_distribution<int64_t>(low, high)(net->Rng());
    }
    double LoadDelay() { return Uniform(settings.loadDelayMinSeconds, settings.loadDelayMaxSeconds); }
};

AdNetwork::AdNetwork() = default;

AdNetwork::~AdNetwork() {
    // Nothing runs on the network's thread once it is joined; hand-over tasks still queued find the
    // network gone and do nothing.
    thread_.reset();
    // Freed only after the join, because the closures made by ToNetwork hold a raw pointer to it.
    remote_.reset();
    alive_.reset();
}

// Null without an engine or without the ad system, so callers must test it; Require is the form
// that asserts.
AdNetwork* AdNetwork::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<AdNetwork>() : nullptr;
}

AdNetwork& AdNetwork::Require() {
    AdNetwork* network = Current();
    ENGINE_ASSERT(network, "no ad network: add the AdNetwork engine system in InstallDefaultSystems");
    return *network;
}

// ================================================================ behaviour and the thread

void AdNetwork::RequireMainThread() const {
    ENGINE_ASSERT(std::this_thread::get_id() == mainThread_,
                  "an ads or consent SDK call from another thread (a network callback?): hand the work to the "
                  "main thread with MainThreadQueue::Post first");
}

const AdNetworkSettings& AdNetwork::settings() {
    EnsureSettings();
    return settings_;
}

void AdNetwork::EnsureSettings() {
    if (settingsLoaded_) return;
    // SetSettings raises the same flag, so settings given before the first use are not replaced by
    // loaded ones.
    settingsLoaded_ = true;
    settings_ = AdNetworkSettings::Load();
}

const std::string& AdNetwork::TestAdUnitId(AdFormat format) {
    EnsureSettings();
    return settings_.TestAdUnitId(format);
}

void AdNetwork::SetSettings(const AdNetworkSettings& settings) {
    settingsLoaded_ = true;
    settings_ = settings;
    settings_.Sanitize();
    // With no thread yet there is nothing to pass on: EnsureThread copies settings_ when it starts
    // one.
    if (!thread_) return;
    thread_->SetLockstep(settings_.lockstep);
    // Queued behind the work already sent, so requests made before the change answer as they were made.
    ToNetwork([s = settings_](Remote& r) { r.settings = s; });
}

// Runs on the first piece of work sent to the network, so loading an ad does not depend on
// Initialize having been called.
void AdNetwork::EnsureThread() {
    if (thread_) return;
    EnsureSettings();
    MainThreadQueue* queue = engine_ ? engine_->GetSystem<MainThreadQueue>() : nullptr;
    ENGINE_ASSERT(queue, "the ad network hands its results over through the MainThreadQueue engine system: "
                         "add it in InstallDefaultSystems");
    // Taken before the thread is made, so ToMain has its sender from the first task on.
    toMain_ = queue->GetSender();
    remote_ = std::make_unique<Remote>();
    remote_->settings = settings_;
    // Seeded from the game's generator, so a seeded run gets the same fills, delays and values.
    thread_ = std::make_unique<NetworkThread>(Random::NextUInt(), settings_.lockstep, engine_->time().unscaledTime);
    remote_->net = thread_.get();
    // The handler passes the message through ToMain, so the log entry is written on the main
    // thread.
    thread_->SetErrorHandler([this](const std::string& what) {
        ToMain([what] { Log::Error("The ad network's thread failed: " + what); });
    });
    // Never removed: the queue may be gone before the network, so the catch-up checks the network is alive.
    queue->AddCatchUp([alive = std::weak_ptr<int>(alive_), this] {
        if (alive.lock()) CatchUp();
    });
}

// Moves the network's clock to the engine's unscaled time, which is what lets delayed answers fall
// due. A late thread is logged once: the flag is not cleared here, so later delays stay quiet.
void AdNetwork::CatchUp() {
    if (!thread_) return;
    if (!thread_->AdvanceTo(engine_->time().unscaledTime) && !warnedSlowThread_) {
        warnedSlowThread_ = true;
        Log::Error("The ad network's thread did not answer in time: its results may reach later frames");
    }
}

// The alive_ check happens when the task runs, not when it is posted, so work that outlives the
// network is dropped before it can use a stale this pointer.
void AdNetwork::ToMain(std::function<void()> work) const {
    toMain_.Post([alive = std::weak_ptr<int>(alive_), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

// Hands the work a Remote, so settings and random numbers are used on the thread that owns them.
// Work given here must not touch main-thread state directly; it goes back through ToMain.
void AdNetwork::ToNetwork(std::function<void(Remote&)> work) {
    EnsureThread();
    Remote* remote = remote_.get();
    thread_->Post([remote, work = std::move(work)] { work(*remote); });
}

AdCanvas& AdNetwork::EnsureCanvas() {
    // Asked for on each use, so if the handle no longer yields a canvas a new one is made.
    if (AdCanvas* c = canvas_.Get()) return *c;
    AdCanvas* c = AdCanvas::Create();
    canvas_ = c;
    return *c;
}

// ================================================================ start-up and app state

void AdNetwork::Initialize(std::function<void()> onComplete) {
    RequireMainThread();
    initializeCalled_ = true;
    EnsureCanvas();
    // No delay is added, but onComplete runs on the network's thread, so a handler that touches
    // the scene has to pass that work to the main thread.
    ToNetwork([onComplete = std::move(onComplete)](Remote&) {
        if (onComplete) onComplete();
    });
}

uint64_t AdNetwork::AddAppStateListener(std::function<void(AppState)> listener) {
    RequireMainThread();
    if (!listener) return 0;
    // The canvas is what hears the window's focus.
    EnsureCanvas();
    // The map is shared with the network's thread, which copies it when a state change is
    // delivered.
    std::lock_guard lock(appStateMutex_);
    uint64_t id = nextAppStateListener_++;
    appStateListeners_[id] = std::move(listener);
    return id;
}

void AdNetwork::RemoveAppStateListener(uint64_t id) {
    // Declared before the lock so that it is destroyed after the lock is released: whatever the
    // listener captured is then freed without appStateMutex_ held.
    std::function<void(AppState)> removed;
    std::lock_guard lock(appStateMutex_);
    auto it = appStateListeners_.find(id);
    if (it == appStateListeners_.end()) return;
    removed = std::move(it->second);
    appStateListeners_.erase(it);
}

void AdNetwork::ApplicationStateChanged(bool foreground) {
    AppState state = foreground ? AppState::Foreground : AppState::Background;
    // Only changes are news: a restore that follows no minimise is not a return to the app.
    if (state == appState_) return;
    // Recorded even when nobody listens, so a listener added later hears the next real change and
    // not an old one.
    appState_ = state;
    {
        std::lock_guard lock(appStateMutex_);
        // Leaving here also avoids starting the thread when there is nobody to tell.
        if (appStateListeners_.empty()) return;
    }
    ToNetwork([this, state](Remote&) {
        // The listeners are collected at delivery, so one removed while the task waited is not
        // called. They run after the unlock, so a slow one does not block adding or removing on
        // the main thread.
        std::vector<std::function<void(AppState)>> listeners;
        {
            std::lock_guard lock(appStateMutex_);
            for (auto& [id, l] : appStateListeners_) listeners.push_back(l);
        }
        for (auto& l : listeners) l(state);
    });
}

// ================================================================ what went out and what is on screen

size_t AdNetwork::RequestCount(AdFormat format) const {
    return size_t(std::count_if(requests_.begin(), requests_.end(),
                                [&](const RequestRecord& r) { return r.format == format; }));
}

std::optional<AdFormat> AdNetwork::ShowingFormat() const {
    if (!showing_) return std::nullopt;
    return showing_->format;
}

// Counts banners that are created and not yet destroyed, whether or not they are loaded or
// visible.
size_t AdNetwork::LiveBannerCount() const { return banners_.size(); }

// ================================================================ full-screen ads

void AdNetwork::LoadFullScreen(AdFormat format, const std::string& adUnitId, const AdRequest& /*request*/,
                               FullScreenLoaded done) {
    RequireMainThread();
    EnsureSettings();
    const bool personalised = PersonalisedAllowed();
    // Recorded before the outcome is known, so RequestCount includes requests that fail later.
    requests_.push_back({format, adUnitId, personalised, engine_->time().frameCount});
    // The test for an empty id keeps it from matching a test id that is itself empty.
    const bool testAd = !adUnitId.empty() && adUnitId == settings_.TestAdUnitId(format);
    const uint64_t id = nextId_++;
    ToNetwork([format, adUnitId, testAd, personalised, id, done = std::move(done)](Remote& r) {
        // Decided as the request arrives, so a later change of behaviour does not alter it.
        const bool valid = !IsBlank(adUnitId);
        // A test unit always fills, a blank id never does, and only the remaining requests are
        // drawn against fillRate.
        const bool filled = valid && (testAd || r.Chance(r.settings.fillRate));
        const Reward reward{r.settings.rewardAmount, r.settings.rewardType};
        // Captured by copy, because this runs after the outer closure has returned and the
        // settings may have changed by then.
        r.net->After(r.LoadDelay(), [=] {
            if (!done) return;
            if (!valid) {
                done(nullptr, AdError{kInvalidRequest, "Invalid ad unit identifier: it is empty."});
                return;
            }
            if (!filled) {
                done(nullptr, AdError{kNoFill, "No fill."});
                return;
            }
            // An ad is made only for a fill, so done receives either an ad or an error, not both.
            auto ad = std::make_shared<detail::FullScreenAdState>();
            ad->id = id;
            ad->format = format;
            ad->adUnitId = adUnitId;
            // For id 7 the response id is "fw-", the format's name, then "-7", which ties it to
            // this one request.
            ad->response = {std::string("fw-") + AdFormatName(format) + "-" + std::to_string(id), adUnitId, testAd,
                            personalised};
            ad->reward = reward;
            done(ad, std::nullopt);
        });
    });
}

void AdNetwork::ShowFullScreen(const std::shared_ptr<detail::FullScreenAdState>& ad,
                               std::function<void(Reward)> onReward) {
    RequireMainThread();
    if (!ad) return;
    bool destroyed = false;
    {
        std::lock_guard lock(ad->mutex);
        destroyed = ad->destroyed;
    }
    // The order of the tests decides which error is given: an ad that was already shown says so
    // even when the screen is busy too.
    std::optional<AdError> failure;
    if (destroyed) {
        failure = AdError{kAdDestroyed, "The ad was destroyed; load a new one."};
    } else if (ad->shown) {
        failure = AdError{kAlreadyShown, "The ad has already been shown; load a new one."};
    } else if (showing_ || consentShowing_) {
        // The ad stays unused: it can be shown once the screen is free.
        failure = AdError{kAnotherAdShowing, "Another full-screen ad or form is on screen."};
    } else if (settings_.showFailRate > 0 && (settings_.showFailRate >= 1 || Random::Value() < settings_.showFailRate)) {
        // A failed presentation uses the ad up, unlike a busy screen, so trying again gives
        // kAlreadyShown. A rate of 1 or more fails without drawing a number.
        ad->shown = true;
        failure = AdError{kShowFailed, "The ad could not be presented."};
    }
    if (failure) {
        // The reward handler has not been stored at this point, so a refused show leaves nothing
        // behind that could grant a reward.
        ToNetwork([ad, error = *failure](Remote&) { Fire(*ad, &FullScreenEvents::onAdFullScreenContentFailed, error); });
        return;
    }
    ad->shown = true;
    {
        std::lock_guard lock(ad->mutex);
        // Stored before the overlay opens, so the handler is in place when a reward is reported,
        // and under the lock because the network's thread reads it.
        ad->onReward = std::move(onReward);
    }
    showing_ = ad;
    // A full-screen ad covers the game as a phone's ad activity does: game time waits until it closes.
    if (gLiveTime) Time::SetGameTimeHeld(true);
    FullScreenOverlay* overlay = EnsureCanvas().OpenFullScreen(ad, settings_);
    ad->overlay = &overlay->object();
    // One task fires these events, so the app hears opened, then impression, then paid. A paid
    // range of 1000 to 5000 gives a whole number between them, ends included.
    ToNetwork([ad](Remote& r) {
        Fire(*ad, &FullScreenEvents::onAdFullScreenContentOpened);
        Fire(*ad, &FullScreenEvents::onAdImpressionRecorded);
        Fire(*ad, &FullScreenEvents::onAdPaid,
             AdValue{r.UniformInt(r.settings.paidMicrosMin, r.settings.paidMicrosMax), r.settings.currencyCode});
    });
}

void AdNetwork::DestroyFullScreen(const std::shared_ptr<detail::FullScreenAdState>& ad) {
    RequireMainThread();
    if (!ad) return;
    // The events are dropped here, on the main thread, outside the lock. An ad on screen stays until the
    // player closes it; a reward it grants still reaches the handler its show was given.
    FullScreenEvents dropped;
    {
        std::lock_guard lock(ad->mutex);
        if (ad->destroyed) return;
        ad->destroyed = true;
        dropped = std::move(ad->events);
        // A moved-from callback is not guaranteed to be empty, so the events are cleared
        // explicitly.
        ad->events = {};
    }
}

void AdNetwork::FullScreenClicked(const std::shared_ptr<detail::FullScreenAdState>& ad) {
    ToNetwork([ad](Remote&) { Fire(*ad, &FullScreenEvents::onAdClicked); });
}

void AdNetwork::FullScreenRewardEarned(const std::shared_ptr<detail::FullScreenAdState>& ad) {
    ToNetwork([this, ad](Remote&) {
        // One view grants one reward, however often the overlay reports the end.
        if (ad->rewardGranted) return;
        // The flag is tested and set within tasks that run one after another on the network's
        // thread, so two reports of the same view cannot both pass.
        ad->rewardGranted = true;
        std::function<void(Reward)> handler;
        {
            std::lock_guard lock(ad->mutex);
            handler = ad->onReward;
        }
        if (!handler) return;
        // Counted only when there is a handler to call, and before it runs.
        rewardsGranted_.fetch_add(1);
        handler(ad->reward);
    });
}

void AdNetwork::FullScreenClosed(const std::shared_ptr<detail::FullScreenAdState>& ad) {
    if (!ad) return;
    // The hold on game time is lifted only for the ad that is on screen, so closing another ad, or
    // the same one twice, does not release it.
    if (showing_ == ad) {
        showing_.reset();
        if (gLiveTime) Time::SetGameTimeHeld(false);
    }
    if (Object* o = ad->overlay.Get()) Destroy(o);
    ad->overlay.Reset();
    // A reward reported before the close is queued ahead of this task, so its handler is still
    // there when the reward is delivered.
    ToNetwork([ad](Remote&) {
        Fire(*ad, &FullScreenEvents::onAdFullScreenContentClosed);
        // Nothing more will be delivered for this view: release the handler with the view.
        std::function<void(Reward)> dropped;
        std::lock_guard lock(ad->mutex);
        // The local was declared before the lock, so the handler and its captures are destroyed
        // after the mutex is free.
        dropped = std::move(ad->onReward);
        ad->onReward = nullptr;
    });
}

// ================================================================ banners

std::shared_ptr<detail::BannerState> AdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                                             AdPosition position) {
    RequireMainThread();
    EnsureSettings();
    auto banner = std::make_shared<detail::BannerState>();
    banner->id = nextId_++;
    banner->adUnitId = adUnitId;
    banner->size = size;
    banner->position = position;
    // Made after the size and position are set, because the canvas reads both to place the widget.
    banner->widget = EnsureCanvas().CreateBanner(banner);
    // The network keeps a banner until it is destroyed, as a phone's banner view stays on screen even
    // when the app lets go of its handle.
    banners_.push_back(banner);
    RefreshBanner(banner);
    return banner;
}

void AdNetwork::LoadBanner(const std::shared_ptr<detail::BannerState>& banner, const AdRequest& /*request*/) {
    RequireMainThread();
    if (!banner || IsDestroyed(*banner)) return;
    const bool personalised = PersonalisedAllowed();
    requests_.push_back({AdFormat::Banner, banner->adUnitId, personalised, engine_->time().frameCount});
    const bool testAd = !banner->adUnitId.empty() && banner->adUnitId == settings_.TestAdUnitId(AdFormat::Banner);
    // Each load takes a new number so that only the latest may change the widget. If load 1
    // answers after load 2 was asked for, it finds loadSeq at 2 and leaves the widget alone,
    // though its loaded or failed event still goes to the app.
    const uint64_t seq = ++banner->loadSeq;
    ToNetwork([this, banner, seq, testAd](Remote& r) {
        const bool valid = !IsBlank(banner->adUnitId);
        const bool filled = valid && (testAd || r.Chance(r.settings.fillRate));
        r.net->After(r.LoadDelay(), [this, banner, seq, testAd, valid, filled] {
            // What the banner shows changes on the main thread first; the app hears of it after.
            ToMain([this, banner, seq, testAd, filled] {
                // Checked again here because the banner may have been destroyed or reloaded while
                // the answer was on its way.
                if (banner->loadSeq != seq || IsDestroyed(*banner)) return;
                // A failed reload does not clear loaded, so a banner that is already up stays on
                // screen.
                if (filled) {
                    banner->loaded = true;
                    banner->testAd = testAd;
                    // Cleared for each fill, so the refresh below can record an impression for the
                    // new ad.
                    banner->impressionRecorded = false;
                }
                RefreshBanner(banner);
            });
            if (!valid)
                Fire(*banner, &BannerEvents::onBannerAdLoadFailed,
                     AdError{kInvalidRequest, "Invalid ad unit identifier: it is empty."});
            else if (!filled)
                Fire(*banner, &BannerEvents::onBannerAdLoadFailed, AdError{kNoFill, "No fill."});
            else
                Fire(*banner, &BannerEvents::onBannerAdLoaded);
        });
    });
}

void AdNetwork::SetBannerVisible(const std::shared_ptr<detail::BannerState>& banner, bool visible) {
    RequireMainThread();
    if (!banner || IsDestroyed(*banner)) return;
    // This holds only what the app asked for; a banner made visible before it has loaded appears
    // when its fill arrives.
    banner->visible = visible;
    RefreshBanner(banner);
}

void AdNetwork::DestroyBanner(const std::shared_ptr<detail::BannerState>& banner) {
    RequireMainThread();
    if (!banner) return;
    BannerEvents dropped;
    {
        std::lock_guard lock(banner->mutex);
        if (banner->destroyed) return;
        banner->destroyed = true;
        // Moved to a local that outlives the locked block, so the captures of the handlers are
        // freed without the mutex held.
        dropped = std::move(banner->events);
        banner->events = {};
    }
    if (Object* w = banner->widget.Get()) Destroy(w);
    banner->widget.Reset();
    // Drops the network's own reference; the state lives on while the app or a queued task still
    // holds one.
    std::erase(banners_, banner);
}

void AdNetwork::BannerClicked(const std::shared_ptr<detail::BannerState>& banner) {
    if (!banner) return;
    ToNetwork([banner](Remote&) { Fire(*banner, &BannerEvents::onAdClicked); });
}

void AdNetwork::RefreshBanner(const std::shared_ptr<detail::BannerState>& banner) {
    const bool onScreen = !IsDestroyed(*banner) && banner->visible && banner->loaded;
    // Uses the canvas only if there is one, so a refresh never creates it.
    if (AdCanvas* c = canvas_.Get()) c->RefreshBanner(*banner, onScreen);
    if (onScreen && !banner->impressionRecorded) {
        // Set at the first showing, so hiding the banner and showing it again adds no second
        // impression or payment for the same fill.
        banner->impressionRecorded = true;
        ToNetwork([banner](Remote& r) {
            Fire(*banner, &BannerEvents::onAdImpressionRecorded);
            Fire(*banner, &BannerEvents::onAdPaid,
                 AdValue{r.UniformInt(r.settings.paidMicrosMin, r.settings.paidMicrosMax), r.settings.currencyCode});
        });
    }
}

// ================================================================ consent

void AdNetwork::LoadConsentState() {
    if (consentLoaded_) return;
    // The prefs are read once; from then on the members are the working copy and StoreConsentState
    // writes them back.
    consentLoaded_ = true;
    const Prefs& prefs = Prefs::Current();
    int status = prefs.GetInt(kConsentStatusKey, 0);
    int choice = prefs.GetInt(kConsentChoiceKey, kChoiceNone);
    // A hand-edited or damaged value counts as never asked.
    consentStatus_ = status >= 0 && status <= 3 ? ConsentStatus(status) : ConsentStatus::Unknown;
    // The two values are checked separately: a stored status of 7 reads as Unknown, while a choice
    // of 2 beside it still counts as declined.
    consentChoice_ = choice >= kChoiceNone && choice <= kChoiceDeclined ? choice : kChoiceNone;
}

void AdNetwork::StoreConsentState() {
    Prefs& prefs = Prefs::Current();
    prefs.SetInt(kConsentStatusKey, int(consentStatus_));
    prefs.SetInt(kConsentChoiceKey, consentChoice_);
}

bool AdNetwork::PersonalisedAllowed() {
    LoadConsentState();
    // The age tag outweighs everything else, including a stored accept.
    if (underAgeOfConsent_) return false;
    return consentStatus_ == ConsentStatus::NotRequired || consentChoice_ == kChoiceAccepted;
}

void AdNetwork::UpdateConsent(const ConsentRequestParameters& parameters, ConsentUpdated done) {
    RequireMainThread();
    LoadConsentState();
    EnsureSettings();
    // Kept in memory and not written by StoreConsentState, so it reflects the latest update call.
    underAgeOfConsent_ = parameters.tagForUnderAgeOfConsent;
    // Copied here because consentChoice_ belongs to the main thread; the new status is worked out
    // from the choice as it stood at this call.
    const int choice = consentChoice_;
    const bool underAge = parameters.tagForUnderAgeOfConsent;
    ToNetwork([this, choice, underAge, done = std::move(done)](Remote& r) {
        const std::string error = r.settings.consentUpdateError;
        // A player under the age of consent is not asked.
        const bool required = r.settings.consentRequired && !underAge;
        const bool formAvailable = r.settings.consentFormAvailable && !underAge;
        r.net->After(r.settings.consentDelaySeconds, [this, error, required, formAvailable, choice, done] {
            // A configured error ends the update with the stored status and the form's
            // availability unchanged.
            if (!error.empty()) {
                if (done) done(FormError{kConsentUpdateFailed, error});
                return;
            }
            // Not required wins over a stored choice. When consent is required, no choice gives
            // Required, while an accept or a decline gives Obtained.
            ConsentStatus status = !required              ? ConsentStatus::NotRequired
                                   : choice != kChoiceNone ? ConsentStatus::Obtained
                                                           : ConsentStatus::Required;
            // The status is in place on the main thread before the app's callback is handed over.
            ToMain([this, status, formAvailable] {
                consentStatus_ = status;
                consentFormAvailable_ = formAvailable;
                StoreConsentState();
            });
            if (done) done(std::nullopt);
        });
    });
}

ConsentStatus AdNetwork::GetConsentStatus() {
    RequireMainThread();
    LoadConsentState();
    return consentStatus_;
}

bool AdNetwork::IsConsentFormAvailable() { return consentFormAvailable_; }

bool AdNetwork::CanRequestAds() {
    RequireMainThread();
    LoadConsentState();
    // Unknown and Required both give false, and so does a decline, whose status is Obtained; that
    // is why the choice is tested as well.
    return consentStatus_ == ConsentStatus::NotRequired ||
           (consentStatus_ == ConsentStatus::Obtained && consentChoice_ == kChoiceAccepted);
}

void AdNetwork::ResetConsent() {
    RequireMainThread();
    LoadConsentState();
    consentStatus_ = ConsentStatus::Unknown;
    consentChoice_ = kChoiceNone;
    consentFormAvailable_ = false;
    Prefs& prefs = Prefs::Current();
    // Missing keys read back as 0 and no choice, which matches the members set above.
    prefs.DeleteKey(kConsentStatusKey);
    prefs.DeleteKey(kConsentChoiceKey);
}

void AdNetwork::LoadConsentForm(ConsentFormLoaded done) {
    RequireMainThread();
    const uint64_t id = nextId_++;
    // Read on the main thread, which sets it; with the tag on, the request ends with the form
    // reported as unavailable.
    const bool underAge = underAgeOfConsent_;
    ToNetwork([id, underAge, done = std::move(done)](Remote& r) {
        const std::string error = r.settings.consentFormError;
        const bool available = r.settings.consentFormAvailable && !underAge;
        r.net->After(r.settings.consentDelaySeconds, [id, error, available, done] {
            if (!done) return;
            // A configured error is reported ahead of availability, and done gets either a form or
            // an error.
            if (!error.empty()) {
                done(nullptr, FormError{kConsentFormLoadFailed, error});
            } else if (!available) {
                done(nullptr, FormError{kConsentFormUnavailable, "No consent form is available for this app."});
            } else {
                auto form = std::make_shared<detail::ConsentFormState>();
                form->id = id;
                done(form, std::nullopt);
            }
        });
    });
}

void AdNetwork::ShowConsentForm(const std::shared_ptr<detail::ConsentFormState>& form, ConsentDismissed onDismissed) {
    RequireMainThread();
    // Moves onDismissed into the task, so it can be used once only: each refusal below returns
    // straight away. The error reaches the app on the network's thread, as a normal dismissal
    // does.
    auto fail = [&](int code, const char* message) {
        ToNetwork([onDismissed = std::move(onDismissed), error = FormError{code, message}](Remote&) {
            if (onDismissed) onDismissed(error);
        });
    };
    if (!form) return fail(kConsentFormMissing, "There is no consent form to show: load one first.");
    if (form->used) return fail(kConsentFormUsed, "This consent form was already shown: load a new one.");
    // Tested before the form is marked used, so a form refused here can still be shown later.
    if (consentShowing_) return fail(kConsentFormShowing, "A consent form is already on screen.");
    form->used = true;
    // In place before the overlay opens, because ConsentFormAnswered takes the handler from the
    // form.
    form->onDismissed = std::move(onDismissed);
    consentShowing_ = form;
    ConsentFormOverlay* overlay = EnsureCanvas().OpenConsentForm(form, settings_);
    form->overlay = &overlay->object();
}

void AdNetwork::LoadAndShowConsentFormIfRequired(ConsentDismissed onDismissed) {
    RequireMainThread();
    LoadConsentState();
    // Only Required leads to a form; with the other statuses, Unknown included, the app is told at
    // once that there was no error.
    if (consentStatus_ != ConsentStatus::Required) {
        ToNetwork([onDismissed = std::move(onDismissed)](Remote&) {
            if (onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    LoadConsentForm([this, onDismissed](std::shared_ptr<detail::ConsentFormState> form, std::optional<FormError> error) {
        if (error) {
            if (onDismissed) onDismissed(error);
            return;
        }
        // The form arrives on the network's thread, but ShowConsentForm asserts the main thread,
        // so the showing is handed over.
        ToMain([this, form, onDismissed] { ShowConsentForm(form, onDismissed); });
    });
}

void AdNetwork::ConsentFormAnswered(const std::shared_ptr<detail::ConsentFormState>& form, ConsentAnswer answer) {
    // consentShowing_ is cleared below, so a second answer from the same form is ignored.
    if (!form || consentShowing_ != form) return;
    LoadConsentState();
    // Declining is an answer too: the player is not asked again, and no ads are requested for them.
    if (answer == ConsentAnswer::Accept || answer == ConsentAnswer::Decline) {
        consentChoice_ = answer == ConsentAnswer::Accept ? kChoiceAccepted : kChoiceDeclined;
        consentStatus_ = ConsentStatus::Obtained;
        StoreConsentState();
    }
    // An answer other than accept or decline gets here with the choice and status untouched; the
    // form still closes and counts as used.
    consentShowing_.reset();
    if (Object* o = form->overlay.Get()) Destroy(o);
    form->overlay.Reset();
    // The handler moves into the task, which keeps it until it has run. It is told only that no
    // error occurred; the answer itself is read from the consent status.
    ToNetwork([onDismissed = std::move(form->onDismissed)](Remote&) {
        if (onDismissed) onDismissed(std::nullopt);
    });
    form->onDismissed = nullptr;
}

}  // namespace fw::ads
