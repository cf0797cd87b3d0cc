#include "game/garage/game_opening_handler.h"

#include "platform/storage/prefs.h"

namespace ferrowind {

bool GameOpeningHandler::GetPlayedCricketPref() const { return fw::Prefs::Current().GetInt("PlayedCricket") == 1; }

void GameOpeningHandler::CheckPlayedCricket() {
    if (fw::Prefs::Current().GetInt("PlayedCricket") != 1) fw::Prefs::Current().SetInt("PlayedCricket", 1);
}

void GameOpeningHandler::ResetCricketPref() { fw::Prefs::Current().SetInt("PlayedCricket", 0); }

}  // namespace ferrowind
