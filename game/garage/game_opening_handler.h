#pragma once
// Runs the first play's opening sequence and remembers whether the cricket match was played.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class GameOpeningHandler : public fw::Component {
public:
    static inline fw::Ref<GameOpeningHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    fw::Ref<fw::Object> tryCricketPanel;
    bool changedName = false;

    bool GetPlayedCricketPref() const;
    void CheckPlayedCricket();
    // Forgets that the match was played, so the invitation comes again.
    void ResetCricketPref();

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
};

}  // namespace ferrowind
