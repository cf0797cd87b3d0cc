/*
 * Builds the ad network's settings in layers: built-in defaults, then the JSON content file, then
 * stored preferences, then a clamp into usable ranges. Load runs the steps in that order, so a
 * stored value beats the file, and the clamp sees the final value whichever source supplied it.
 * The key tables tie preference names to fields through member pointers, so one loop per type can
 * apply them.
 */
#include "platform/ads/ad_network_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace fw::ads {

namespace {

// The stored settings that override the content file, each declared once with what it changes.
struct FloatKey {
    const char* key;
    float AdNetworkSettings::*member;
};
struct BoolKey {
    const char* key;
    bool AdNetworkSettings::*member;
};
struct StringKey {
    const char* key;
    std::string AdNetworkSettings::*member;
};

// Only fields listed in these three tables can be overridden from preferences; rewardAmount, for
// instance, has no row and keeps its content-file or built-in value.
const FloatKey kFloatKeys[] = {
    {"AdNetwork.fillRate", &AdNetworkSettings::fillRate},
    {"AdNetwork.loadDelayMinSeconds", &AdNetworkSettings::loadDelayMinSeconds},
    {"AdNetwork.loadDelayMaxSeconds", &AdNetworkSettings::loadDelayMaxSeconds},
    {"AdNetwork.showFailRate", &AdNetworkSettings::showFailRate},
    {"AdNetwork.rewardedVideoSeconds", &AdNetworkSettings::rewardedVideoSeconds},
    {"AdNetwork.closeDelaySeconds", &AdNetworkSettings::closeDelaySeconds},
    {"AdNetwork.consentDelaySeconds", &AdNetworkSettings::consentDelaySeconds},
};
// Stored as integers: 0 is false, anything else true.
const BoolKey kBoolKeys[] = {
    {"AdNetwork.consentRequired", &AdNetworkSettings::consentRequired},
    {"AdNetwork.consentFormAvailable", &AdNetworkSettings::consentFormAvailable},
    {"AdNetwork.lockstep", &AdNetworkSettings::lockstep},
};
const StringKey kStringKeys[] = {
    {"AdNetwork.consentUpdateError", &AdNetworkSettings::consentUpdateError},
    {"AdNetwork.consentFormError", &AdNetworkSettings::consentFormError},
};

// Infinity becomes 0 just as NaN does, not 1. The finite check has to come before std::clamp,
// which would hand a NaN back unchanged.
float Rate(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float Duration(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

}  // namespace

std::filesystem::path AdNetworkSettings::DefaultFile() {
    return std::filesystem::path(FW_ASSETS_DIR) / "ads" / "ad_network.json";
}

const HousePromotion* AdNetworkSettings::Pick(const std::vector<HousePromotion>& list, const std::string& key) {
    if (list.empty()) return nullptr;
    // A stable choice: the same ad shows the same promotion on every run and machine.
    uint32_t h = 2166136261u;
    // FNV-1a over the key's bytes, wrapping at 32 bits; std::hash promises no equal results across
    // libraries. Reading the bytes as unsigned char keeps those above 127 from being sign-extended
    // where char is signed.
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    // Points into the caller's list, so it is valid only while that list is left alone. Changing
    // the list's length can move a key to another promotion.
    return &list[h % list.size()];
}

AdNetworkSettings AdNetworkSettings::Load(const std::filesystem::path& file) {
    AdNetworkSettings settings;
    std::string bytes, error;
    ReadStatus status = ReadWholeFile(file, bytes, &error);
    if (status != ReadStatus::Ok) {
        ContentErrors::Report("The ad network settings " + file.string() + " could not be read" +
                   (error.empty() ? std::string() : " (" + error + ")") + "; using the built-in behaviour");
    } else if (auto parsed = FromJson<AdNetworkSettings>(bytes); !parsed.ok()) {
        ContentErrors::Report("The ad network settings " + file.string() + " are not valid (" + parsed.error() +
                   "); using the built-in behaviour");
    } else {
        // Assigned only after a successful parse, so a bad file leaves the defaults whole.
        settings = parsed.value();
    }
    // Runs even when the file failed, so overrides then sit on top of the built-in values.
    if (Prefs* prefs = Prefs::CurrentIfOpen()) settings.ApplyStoredOverrides(*prefs);
    settings.Sanitize();
    return settings;
}

void AdNetworkSettings::ApplyStoredOverrides(const Prefs& prefs) {
    const float kAbsent = std::numeric_limits<float>::quiet_NaN();
    for (const FloatKey& k : kFloatKeys) {
        if (!prefs.HasKey(k.key)) continue;
        // A hand-edited file may hold a whole number where a fraction was meant.
        float v = prefs.GetFloat(k.key, kAbsent);
        // NaN marks a value GetFloat did not supply; a stored integer 2 then arrives through
        // GetInt as 2.0.
        if (std::isnan(v)) v = float(prefs.GetInt(k.key, 0));
        this->*k.member = v;
    }
    for (const BoolKey& k : kBoolKeys)
        if (prefs.HasKey(k.key)) this->*k.member = prefs.GetInt(k.key, this->*k.member ? 1 : 0) != 0;
    for (const StringKey& k : kStringKeys)
        if (prefs.HasKey(k.key)) this->*k.member = prefs.GetString(k.key, this->*k.member);
}

void AdNetworkSettings::Sanitize() {
    fillRate = Rate(fillRate);
    showFailRate = Rate(showFailRate);
    loadDelayMinSeconds = Duration(loadDelayMinSeconds);
    // Relies on the minimum cleaned just above: a range of 2 to 0.5 becomes 2 to 2, a fixed delay.
    loadDelayMaxSeconds = std::max(loadDelayMinSeconds, Duration(loadDelayMaxSeconds));
    rewardedVideoSeconds = Duration(rewardedVideoSeconds);
    closeDelaySeconds = Duration(closeDelaySeconds);
    consentDelaySeconds = Duration(consentDelaySeconds);
    if (!std::isfinite(rewardAmount)) rewardAmount = 0;
    paidMicrosMin = std::max<int64_t>(0, paidMicrosMin);
    paidMicrosMax = std::max(paidMicrosMin, paidMicrosMax);
}

const std::string& AdNetworkSettings::TestAdUnitId(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner: return testAdUnits.banner;
        case AdFormat::Interstitial: return testAdUnits.interstitial;
        case AdFormat::Rewarded: return testAdUnits.rewarded;
        case AdFormat::AppOpen: return testAdUnits.appOpen;
    }
    // Reached only by a value outside the enumerators.
    return testAdUnits.banner;
}

}  // namespace fw::ads
