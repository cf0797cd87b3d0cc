// The camera that shows the player a task's target: it hides the controls, turns level to the target,
// turns straight back, hands the view back and removes itself.
#include "game/core/rotate_camera.h"

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/core/rotation_camera_spawner.h"
#include "platform/core/camera.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_factory.h"

using namespace ferrowind;

namespace {

// Builds a small workshop with a player camera, a target and three controls, then follows a
// spawned camera through its whole life. The spawner creates the camera from a template, the
// controls are hidden and the player's camera is switched off while it turns. It goes to the
// target and straight back, and on finishing it restores the view and the controls and destroys
// itself. The tests step frames until a flag or reference changes, and also cover a lost target, a
// missing template and a second request during a turn.
struct Workshop {
    GameManager* hub = nullptr;
    RotationCameraSpawner* spawner = nullptr;
    fw::Camera* playerCamera = nullptr;
    fw::CanvasGroup* status = nullptr;
    fw::Object* gameplayPanel = nullptr;
    fw::Object* joystick = nullptr;
    fw::Object* target = nullptr;

    // This and ControlsHidden are not opposites: each needs all three controls to agree, so a
    // half-restored state, such as a visible panel with no joystick, fails both.
    bool ControlsShown() const {
        return status->alpha == 1 && gameplayPanel->activeSelf() && joystick->activeSelf();
    }
    bool ControlsHidden() const {
        return status->alpha == 0 && !gameplayPanel->activeSelf() && !joystick->activeSelf();
    }
};

// The player at the origin looking along +z, a target off to the right and above eye height.
Workshop BuildWorkshop(fw::TestWorld& world, bool withTemplate = true) {
    fw::Engine& engine = world.engine();
    Workshop w;
    engine.BeginBuild();
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Hud");
    fw::Object* statusObject = fw::UiFactory::CreateObject(canvas->object(), "Status");
    w.status = statusObject->AddComponent<fw::CanvasGroup>();
    w.gameplayPanel = fw::UiFactory::CreateObject(canvas->object(), "GameplayPanel");
    w.joystick = fw::UiFactory::CreateObject(canvas->object(), "Joystick");
    fw::Object* player = engine.CreateObject("Player");
    player->transform.SetPosition({0, 1.6f, 0});
    w.playerCamera = player->AddComponent<fw::Camera>();
    fw::Object* eyes = engine.CreateObject("CameraParent", player);
    w.target = engine.CreateObject("TaskTarget");
    // Seen from the player at (0, 1.6, 0) the target is at (10, 2.4, 0). Without the height that
    // is straight along +x, a quarter turn from the starting view along +z.
    w.target->transform.SetPosition({10, 4, 0});

    w.hub = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    w.hub->playerCamera = w.playerCamera;
    w.hub->playerObject = player;
    w.hub->statusCanvasGroup = w.status;
    w.hub->gameplayPanel = w.gameplayPanel;
    w.spawner = engine.CreateObject("RotationCameraSpawner")->AddComponent<RotationCameraSpawner>();
    // When this is skipped the template stays null while the parent and target are set, which
    // isolates the spawner's refusal.
    if (withTemplate)
        w.spawner->cameraTemplate = &engine.RegisterTemplate("TurningCamera", [](fw::Object& root) {
            root.AddComponent<fw::Camera>();
            root.AddComponent<RotateCamera>();
        });
    w.spawner->cameraParent = eyes;
    // The joystick is hidden through the spawner's own list, whereas the status group and gameplay
    // panel are handed to the hub.
    w.spawner->listOfObjects = {w.joystick};
    engine.EndBuild();
    world.Step();
    // In the workshop, past the menu.
    w.hub->SetPlayerCamera();
    w.hub->HandleAllCanvasGroups(true);
    return w;
}

}  // namespace

