#pragma once
// A test world with the ad service in a small scene (build index 1, reloadable) and a second scene to move
// to, the ad network set to quick, fixed behaviour, and helpers that wait for the service's slots with a
// frame limit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/services/ads_code_dravik.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/core/log.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui.h"

namespace ferrowind::adstest {

// The content file's behaviour with short fixed delays; consent not asked unless a test wants it.
inline fw::ads::AdNetworkSettings QuickNetwork(bool consentRequired = false) {
    fw::ads::AdNetworkSettings s = fw::ads::AdNetworkSettings::Load();
    s.fillRate = 1;
    s.loadDelayMinSeconds = s.loadDelayMaxSeconds = 0.25f;
    s.consentDelaySeconds = 0.1f;
    s.consentRequired = consentRequired;
    s.closeDelaySeconds = 0;
    s.rewardedVideoSeconds = 1;
    s.showFailRate = 0;
    s.lockstep = true;
    return s;
}

struct AdsOptions {
    fw::ads::AdNetworkSettings network = QuickNetwork();
    bool testMode = false;
    // Runs inside the scene's build, after the service's object is made (extra objects of the scene).
    std::function<void()> build;
};

struct AdsWorld {
    fw::TestWorld world;
    AdsOptions options;

    AdsWorld() : AdsWorld(AdsOptions()) {}
    explicit AdsWorld(AdsOptions o) : options(std::move(o)) {
        fw::ads::AdNetwork::Require().SetSettings(options.network);
        world.engine().RegisterScene(1, "Workshop", [this](fw::Scene&) {
            fw::Object* o = fw::CreateObject("AdsService");
            auto* ads = o->AddComponent<Ads_Code_Dravik>();
            ads->isTestMode = options.testMode;
            if (options.build) options.build();
        });
        world.engine().RegisterScene(2, "Cricket", [](fw::Scene&) { fw::CreateObject("Pitch"); });
        world.engine().LoadSceneNow(1);
    }

    Ads_Code_Dravik& ads() { return *Ads_Code_Dravik::instance.Get(); }
    fw::ads::AdNetwork& network() { return fw::ads::AdNetwork::Require(); }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) { return world.StepUntil(maxFrames, done); }
    // Every slot holds an ad (ten seconds of frames at most).
    bool StepUntilAllLoaded() {
        return StepUntil([&] {
            Ads_Code_Dravik& a = ads();
            return a.interstitial && a.staticinterstitial && a.appOpenAd && a.rewardedAd &&
                   a.largeBannerView.IsLoaded() && a.smallBannerView.IsLoaded();
        });
    }
    fw::ads::FullScreenOverlay* Overlay() { return fw::Ui::FindWidget<fw::ads::FullScreenOverlay>("AdFullScreen"); }
    bool ClickClose() { return fw::Ui::ClickButton(fw::ads::FullScreenOverlay::kCloseButton); }
};

inline int LogCount(const std::string& text) {
    int n = 0;
    for (const fw::LogLine& l : fw::Log::Captured())
        if (l.text == text) ++n;
    return n;
}

inline int LogCountStartingWith(const std::string& prefix, fw::LogLevel level) {
    int n = 0;
    for (const fw::LogLine& l : fw::Log::Captured())
        if (l.level == level && l.text.rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace ferrowind::adstest
