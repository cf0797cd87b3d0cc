#include "game/garage/game_opening_handler.h"

#include "game/core/stored_keys.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

bool GameOpeningHandler::GetPlayedCricketPref() const { return keys::Get(keys::PlayedCricket) == 1; }

void GameOpeningHandler::CheckPlayedCricket() {
    if (keys::Get(keys::PlayedCricket) != 1) keys::Set(keys::PlayedCricket, 1);
}

void GameOpeningHandler::ResetCricketPref() { keys::Set(keys::PlayedCricket, 0); }

}  // namespace ferrowind
