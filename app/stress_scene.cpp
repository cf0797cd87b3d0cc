// The stress scene: 300 shapes of every kind, outlines, particles, an arrow and a full interface (panels,
// labels, buttons, a slider, a field, a scroll list and a world-space tag) under a circling camera, for
// measuring the frame rate the way a busy moment of the game would load it.
#include <string>

#include "app/scenes.h"
#include "platform/core/camera.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/offscreen_indicator.h"
#include "platform/render/outline.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sun_light.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace app {

using namespace fw;

namespace {

// Counts the ground as well: BuildStress makes 299 small shapes and one plane.
constexpr int kShapes = 300;

class Orbit final : public Component {
public:
    float angle = 0;

protected:
    void Update() override {
        // Degrees, at 10 a second, so a full circle takes 36 seconds whatever the frame rate. At
        // angle 0 the camera stands at (0, 11, 26).
        angle += 10 * Time::DeltaTime();
        float a = angle * kDeg2Rad;
        transform().SetPosition({std::sin(a) * 26, 11, std::cos(a) * 26});
        // Has to follow the move: the direction to the centre depends on the new position.
        transform().LookAt({0, 0, 0});
    }
};

class Spin final : public Component {
public:
    float speed = 45;

protected:
    void Update() override { transform().Rotate({0, speed * Time::DeltaTime(), 0}); }
};

// Hangs every widget on one canvas. No handlers are attached here, as the widgets are there for
// the cost of laying out and drawing them. Offsets and sizes are chosen for a canvas 1280 wide.
void BuildInterface() {
    Canvas* hud = UiFactory::CreateCanvas("HUD");
    Object& root = hud->object();
    // A top bar of counters.
    Image* bar = UiFactory::CreatePanel(root, "Top Bar", Color{0.1f, 0.12f, 0.18f, 0.85f});
    RectTransform::Of(bar->object()).SetAnchored(Anchor::Top, {0, 0}, {1280, 64});
    const char* counters[] = {"Coins 1250", "Level 7", "Day 3  09:40", "Jobs 2/5", "XP 340/500"};
    for (int i = 0; i < 5; ++i) {
        Label* l = UiFactory::CreateLabel(bar->object(), "Counter", counters[i], 24, TextAlignment::MiddleCenter);
        l->color = Color::White();
        // Steps of 250 with a width of 230 leave 20 between neighbours; the offsets run from 20 to
        // 1020, so five labels fit the 1280 bar.
        RectTransform::Of(l->object()).SetAnchored(Anchor::Left, {20.0f + float(i) * 250, 0}, {230, 50});
    }
    // A side panel with a list of orders.
    Image* side = UiFactory::CreatePanel(root, "Orders Panel", Color{0.97f, 0.97f, 0.95f, 0.94f});
    side->sprite = UiSprites::kPanel;
    RectTransform::Of(side->object()).SetAnchored(Anchor::Right, {20, -20}, {360, 520});
    Label* title = UiFactory::CreateLabel(side->object(), "Orders Title", "Orders", 30, TextAlignment::UpperCenter);
    title->bold = true;
    RectTransform::Of(title->object()).SetAnchored(Anchor::Top, {0, 14}, {320, 40});
    ScrollRect* list = UiFactory::CreateScrollView(side->object(), "Orders List", {320, 330});
    RectTransform::Of(list->object()).SetAnchored(Anchor::Top, {0, 64}, {320, 330});
    // The path has to match the names CreateScrollView gives its children; if it is not found the
    // list simply stays empty. Twelve rows of 48 need at least 576, more than the 330 of the view,
    // so there is something to clip and scroll.
    if (Transform* content = list->transform().Find("Viewport/Content"))
        for (int i = 0; i < 12; ++i) {
            Button* b = UiFactory::CreateButton(content->object(), "Order " + std::to_string(i),
                                                "Order #" + std::to_string(100 + i) + "  -  tyre patch", {300, 48});
            RectTransform::Of(b->object()).SetHeight(48);
        }
    Slider* volume = UiFactory::CreateSlider(side->object(), "Volume Slider", 0, 1, 0.6f);
    RectTransform::Of(volume->object()).SetAnchored(Anchor::Bottom, {0, 70}, {300, 28});
    InputField* field = UiFactory::CreateInputField(side->object(), "Search Field", "Search orders");
    RectTransform::Of(field->object()).SetAnchored(Anchor::Bottom, {0, 16}, {300, 44});
    // A row of action buttons.
    const char* actions[] = {"Use", "Drop", "Shop", "Missions", "Settings"};
    for (int i = 0; i < 5; ++i) {
        Button* b = UiFactory::CreateButton(root, std::string(actions[i]) + " Button", actions[i], {170, 60});
        // A step of 186 leaves 16 between buttons 170 wide; the fifth sits at 24 + 4 * 186 = 768.
        RectTransform::Of(b->object()).SetAnchored(Anchor::BottomLeft, {24.0f + float(i) * 186, 24}, {170, 60});
    }
    // A progress gauge and a radial timer.
    Image* gauge = UiFactory::CreateImage(root, "Gauge", UiSprites::kSliderFill, Color::Rgb(80, 200, 90));
    gauge->fillAmount = 0.65f;
    RectTransform::Of(gauge->object()).SetAnchored(Anchor::TopLeft, {24, 90}, {300, 22});
    Image* timer = UiFactory::CreateImage(root, "Timer", "Circle", Color::Rgb(255, 190, 40));
    timer->fillMethod = FillMethod::Radial360;
    timer->fillAmount = 0.7f;
    RectTransform::Of(timer->object()).SetAnchored(Anchor::TopLeft, {340, 80}, {44, 44});
    Label* help = UiFactory::CreateLabel(root, "Help Label",
                                         "A long line of help text that wraps across two lines inside its box "
                                         "so that wrapping is part of the measured frame.",
                                         20, TextAlignment::UpperLeft);
    help->color = Color::White();
    RectTransform::Of(help->object()).SetAnchored(Anchor::TopLeft, {24, 130}, {420, 60});
}

void BuildStress(Scene&) {
    Object* sun = CreateObject("Sun");
    sun->transform.localRotation = Quat::Euler(50, -30, 0);
    sun->AddComponent<SunLight>();
    Object* ground = CreateObject("Ground");
    ground->transform.localScale = {120, 1, 120};
    auto* g = ground->AddComponent<MeshRenderer>();
    g->primitive = PrimitiveType::Plane;
    g->color = Color::Rgb(110, 140, 90);

    const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                   PrimitiveType::Capsule, PrimitiveType::Cone};
    // Shapes per row. The 299 shapes fill 16 rows of 18 and put 11 in the last; at 2.2 apart, x
    // runs from -19.8 to 17.6 and z from -17.6 to 17.6, inside the camera's circle of radius 26
    // except near the corners.
    const int side = 18;
    for (int i = 0; i < kShapes - 1; ++i) {
        int gx = i % side, gz = i / side;
        Object* o = CreateObject("Shape " + std::to_string(i));
        // One of five scales from 0.6 to 1.8 in steps of 0.3, repeatable without a random
        // generator. For i = 1, 7 % 5 = 2 gives 1.2 and a y position of 0.6. Since the kind also
        // follows i % 5, each kind keeps one height: boxes 0.6, spheres 1.8.
        float h = 0.6f + float((i * 7) % 5) * 0.3f;
        o->transform.localPosition = {(float(gx) - side / 2.0f) * 2.2f, h * 0.5f, (float(gz) - 8) * 2.2f};
        o->transform.localScale = {1.0f, h, 1.0f};
        auto* r = o->AddComponent<MeshRenderer>();
        r->primitive = kinds[i % 5];
        // The multipliers scatter the colours the same way on every run, with red from 0.35 to
        // 0.95 and green and blue from 0.3 to 0.9. Every 23rd shape, 13 in all, is see-through, so
        // blending is part of the load.
        r->color = Color{0.35f + 0.6f * float((i * 37) % 11) / 10.0f, 0.3f + 0.6f * float((i * 53) % 7) / 6.0f,
                         0.3f + 0.6f * float((i * 29) % 5) / 4.0f, (i % 23 == 0) ? 0.6f : 1.0f};
        r->castShadow = i % 3 == 0;
        // The modulos below set the share of each extra cost: 75 shapes spin, at 20 to 100 degrees
        // a second, and 6 carry an outline. Changing kShapes changes these counts too.
        if (i % 4 == 0) o->AddComponent<Spin>()->speed = 20.0f + float(i % 9) * 10;
        if (i % 50 == 0) o->AddComponent<Outline>();
        // Picks 5, 65, 125, 185 and 245. None of them divides by 4, so the smoke never hangs on a
        // spinning shape.
        if (i % 60 == 5) {
            Object* fx = CreateObject("Smoke", o);
            fx->transform.localPosition = {0, 0.6f, 0};
            auto* p = fx->AddComponent<ParticleEffect>();
            p->rate = 25;
            p->lifetime = 2;
        }
    }
    Object* camObj = CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    // Has to reach the marker at z = -200, which is about 226 away when the camera is on the far
    // side of its circle.
    cam->farClipPlane = 300;
    camObj->AddComponent<Orbit>();
    auto* arrow = camObj->AddComponent<OffscreenIndicator>();
    Object* far = CreateObject("Far Marker");
    // Far outside the circle the camera flies, so the marker passes in and out of view as the
    // camera turns and the arrow meets both cases.
    far->transform.localPosition = {0, 0, -200};
    arrow->target = far;

    Canvas* tag = UiFactory::CreateWorldCanvas("Tag", {240, 60}, nullptr, 0.01f);
    tag->faceCamera = true;
    // Floats above the point the camera circles and looks at, so the tag stays in view throughout.
    tag->transform().localPosition = {0, 3, 0};
    UiFactory::CreatePanel(tag->object(), "Tag Back", Color{0.1f, 0.1f, 0.1f, 0.8f});
    UiFactory::CreateLabel(tag->object(), "Tag Label", "Stress test", 30)->color = Color::White();

    BuildInterface();
}

}  // namespace

// Leaves the script empty, so a bare --autoplay has nothing to play here, and mouse look off,
// since Orbit sets the camera every frame.
SceneEntry StressScene() {
    SceneEntry e;
    e.buildIndex = 11;
    e.name = "Stress";
    e.description = "300 shapes and a full interface, for measuring the frame rate";
    e.build = BuildStress;
    return e;
}

}  // namespace app
