#include "game/garage/game_opening_handler.h"

#include "platform/storage/prefs.h"

namespace ferrowind {

bool GameOpeningHandler::GetPlayedCricketPref() const { return fw::Prefs::Current().GetInt(PLAYED_CRICKET_KEY) == 1; }

void GameOpeningHandler::CheckPlayedCricket() {
    if (fw::Prefs::Current().GetInt(PLAYED_CRICKET_KEY) != 1) fw::Prefs::Current().SetInt(PLAYED_CRICKET_KEY, 1);
}

void GameOpeningHandler::ResetCricketPref() { fw::Prefs::Current().SetInt(PLAYED_CRICKET_KEY, 0); }

}  // namespace ferrowind
