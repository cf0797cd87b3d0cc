// The ad network's settings and the ad unit identifiers: any text reads without a crash; settings that
// read write and read back the same, and after the stored overrides (the same bytes as a settings file)
// and Sanitize every rate is within 0..1, every duration finite and not negative, and every range in order.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "game/services/ad_unit_ids.h"
#include "platform/ads/ad_network_settings.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/prefs.h"

namespace {

bool Rate(float v) { return v >= 0 && v <= 1; }
bool Duration(float v) { return std::isfinite(v) && v >= 0; }

void CheckUsable(const fw::ads::AdNetworkSettings& s) {
    bool ok = Rate(s.fillRate) && Rate(s.showFailRate) && Duration(s.loadDelayMinSeconds) &&
              Duration(s.loadDelayMaxSeconds) && s.loadDelayMinSeconds <= s.loadDelayMaxSeconds &&
              Duration(s.rewardedVideoSeconds) && Duration(s.closeDelaySeconds) && Duration(s.consentDelaySeconds) &&
              std::isfinite(s.rewardAmount) && s.paidMicrosMin >= 0 && s.paidMicrosMin <= s.paidMicrosMax;
    if (!ok) fw::fuzz::Fail("sanitised ad settings out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fw::fuzz::Fresh(fw::Prefs::kFileName, text);
    fw::ContentErrors::Clear();
    fw::fuzz::CheckRoundTrip<fw::ads::AdNetworkSettings>(text);
    fw::fuzz::CheckRoundTrip<ferrowind::AdUnitIds>(text);

    auto parsed = fw::FromJson<fw::ads::AdNetworkSettings>(text);
    fw::ads::AdNetworkSettings settings = parsed.value();
    fw::Prefs prefs(fw::fuzz::Scratch());
    prefs.Load();
    settings.ApplyStoredOverrides(prefs);
    settings.Sanitize();
    CheckUsable(settings);
    fw::ContentErrors::Clear();
    return 0;
}
