#pragma once
// The cricket match's shared names: the match phase, the batting zones and sides, the bowler kinds, and the
// records of teams and players that the selection screens show.
#include <string>
#include <vector>

#include "game/core/shared_material.h"

namespace ferrowind {

enum class GameState : int { Home = 0, Gameplay = 1, Win = 2, Lose = 3, Draw = 4 };
enum class ShotZones : int { TooEarly = 0, Early = 1, Perfect = 2, Late = 3 };
enum class HitType : int { LegSide = 0, OffSide = 1 };
enum class ShotDirection : int { LegSideDirection = 0, OffSideDirection = 1 };
enum class BowlerType : int { Pacer = 0, Spinner = 1 };
enum class LoftType : int { Low = 0, Medium = 1, High = 2 };
enum class PlayerType : int { Batsman = 0, Bowler = 1, AllRounder = 2 };

const char* ShotZonesName(ShotZones z);

struct PlayerData {
    std::string playerName;
    std::string playerDisplaySprite;
    LoftType playerLoftType = LoftType::Low;
    PlayerType playerType = PlayerType::Batsman;
    bool isLock = false, isSelect = false, isBatting = false;
    int playerCurrentLevel = 0, maxCurrentLevel = 0, totalCards = 0, countOfCardRequired = 1;
    float perfectZoneStartingLimit = 0, perfectZoneMaxLimit = 0, perfectZoneArea = 0, lateZoneArea = 0,
          earlyZoneArea = 0, perfectZonePower = 0;
};

struct Teams {
    std::string teamName;
    std::string teamDisplaySprite;
    bool isSelectTeam = false;
    // The kit; the materials belong to the scene.
    fw::Ref<SharedMaterial> shirtMat;
    fw::Ref<SharedMaterial> jeansMat;
    fw::Ref<SharedMaterial> halmetMat;
    fw::Ref<SharedMaterial> glovesMat;
    fw::Ref<SharedMaterial> padsMat;
    fw::Ref<SharedMaterial> shoesMat;
    std::vector<PlayerData> players;
};

}  // namespace ferrowind
