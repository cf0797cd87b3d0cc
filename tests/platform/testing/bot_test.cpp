// The bot plays through what a person uses: it turns the view with the mouse until the view ray hits an
// object, presses keys, clicks buttons and types through the interface, and fails loudly, naming the step
// and the reason, when something cannot be done within its frames.
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/physics/box_collider.h"
#include "platform/player/first_person_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/bot.h"
#include "platform/testing/test_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_factory.h"

using namespace fw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Turns the camera with the mouse, the way the first-person look does: up on the mouse looks up.
class MouseLook : public Component {
public:
    float sensitivity = 0.15f;  // negative: an inverted look
    float yaw = 0, pitch = 0;
    void Update() override {
        Vec2 d = Input::MouseDelta();
        yaw += d.x * sensitivity;
        pitch = std::clamp(pitch - d.y * sensitivity, -85.0f, 85.0f);
        transform().SetRotation(Quat::Euler(pitch, yaw, 0));
    }
};

// Uses whatever the view ray hits when E goes down.
class UseKey : public Component {
public:
    std::string lastUsed;
    int uses = 0;
    int presses = 0;      // E went down
    int framesHeld = 0;   // frames E read as held
    void Update() override {
        if (Input::GetKey(KeyCode::E)) ++framesHeld;
        if (!Input::GetKeyDown(KeyCode::E)) return;
        ++presses;
        Camera* cam = Camera::Main();
        MeshHit hit = MeshRenderer::Pick(cam->ScreenPointToRay(Engine::Current().ScreenSize() * 0.5f));
        if (!hit.renderer) return;
        lastUsed = hit.renderer->name();
        ++uses;
    }
};

MeshRenderer* Box(const std::string& name, Vec3 at, Vec3 size) {
    Object* o = CreateObject(name);
    o->transform.localPosition = at;
    o->transform.localScale = size;
    return o->AddComponent<MeshRenderer>();
}

struct Yard {
    MouseLook* look = nullptr;
    UseKey* use = nullptr;
    Button* start = nullptr;
    InputField* field = nullptr;
    int clicks = 0;
    std::string submitted;
};

// A player at the origin looking along +z, a crate behind them to the left and up, a wall with a hidden
// crate behind it, and a small panel with a button and a name field.
Yard BuildYard(bool withLook = true) {
    Yard y;
    Object* player = CreateObject("Player");
    player->transform.localPosition = {0, 1.6f, 0};
    player->AddComponent<Camera>();
    if (withLook) y.look = player->AddComponent<MouseLook>();
    y.use = player->AddComponent<UseKey>();
    Box("Crate", {-4, 3, -6}, {1, 1, 1});
    Box("Wall", {8, 1.5f, 0}, {0.2f, 3, 6});
    Box("Hidden Crate", {11, 1, 0}, {1, 1, 1});
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    y.start = UiFactory::CreateButton(canvas->object(), "Start Button", "Start");
    RectTransform::Of(y.start->object()).SetAnchored(Anchor::TopLeft, {20, 20}, {200, 60});
    y.field = UiFactory::CreateInputField(canvas->object(), "Name Field", "Name");
    RectTransform::Of(y.field->object()).SetAnchored(Anchor::TopLeft, {20, 100}, {300, 50});
    Button* hidden = UiFactory::CreateButton(canvas->object(), "Hidden Button", "Hidden");
    hidden->object().SetActive(false);
    // An on-screen "Use" button, as phones have: it holds E while pressed.
    Object* use = UiFactory::CreateObject(canvas->object(), "Use Button");
    RectTransform::Of(*use).SetAnchored(Anchor::BottomRight, {40, 40}, {120, 120});
    use->AddComponent<Image>()->sprite = "TouchButton";
    use->AddComponent<TouchButton>()->key = KeyCode::E;
    return y;
}

}  // namespace

