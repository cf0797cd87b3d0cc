#pragma once
// Runs the first play's opening sequence and remembers whether the cricket match was played.
#include "platform/core/component.h"

namespace ferrowind {

class GameOpeningHandler : public fw::Component {
public:
    static inline fw::Ref<GameOpeningHandler> instance;
    // Stored setting: 1 once the cricket game has been started.
    static constexpr const char* PLAYED_CRICKET_KEY = "PlayedCricket";

    fw::Ref<fw::Object> tryCricketPanel;
    bool changedName = false;

    bool GetPlayedCricketPref() const;
    void CheckPlayedCricket();
    // Forgets that the match was played, so the invitation comes again.
    void ResetCricketPref();

protected:
    void Awake() override { instance = this; }
};

}  // namespace ferrowind
