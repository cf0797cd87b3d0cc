#pragma once
// The consent form on the ad canvas: a heading, the question, and Accept and Decline, which are equally
// easy to reach; Close dismisses the form without an answer, so the question stays open.
#include <memory>

#include "platform/ads/ad_network.h"
#include "platform/core/component.h"

namespace fw::ads {

class ConsentFormOverlay final : public Component {
public:
    // Names of the controls, for the bot and tests.
    static constexpr const char* kAcceptButton = "ConsentAcceptButton";
    static constexpr const char* kDeclineButton = "ConsentDeclineButton";
    static constexpr const char* kCloseButton = "ConsentCloseButton";

    void Build(std::shared_ptr<detail::ConsentFormState> form, const AdNetworkSettings& settings);
    void Answer(ConsentAnswer answer);

private:
    std::shared_ptr<detail::ConsentFormState> form_;
    bool answered_ = false;
};

}  // namespace fw::ads