TEST(Bot, AimsUntilTheViewRayHitsAndUses) {
    for (float sensitivity : {0.15f, 0.6f, -0.15f}) {
        SCOPED_TRACE(sensitivity);
        TestWorld world;
        Yard y = BuildYard();
        y.look->sensitivity = sensitivity;
        world.Step();
        Bot bot;
        bot.AimAt("Crate", 300).TapKey(KeyCode::E).WaitUntil("the crate is used", [&] { return y.use->uses == 1; }, 10);
        Bot::Result r = bot.Run(world.engine(), kFrame, 600);
        ASSERT_TRUE(r.success) << r.failedStep << ": " << r.reason;
        EXPECT_EQ(y.use->lastUsed, "Crate");
        EXPECT_EQ(r.stepsDone, 3);
        // The view ray really is on the crate now.
        Camera* cam = Camera::Main();
        MeshHit hit = MeshRenderer::Pick(cam->ScreenPointToRay(world.engine().ScreenSize() * 0.5f));
        ASSERT_NE(hit.renderer, nullptr);
        EXPECT_EQ(hit.renderer->name(), "Crate");
        // A hand's pace: turning round takes more than a frame or two.
        EXPECT_GT(r.frames, 3);
    }
}

TEST(Bot, ClicksButtonsAndTypesIntoFields) {
    TestWorld world;
    Yard y = BuildYard();
    y.start->onClick.AddListener([&] { ++y.clicks; });
    y.field->onEndEdit.AddListener([&](const std::string& s) { y.submitted = s; });
    world.Step();
    Bot bot;
    std::vector<std::string> said;
    bot.log = [&](const std::string& line) { said.push_back(line); };
    Rect startRect = RectTransform::Of(y.start->object()).ScreenRect();
    bot.ClickIfShown("Tip Button", 5)  // never shows: the bot carries on
        .ClickButton("Start Button")
        .WaitUntil("the start was heard", [&] { return y.clicks == 1; }, 5)
        // The same button clicked with the mouse, through the input model.
        .ClickAt(startRect.Center())
        .WaitUntil("the mouse click was heard", [&] { return y.clicks == 2; }, 5)
        .TypeInto("Name Field", "Ada")
        .WaitUntil("the name was submitted", [&] { return y.submitted == "Ada"; }, 5)
        .HoldButton("Use Button", 10)
        .WaitFrames(3);
    Bot::Result r = bot.Run(world.engine(), kFrame, 200);
    ASSERT_TRUE(r.success) << r.failedStep << ": " << r.reason;
    EXPECT_EQ(y.field->text(), "Ada");
    EXPECT_FALSE(y.field->isFocused());
    EXPECT_EQ(y.clicks, 2);
    // The on-screen button held E for as long as it was pressed: one press, ten frames.
    EXPECT_EQ(y.use->presses, 1);
    EXPECT_NEAR(y.use->framesHeld, 10, 1);
    // It says what it does, step by step.
    ASSERT_GE(said.size(), 2u);
    EXPECT_NE(said[0].find("click 'Tip Button' if it shows"), std::string::npos);
    EXPECT_NE(said[2].find("click 'Start Button'"), std::string::npos);
}

TEST(Bot, FailsLoudlyNamingTheStepAndWhy) {
    struct Case {
        const char* name;
        std::function<void(Bot&)> script;
        bool withLook;
        std::string step;
        std::string reasonHas;
        int frameLimit;
    };
    const Case cases[] = {
        {"a hidden button", [](Bot& b) { b.ClickButton("Hidden Button", 20); }, true, "click 'Hidden Button'",
         "no visible widget", 60},
        {"no such object", [](Bot& b) { b.AimAt("Unicorn", 20); }, true, "aim at 'Unicorn'", "not in the scene", 60},
        {"nothing turns the view", [](Bot& b) { b.AimAt("Crate", 60); }, false, "aim at 'Crate'",
         "has not turned", 200},
        {"a wall in the way", [](Bot& b) { b.AimAt("Hidden Crate", 200); }, true, "aim at 'Hidden Crate'",
         "hits 'Wall'", 400},
        {"a condition that never holds", [](Bot& b) { b.WaitFrames(2).WaitUntil("pigs fly", [] { return false; }, 30); },
         true, "wait until pigs fly", "gave up after 30 frames", 100},
        {"the whole run out of frames", [](Bot& b) { b.WaitFrames(500); }, true, "wait 500 frames",
         "limit of 50 frames", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        BuildYard(c.withLook);
        world.Step();
        Bot bot;
        c.script(bot);
        Bot::Result r = bot.Run(world.engine(), kFrame, c.frameLimit);
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.failedStep, c.step);
        EXPECT_NE(r.reason.find(c.reasonHas), std::string::npos) << r.reason;
        EXPECT_LE(r.frames, c.frameLimit);
    }
}

