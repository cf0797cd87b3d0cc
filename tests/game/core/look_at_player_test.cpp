// Customers and signs keep facing the player, turning about the vertical axis only.
#include "game/core/look_at_player.h"

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

// Places a player and a tilted customer in a world, runs a frame and compares the customer's axes
// with the expected level direction, once facing and once turned by 180 degrees. The component
// reaches the player through the GameManager's playerObject, so that is set before the build ends.
TEST(LookAtPlayer, FacesThePlayerLevelOrTurnedAround) {
    struct Case {
        bool rotateBy180;
        fw::Vec3 forward;
    };
    for (const Case& c : {Case{false, {1, 0, 0}}, Case{true, {-1, 0, 0}}}) {
        SCOPED_TRACE(c.rotateBy180 ? "turned by 180" : "facing");
        fw::TestWorld world;
        world.engine().BeginBuild();
        fw::Object* player = world.engine().CreateObject("Player");
        // From the customer at (0, 0, 2) the player lies at (5, 3, 0); dropping the height leaves
        // (1, 0, 0), the forward expected below.
        player->transform.SetPosition({5, 3, 2});
        auto* hub = world.engine().CreateObject("GameManager")->AddComponent<GameManager>();
        hub->playerObject = player;
        fw::Object* customer = world.engine().CreateObject("Customer");
        customer->transform.SetPosition({0, 0, 2});
        // The starting pitch and roll must be gone after one frame, which the Up check proves.
        customer->transform.SetEulerAngles({20, 0, 10});
        customer->AddComponent<LookAtPlayer>()->rotateBy180 = c.rotateBy180;
        world.engine().EndBuild();
        world.Step();

        fw::Vec3 f = customer->transform.Forward();
        EXPECT_NEAR(f.x, c.forward.x, 1e-4f);
        EXPECT_NEAR(f.y, 0, 1e-4f);
        EXPECT_NEAR(f.z, c.forward.z, 1e-4f);
        EXPECT_NEAR(customer->transform.Up().y, 1, 1e-4f);

        // It follows the player as he walks round.
        player->transform.SetPosition({0, 0, 9});
        world.Step();
        EXPECT_NEAR(customer->transform.Forward().z, c.rotateBy180 ? -1 : 1, 1e-4f);
    }
}
