/*
 * Turns the shot zone, loft and player type enums into display words; the last two functions are
 * declared in team_display.h.
 */
#include "game/cricket/cricket_types.h"

#include "game/cricket/team_display.h"

namespace ferrowind {

const char* ShotZonesName(ShotZones z) {
    switch (z) {
        case ShotZones::TooEarly: return "TooEarly";
        case ShotZones::Early: return "Early";
        case ShotZones::Perfect: return "Perfect";
        case ShotZones::Late: return "Late";
    }
    // Reached only by a value outside the enum, such as 7 cast to ShotZones, so the caller gets
    // empty text and never null.
    return "";
}

const char* LoftTypeName(LoftType t) {
    switch (t) {
        case LoftType::Low: return "Low";
        case LoftType::Medium: return "Medium";
        case LoftType::High: return "High";
    }
    return "";
}

const char* PlayerTypeName(PlayerType t) {
    switch (t) {
        case PlayerType::Batsman: return "Batsman";
        case PlayerType::Bowler: return "Bowler";
        case PlayerType::AllRounder: return "All-rounder";
    }
    return "";
}

}  // namespace ferrowind
