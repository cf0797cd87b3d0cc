// Clicking a world object toggles its details; a click elsewhere closes them; a click on nothing leaves them.
#include "game/core/click_to_toggle_object.h"

#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {

// Builds a small scene seen by one camera and checks how presses on the screen show and hide a
// details object. BuildBoard returns the pieces in a Board, ClickAt projects a world point to the
// screen and presses there, and the tests compare the details' active flag with what the press
// should have done. Visibility carries over from one press to the next, so the order of the
// presses matters.
struct Board {
    fw::Camera* camera = nullptr;
    fw::Object* board = nullptr;      // objectP
    fw::Object* boardPart = nullptr;  // a collider under it
    fw::Object* crate = nullptr;      // some other collider
    fw::Object* details = nullptr;    // objectToToggle
    ClickToToggleObject* toggle = nullptr;
};

Board BuildBoard(fw::TestWorld& world) {
    fw::Engine& engine = world.engine();
    Board b;
    engine.BeginBuild();
    b.camera = engine.CreateObject("Camera")->AddComponent<fw::Camera>();
    b.camera->transform().SetPosition({0, 1, -6});
    b.board = engine.CreateObject("Board");
    b.board->transform.SetPosition({0, 1, 0});
    b.board->AddComponent<fw::BoxCollider>();
    b.boardPart = engine.CreateObject("Frame", b.board);
    // The board is at y 1, so this local offset puts the part's centre at world y 2.5, the point
    // that the click table aims at.
    b.boardPart->transform.localPosition = {0, 1.5f, 0};
    b.boardPart->AddComponent<fw::BoxCollider>()->size = {1, 0.5f, 1};
    b.crate = engine.CreateObject("Crate");
    b.crate->transform.SetPosition({2.5f, 1, 0});
    b.crate->AddComponent<fw::BoxCollider>();
    b.details = engine.CreateObject("Details");
    b.toggle = engine.CreateObject("Toggle")->AddComponent<ClickToToggleObject>();
    b.toggle->objectToToggle = b.details;
    b.toggle->objectP = b.board;
    engine.EndBuild();
    // After this step the details must be hidden although nothing here hides them: that is the
    // toggle's own doing.
    world.Step();
    return b;
}

// A mouse click at the point on screen where `world` appears.
void ClickAt(fw::TestWorld& w, const fw::Camera& camera, fw::Vec3 world) {
    fw::Vec3 screen = camera.WorldToScreenPoint(world);
    fw::Input::SetMousePosition({screen.x, screen.y});
    fw::Input::PressMouse(0);
    // Press and release get a frame each, so that the next click starts from a button that is up
    // and counts as a new press.
    w.Step();
    fw::Input::ReleaseMouse(0);
    w.Step();
}

}  // namespace

TEST(ClickToToggleObject, HiddenAtFirstThenTogglesOnTheObjectAndHidesOnAnythingElse) {
    fw::TestWorld world;
    Board b = BuildBoard(world);
    EXPECT_FALSE(b.details->activeSelf());

    struct Step {
        const char* what;
        fw::Vec3 at;
        bool shownAfter;
    };
    // Each row starts from what the row above left: the third row hides only because the first one
    // showed the details and the second changed nothing.
    const Step steps[] = {
        {"board shows", {0, 1, 0}, true},
        {"empty sky changes nothing", {-4, 4, 0}, true},
        {"board again hides", {0, 1, 0}, false},
        {"part of the board shows", {0, 2.5f, 0}, true},
        {"another collider hides", {2.5f, 1, 0}, false},
        {"another collider keeps it hidden", {2.5f, 1, 0}, false},
        {"empty sky with it hidden changes nothing", {-4, 4, 0}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ClickAt(world, *b.camera, s.at);
        EXPECT_EQ(b.details->activeSelf(), s.shownAfter);
        EXPECT_EQ(b.toggle->isVisible, s.shownAfter);
    }
}

TEST(ClickToToggleObject, ATapWorksLikeAClick) {
    fw::TestWorld world;
    Board b = BuildBoard(world);
    fw::Vec3 screen = b.camera->WorldToScreenPoint({0, 1, 0});
    fw::Input::BeginTouch(0, {screen.x, screen.y});
    world.Step();
    EXPECT_TRUE(b.details->activeSelf());
    // A finger held down is one tap, not one a frame.
    world.Step(3);
    EXPECT_TRUE(b.details->activeSelf());
    fw::Input::EndTouch(0);
    world.Step();
    EXPECT_TRUE(b.details->activeSelf());
}