TEST(Bot, AimsThroughTheFirstPersonControllerAtColliders) {
    TestWorld world;
    Object* player = CreateObject("Player");
    player->transform.localPosition = {0, 0, 0};
    auto* fpc = player->AddComponent<FirstPersonController>();
    fpc->canMove = false;
    Object* head = CreateObject("Head", player);
    head->transform.localPosition = {0, fpc->eyeHeight, 0};
    head->AddComponent<Camera>();
    fpc->cameraObject = head;
    // A crate up and behind on the right, known to the physics world only (nothing drawn).
    Object* crate = CreateObject("Crate");
    crate->transform.localPosition = {5, 4, -5};
    crate->AddComponent<BoxCollider>();
    world.Step(2);
    Bot bot;
    bot.AimAt("Crate", 400);
    Bot::Result r = bot.Run(world.engine(), kFrame, 500);
    ASSERT_TRUE(r.success) << r.failedStep << ": " << r.reason;
    auto hit = Physics::Raycast(Camera::Main()->ScreenPointToRay(world.engine().ScreenSize() * 0.5f));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, crate);
    EXPECT_LT(fpc->pitch(), 0);  // it looked up
}

TEST(Bot, PlaysTheSameWayEveryRun) {
    auto play = [] {
        TestWorld world;
        Yard y = BuildYard();
        world.Step();
        Bot bot;
        bot.AimAt("Crate").TapKey(KeyCode::E).ClickButton("Start Button").AimAt("Wall").TapKey(KeyCode::E);
        Bot::Result r = bot.Run(world.engine(), kFrame, 2000);
        EXPECT_TRUE(r.success) << r.reason;
        return std::make_tuple(r.frames, y.look->yaw, y.look->pitch, y.use->lastUsed);
    };
    auto first = play();
    EXPECT_EQ(first, play());
    EXPECT_EQ(std::get<3>(first), "Wall");
}

// Walking as a player does: W held and the view turned with the mouse, around a wall along the mesh.
TEST(Bot, WalksAroundAWallToATarget) {
    TestWorld world;
    Object* ground = CreateObject("Ground");
    ground->transform.localPosition = {0, -0.5f, 0};
    ground->transform.localScale = {30, 1, 30};
    ground->AddComponent<BoxCollider>();
    ground->AddComponent<NavMeshSurface>();
    Object* wall = CreateObject("Wall");
    wall->transform.localPosition = {0, 1, 4};
    wall->transform.localScale = {8, 2, 0.5f};
    wall->AddComponent<BoxCollider>();
    wall->AddComponent<NavMeshObstacle>()->carve = true;
    Object* goal = CreateObject("Goal");
    goal->transform.localPosition = {0, 0.5f, 9};
    Object* player = CreateObject("Player");
    auto* fpc = player->AddComponent<FirstPersonController>();
    Object* head = CreateObject("Head", player);
    head->transform.localPosition = {0, fpc->eyeHeight, 0};
    head->AddComponent<Camera>();
    fpc->cameraObject = head;
    ASSERT_TRUE(Navigation::Rebuild());
    world.Step(2);
    Bot bot;
    bot.WalkTo("the goal", [goal] { return goal; }, 1.0f, 60 * 20);
    Bot::Result r = bot.Run(world.engine(), kFrame, 60 * 25);
    ASSERT_TRUE(r.success) << r.failedStep << ": " << r.reason;
    Vec3 at = player->transform.Position();
    EXPECT_LT((Vec3{at.x, 0, at.z} - Vec3{0, 0, 9}).Length(), 1.3f);
    world.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));  // let go on arrival
}

