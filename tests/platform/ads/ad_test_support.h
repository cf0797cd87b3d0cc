#pragma once
// Helpers for the ad network's tests: quick network behaviour, a thread-safe record of what the network's
// callbacks did and on which thread, and a slot that hands a loaded ad from the network's thread to the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui.h"

namespace fw::adstest {

// The content file's behaviour with short, fixed delays, so tests know in which frame answers land.
inline ads::AdNetworkSettings QuickSettings() {
    ads::AdNetworkSettings s = ads::AdNetworkSettings::Load();
    s.fillRate = 1;
    s.loadDelayMinSeconds = s.loadDelayMaxSeconds = 0.25f;
    s.consentDelaySeconds = 0.1f;
    s.closeDelaySeconds = 0;
    s.rewardedVideoSeconds = 1;
    s.showFailRate = 0;
    s.lockstep = true;
    return s;
}

// What the network's callbacks did, in order, and every thread they ran on.
class Calls {
public:
    void Add(std::string what) {
        std::lock_guard lock(mutex_);
        names_.push_back(std::move(what));
        threads_.insert(std::this_thread::get_id());
    }
    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    int Count(const std::string& what) const {
        std::lock_guard lock(mutex_);
        return int(std::count(names_.begin(), names_.end(), what));
    }
    bool RanOnlyOff(std::thread::id thread) const {
        std::lock_guard lock(mutex_);
        return !threads_.empty() && !threads_.count(thread);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
    std::set<std::thread::id> threads_;
};

// A loaded ad (or the error) handed from the network's thread to the test.
template <class Ad>
struct Loaded {
    std::mutex mutex;
    bool done = false;
    Ad ad;
    std::optional<ads::AdError> error;

    auto Callback() {
        return [this](Ad a, std::optional<ads::AdError> e) {
            std::lock_guard lock(mutex);
            done = true;
            ad = a;
            error = e;
        };
    }
    bool IsDone() {
        std::lock_guard lock(mutex);
        return done;
    }
};

// Steps until the load answers (at most ten seconds of frames).
template <class Ad>
bool WaitFor(TestWorld& world, Loaded<Ad>& loaded) {
    return world.StepUntil(600, [&] { return loaded.IsDone(); });
}

// Full-screen events that note themselves as "opened", "impression", "paid", "clicked", "closed", "failed:<code>".
inline ads::FullScreenEvents RecordingEvents(Calls& calls) {
    ads::FullScreenEvents e;
    e.onAdFullScreenContentOpened = [&calls] { calls.Add("opened"); };
    e.onAdImpressionRecorded = [&calls] { calls.Add("impression"); };
    e.onAdPaid = [&calls](ads::AdValue v) { calls.Add(v.value > 0 && !v.currencyCode.empty() ? "paid" : "paid-empty"); };
    e.onAdClicked = [&calls] { calls.Add("clicked"); };
    e.onAdFullScreenContentClosed = [&calls] { calls.Add("closed"); };
    e.onAdFullScreenContentFailed = [&calls](ads::AdError err) { calls.Add("failed:" + std::to_string(err.code)); };
    return e;
}

// A captured log line of this level containing `part`.
inline bool LogHas(const std::string& part, LogLevel level) {
    for (const LogLine& l : Log::Captured())
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

inline ads::FullScreenOverlay* ShowingOverlay() {
    return Ui::FindWidget<ads::FullScreenOverlay>("AdFullScreen");
}

}  // namespace fw::adstest
