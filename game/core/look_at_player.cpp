#include "game/core/look_at_player.h"

#include "game/core/game_manager.h"

namespace ferrowind {

void LookAtPlayer::Update() {
    GameManager* hub = GameManager::instance.Get();
    fw::Object* player = hub ? hub->playerObject.Get() : nullptr;
    if (!player) return;
    fw::Vec3 toPlayer = player->transform.Position() - transform().Position();
    toPlayer.y = 0;
    // Standing right on top of it gives no direction to face: keep the last one.
    if (toPlayer.SqrLength() < 1e-10f) return;
    fw::Quat facing = fw::Quat::LookRotation(toPlayer);
    if (rotateBy180) facing = fw::Quat::AngleAxis(180, fw::Vec3::Up()) * facing;
    transform().SetRotation(facing);
}

}  // namespace ferrowind