// A parked car is solid but not carved out of the mesh: the way along the mesh runs straight into it, so
// the walk goes round it corner by corner to a target standing close behind it.
TEST(Bot, WalksRoundSomethingTheMeshDoesNotKnow) {
    TestWorld world;
    Object* ground = CreateObject("Ground");
    ground->transform.localPosition = {0, -0.5f, 0};
    ground->transform.localScale = {30, 1, 30};
    ground->AddComponent<BoxCollider>();
    ground->AddComponent<NavMeshSurface>();
    Object* car = CreateObject("Car");
    car->transform.localPosition = {0.6f, 0.8f, 4};
    car->transform.localScale = {5, 1.6f, 2.2f};
    car->AddComponent<BoxCollider>();
    Object* goal = CreateObject("Driver");
    goal->transform.localPosition = {0, 0.9f, 5.7f};
    Object* player = CreateObject("Player");
    auto* fpc = player->AddComponent<FirstPersonController>();
    Object* head = CreateObject("Head", player);
    head->transform.localPosition = {0, fpc->eyeHeight, 0};
    head->AddComponent<Camera>();
    fpc->cameraObject = head;
    ASSERT_TRUE(Navigation::Rebuild());
    world.Step(2);
    Bot bot;
    bot.WalkTo("the driver", [goal] { return goal; }, 1.4f, 60 * 20);
    Bot::Result r = bot.Run(world.engine(), kFrame, 60 * 25);
    ASSERT_TRUE(r.success) << r.failedStep << ": " << r.reason;
    Vec3 at = player->transform.Position();
    EXPECT_GT(at.z, 5.0f);  // on the driver's side of the car
}

// A script that decides as it goes: each decision adds its steps right after itself, ahead of what was
// already planned, and a decision that ends with another one loops until the game says stop.
TEST(Bot, DecidesItsNextStepsWhenItGetsThere) {
    TestWorld world;
    Yard y = BuildYard();
    y.start->onClick.AddListener([&] { ++y.clicks; });
    world.Step();
    Bot bot;
    std::vector<std::string> order;
    int& rounds = bot.Keep<int>(0);
    std::function<void(Bot&)> round = [&](Bot& b) {
        b.ClickButton("Start Button").Note("round").WaitUntil("heard", [&] { return y.clicks == rounds + 1; }, 5);
        b.Expand("whether to go on", [&](Bot& more) {
            order.push_back("round " + std::to_string(++rounds));
            if (rounds < 3) round(more);
        });
    };
    bot.Expand("the first round", round).WaitUntil("all rounds done", [&] {
        order.push_back("last step");
        return true;
    }, 5);
    Bot::Result r = bot.Run(world.engine(), kFrame, 200);
    ASSERT_TRUE(r.success) << r.failedStep << ": " << r.reason;
    EXPECT_EQ(y.clicks, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"round 1", "round 2", "round 3", "last step"}));
}

// Something that comes up at any time (a pop-up over the buttons) is dealt with whenever it shows; the
// step it interrupted waits without using up its frames and then carries on.
TEST(Bot, DealsWithWhatComesUpWhateverTheStep) {
    TestWorld world;
    Yard y = BuildYard();
    y.start->onClick.AddListener([&] { ++y.clicks; });
    world.Step();
    Bot bot;
    int popupFrames = 0, handled = 0;
    bot.Whenever("the pop-up", [&] {
        if (popupFrames <= 0) return false;
        --popupFrames;
        ++handled;
        return true;
    });
    bot.WaitUntil("the pop-up comes", [&] {
           popupFrames = 50;
           return true;
       }, 1)
        .WaitFrames(3)
        .ClickButton("Start Button", 5)
        .WaitUntil("heard", [&] { return y.clicks == 1; }, 5);
    Bot::Result r = bot.Run(world.engine(), kFrame, 200);
    ASSERT_TRUE(r.success) << r.failedStep << ": " << r.reason;
    EXPECT_EQ(handled, 50);
    EXPECT_EQ(y.clicks, 1);
}
