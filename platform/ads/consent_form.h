#pragma once
// A loaded consent form: a copyable handle, shown once as a full-screen overlay with Accept and Decline.
// An empty handle means no form. Main thread only; the load and dismissal callbacks run on the network's
// thread.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ads/ad_network.h"

namespace fw::ads {

class ConsentForm {
public:
    // `form` is empty when `error` is set.
    using LoadCallback = std::function<void(ConsentForm form, std::optional<FormError> error)>;
    using DismissCallback = std::function<void(std::optional<FormError> error)>;

    ConsentForm() = default;
    explicit operator bool() const { return state_ != nullptr; }

    static void Load(LoadCallback onLoaded);
    // Loads and shows a form when consent is required; otherwise only calls back.
    static void LoadAndShowConsentFormIfRequired(DismissCallback onDismissed);
    // Shows the form; `onDismissed` runs once the player answered or closed it, or with an error when it
    // cannot be shown (already shown, another form on screen).
    void Show(DismissCallback onDismissed);

private:
    explicit ConsentForm(std::shared_ptr<detail::ConsentFormState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::ConsentFormState> state_;
};

}  // namespace fw::ads
