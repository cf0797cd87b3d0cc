/*
 * Passes consent questions and updates straight to the ad network and keeps no copy, so nothing
 * here can go stale. Require is used throughout, so a network is expected to exist before any
 * call.
 */
#include "platform/ads/consent_information.h"

namespace fw::ads {

void ConsentInformation::Update(const ConsentRequestParameters& parameters, UpdateCallback onUpdated) {
    AdNetwork::Require().UpdateConsent(parameters, std::move(onUpdated));
}

ConsentStatus ConsentInformation::GetConsentStatus() { return AdNetwork::Require().GetConsentStatus(); }

bool ConsentInformation::IsConsentFormAvailable() { return AdNetwork::Require().IsConsentFormAvailable(); }

bool ConsentInformation::CanRequestAds() { return AdNetwork::Require().CanRequestAds(); }

void ConsentInformation::Reset() { AdNetwork::Require().ResetConsent(); }

}  // namespace fw::ads