TEST(RotateCamera, TurnsLevelToTheTargetBackAgainAndHandsTheViewBack) {
    fw::TestWorld world;
    Workshop w = BuildWorkshop(world);
    ASSERT_TRUE(w.ControlsShown());

    w.spawner->SpawnCamera(w.target);
    RotateCamera* turning = w.spawner->spawnedCamera.Get();
    ASSERT_NE(turning, nullptr);
    EXPECT_TRUE(w.ControlsHidden());
    EXPECT_FALSE(w.playerCamera->enabled());
    EXPECT_EQ(fw::Camera::Main(), turning->GetComponent<fw::Camera>());
    // The new camera starts exactly where the player's camera is, so the view does not jump when
    // it takes over.
    EXPECT_EQ(turning->transform().Position(), w.playerCamera->transform().Position());

    // Arrival: snapped to the level look at the target (to its right, height ignored).
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return !turning->rotatingToTarget; }));
    EXPECT_TRUE(turning->rotatingBack);
    const fw::Quat atTarget = fw::Quat::LookRotation({1, 0, 0});
    EXPECT_LT(fw::Quat::Angle(turning->transform().Rotation(), atTarget), 1e-3f);
    EXPECT_TRUE(w.ControlsHidden());

    // No pause there: the very next frame it is on its way back.
    world.Step();
    EXPECT_GT(fw::Quat::Angle(turning->transform().Rotation(), atTarget), 1.0f);

    // The camera destroys itself at the end, so the raw pointer must not be used to wait for that.
    // The reference turns false once the object is gone, which makes it usable as the stop
    // condition.
    fw::Ref<RotateCamera> ref(turning);
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return !ref; }));
    EXPECT_TRUE(w.playerCamera->enabled());
    EXPECT_EQ(fw::Camera::Main(), w.playerCamera);
    EXPECT_TRUE(w.ControlsShown());
    world.Step();
    EXPECT_TRUE(world.engine().FindObjectsOfType<RotateCamera>(true).empty());
}

TEST(RotateCamera, ATargetRemovedMidTurnSendsTheCameraStraightBack) {
    fw::TestWorld world;
    Workshop w = BuildWorkshop(world);
    w.spawner->SpawnCamera(w.target);
    fw::Ref<RotateCamera> turning = w.spawner->spawnedCamera;
    // Ten frames put the camera part of the way round, so the target vanishes before arrival.
    world.Step(10);
    fw::Destroy(w.target);
    world.Step();
    // The camera must outlive its target, otherwise nothing would be left to give back the view
    // and the controls.
    ASSERT_TRUE(turning);
    EXPECT_TRUE(turning->rotatingBack);
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return !turning; }));
    EXPECT_TRUE(w.playerCamera->enabled());
    EXPECT_TRUE(w.ControlsShown());
}

TEST(RotationCameraSpawner, RefusesWithoutATemplateAndLeavesTheControlsAlone) {
    fw::TestWorld world;
    Workshop w = BuildWorkshop(world, /*withTemplate=*/false);
    w.spawner->SpawnCamera(w.target);
    EXPECT_TRUE(fw::Log::Contains("RotationCameraSpawner: the camera template, camera parent and target must all "
                                  "be set; no camera was spawned",
                                  fw::LogLevel::Error));
    EXPECT_TRUE(w.ControlsShown());
    EXPECT_TRUE(w.playerCamera->enabled());
}

TEST(RotationCameraSpawner, ASecondTargetReplacesTheTurningCamera) {
    fw::TestWorld world;
    Workshop w = BuildWorkshop(world);
    w.spawner->SpawnCamera(w.target);
    world.Step(20);
    fw::Object* second = world.engine().CreateObject("SecondTarget");
    // The second target lies on the opposite side from the first, along -x.
    second->transform.SetPosition({-10, 0, 0});
    w.spawner->SpawnCamera(second);
    // One frame passes before counting, by which time the replaced camera must have left the
    // scene.
    world.Step();
    auto cameras = world.engine().FindObjectsOfType<RotateCamera>(true);
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0]->target.Get(), second);
    // Only when the replacement is done do the controls and the player's view come back.
    EXPECT_TRUE(w.ControlsHidden());
    // Removing the first camera must not run the hand-back, or the player's view would return
    // while the replacement is still turning.
    EXPECT_FALSE(w.playerCamera->enabled());
    fw::Ref<RotateCamera> turning(cameras[0]);
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return !turning; }));
    EXPECT_TRUE(w.ControlsShown());
    EXPECT_TRUE(w.playerCamera->enabled());
}
