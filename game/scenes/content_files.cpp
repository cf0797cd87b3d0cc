/*
 * Asks for each content record up front and drops the returned references, so that reading and
 * checking happen here and not in the middle of play.
 */
#include "game/scenes/content_files.h"

#include "game/achievements/achievement_records.h"
#include "game/core/name_generation.h"
#include "game/missions/dialogue_records.h"
#include "game/missions/mission_records.h"
#include "game/progress/level_table.h"
#include "game/scenes/cricket_data.h"
#include "game/scenes/workshop_data.h"
#include "game/shop/shop_records.h"
#include "game/vehicles/vehicle_records.h"
#include "platform/anim/animator_controllers.h"

namespace ferrowind {

void ReadAllContent() {
    LevelTable::Content();
    NameGeneration::Content();
    MissionsFile::Content();
    DialoguesFile::Content();
    AchievementsFile::Content();
    SuppliesFile::Content();
    ShopFile::Content();
    // The vehicles record has to be read first, since the path of its animator file is a member of
    // it.
    fw::AnimatorControllers::Load(VehiclesFile::Content().animator);
    WorkshopData::Content();
    CustomerLooksFile::Content();
    CricketData::Content();
    // These paths are written out here, so a renamed file must be changed in this list too.
    for (const char* controller : {"workshop/lift_animator.json", "workshop/price_tag_animator.json",
                                   "jobs/oil_bottle_animator.json", "cricket/bowler_animator.json"})
        fw::AnimatorControllers::Load(controller);
}

}  // namespace ferrowind
