/*
 * Forwards consent form calls to the ad network, which keeps the form's state; the handle here
 * only carries a pointer to it from a load to a later show.
 */
#include "platform/ads/consent_form.h"

namespace fw::ads {

void ConsentForm::Load(LoadCallback onLoaded) {
    AdNetwork::Require().LoadConsentForm(
        [onLoaded = std::move(onLoaded)](std::shared_ptr<detail::ConsentFormState> state, std::optional<FormError> error) {
            // The callback may be empty.
            if (onLoaded) onLoaded(ConsentForm(std::move(state)), std::move(error));
        });
}

void ConsentForm::LoadAndShowConsentFormIfRequired(DismissCallback onDismissed) {
    AdNetwork::Require().LoadAndShowConsentFormIfRequired(std::move(onDismissed));
}

void ConsentForm::Show(DismissCallback onDismissed) {
    AdNetwork::Require().ShowConsentForm(state_, std::move(onDismissed));
}

}  // namespace fw::ads
