#pragma once
// The team and player screens' parts: a team's data asset and the display components of the deck, the
// team list and the player cards. They only hold references; the screens switch panels.
#include "game/cricket/cricket_types.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ferrowind {

// One team as content: its name, kit and players.
class TeamDataSO : public fw::Component {
public:
    Teams teamData;
};

class SelectedPlayerData : public fw::Component {
public:
    fw::Ref<fw::Label> playerNameText, loftTypeText, playerTypeText;
    fw::Ref<fw::Image> playerDisplayImage, powerFillImage, timingFillImage;
    int playerIndex = 0, teamIndex = 0;
};

class PlayerActionButton : public fw::Component {
public:
    fw::Ref<fw::Label> playerNameText, loftTypeText, playerTypeText, playerUpdrageCards, playerLevelText;
    fw::Ref<fw::Image> playerDisplayImage, powerFillImage, timingFillImage, upgradeFillImage;
    int playerIndex = 0, teamIndex = 0;
    bool isTooglePlayer = false;
    fw::Ref<fw::Button> selectPlayerButton;
};

class TeamActionButton : public fw::Component {
public:
    fw::Ref<fw::Label> teamName, showTeamText;
    fw::Ref<fw::Image> teamImage;
    fw::Ref<fw::Button> actionButton;
    int myIndex = 0;
};

class MyTeamActionButton : public fw::Component {
public:
    fw::Ref<fw::Label> playerNameText, playerTypeText;
    fw::Ref<fw::Image> playerDisplayImage;
    fw::Ref<fw::Button> actionButton;
    int playerIndex = 0, teamIndex = 0;
};

const char* LoftTypeName(LoftType t);
const char* PlayerTypeName(PlayerType t);

}  // namespace ferrowind
