#pragma once
// What the ad network keeps behind each handle it gives out (a full-screen ad, a banner, a consent form),
// and which thread may touch which part: the fields under `mutex` are read by the network thread when it
// fires events; everything marked main thread is only ever touched there.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/ref.h"

namespace fw {
class Object;
}

namespace fw::ads {

namespace detail {

struct FullScreenAdState {
    // Fixed when the ad is made.
    uint64_t id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    ResponseInfo response;
    Reward reward;  // what watching it to the end earns (rewarded ads)

    // Shared with the network thread.
    std::mutex mutex;
    FullScreenEvents events;
    std::function<void(Reward)> onReward;
    bool destroyed = false;

    // Main thread.
    bool shown = false;  // a full-screen ad is presented once, whether it opened or failed to
    Ref<Object> overlay;

    // Network thread.
    bool rewardGranted = false;
};

struct BannerState {
    // Fixed when the banner is made.
    uint64_t id = 0;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;

    // Shared with the network thread.
    std::mutex mutex;
    BannerEvents events;
    bool destroyed = false;

    // Main thread.
    bool visible = true;  // a new banner view shows itself once it has an ad, unless hidden
    bool loaded = false;
    bool testAd = false;
    bool impressionRecorded = false;
    uint64_t loadSeq = 0;  // only the answer to the latest load counts
    Ref<Object> widget;
};

struct ConsentFormState {
    uint64_t id = 0;
    // Main thread.
    bool used = false;
    std::function<void(std::optional<FormError>)> onDismissed;
    Ref<Object> overlay;
};

}  // namespace detail
}  // namespace fw::ads
