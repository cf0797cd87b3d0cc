// The demo yard: a small garage with a car on a lift, a desk with a toolbox, a mechanic, a panel with a
// button and a name field, and a camera that circles until the player takes the mouse. It shows every part
// of the renderer and gives the bot something to play until the game's own scenes arrive.
#include <string>

#include "app/scenes.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/offscreen_indicator.h"
#include "platform/render/outline.h"
#include "platform/render/particle_effect.h"
#include "platform/render/picture_quad.h"
#include "platform/render/sun_light.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace app {

using namespace fw;

namespace {

// Makes an object with one primitive mesh. The position is the middle of the shape, so a desk leg
// 0.8 high sits at 0.4. Size is stored as local scale and therefore stretches children too; the
// car, the desk and the mechanic hang their parts on a plain object, which keeps the parts' sizes
// true.
Object* Shape(const std::string& name, PrimitiveType type, Vec3 position, Vec3 size, Color color,
              Object* parent = nullptr, Vec3 euler = {}) {
    Object* o = CreateObject(name, parent);
    o->transform.localPosition = position;
    o->transform.localRotation = Quat::Euler(euler);
    o->transform.localScale = size;
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = type;
    r->color = color;
    return o;
}

// Marks something the player can use, and what using it says.
class DemoUsable final : public Component {
public:
    // Shown as it stands in the status label, except for the value "greet", which DemoUse turns
    // into a greeting by name.
    std::string what;
    int uses = 0;
};

// Circles the yard slowly until the player moves the mouse or walks; then looks with the mouse (or the
// right stick) and walks with WASD (or the left stick) at eye height.
class DemoViewer final : public Component {
public:
    Vec3 focus{0, 1.2f, 5};
    float radius = 11;
    float height = 4.2f;
    float orbitSpeed = 7;       // degrees a second
    float sensitivity = 0.15f;  // degrees per pixel of mouse movement
    float stickSpeed = 120;     // degrees a second at full right stick
    float walkSpeed = 3.5f;
    // Set at the first look or walk input and not cleared again, so the orbit does not come back.
    bool manual = false;

protected:
    void Start() override { Place(); }
    void Update() override {
        float dt = Time::DeltaTime();
        Vec2 look = Input::MouseDelta();
        // The stick is converted to mouse pixels so that both go through the same sensitivity
        // below. At full tilt and 1/60 s that is 120 / 60 / 0.15 = 13.3 pixels, which turn back
        // into 2 degrees. Sensitivity must not be zero.
        look += Vec2{Input::GetAxis("Look X"), Input::GetAxis("Look Y")} * (stickSpeed * dt / sensitivity);
        Vec2 walk{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
        if (!manual && (look.Length() > 0 || walk.Length() > 0) && !Ui::IsTyping()) {
            manual = true;
            // Yaw and pitch are read from where the orbit was looking, so the view does not jump
            // at the takeover. From the starting place the forward vector is about (0.32, -0.36,
            // 0.88), which gives yaw 20 and pitch -20.9 degrees.
            Vec3 f = transform().Forward();
            yaw_ = std::atan2(f.x, f.z) * kRad2Deg;
            // Rounding can leave f.y a hair beyond 1, where asin returns NaN, hence the clamp.
            pitch_ = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg;
        }
        if (!manual) {
            angle_ += orbitSpeed * dt;
            Place();
            return;
        }
        yaw_ += look.x * sensitivity;
        // Positive pitch_ looks up, while a positive x angle in Euler tips the view down, hence
        // the minus sign when the rotation is set. Stopping at 80 degrees keeps the view from
        // going over the top.
        pitch_ = std::clamp(pitch_ + look.y * sensitivity, -80.0f, 80.0f);
        transform().SetRotation(Quat::Euler(-pitch_, yaw_, 0));
        if (Ui::IsTyping()) return;
        // Walking uses the yaw alone, so looking up or down neither slows the player nor lifts
        // them off the ground.
        Quat heading = Quat::Euler(0, yaw_, 0);
        Vec3 move = heading * Vec3{walk.x, 0, walk.y};
        Vec3 p = transform().Position() + move * (walkSpeed * dt);
        // The drop is 2 units a second: leaving the orbit at 1.2 + 4.2 = 5.4, the camera reaches
        // 1.6 after 1.9 seconds of updates.
        p.y = std::max(1.6f, p.y - 2.0f * dt);  // settle to eye height after leaving the orbit
        transform().SetPosition(p);
    }

private:
    void Place() {
        float a = angle_ * kDeg2Rad;
        transform().SetPosition(focus + Vec3{std::sin(a) * radius, height, std::cos(a) * radius});
        transform().LookAt(focus);
    }
    // In degrees. Starting at 200 puts the camera at about (-3.8, 5.4, -5.3), on the road side,
    // looking towards the open front of the garage.
    float angle_ = 200;
    float yaw_ = 0, pitch_ = 0;
};

// What the player looks at is outlined when it can be used; E uses it.
class DemoUse final : public Component {
public:
    Ref<Label> status;
    Ref<InputField> nameField;
    Ref<AudioSource> sound;

protected:
    void Update() override {
        Camera* cam = Camera::Main();
        if (!cam) return;
        // The ray goes through the middle of the screen, where BuildInterface draws the crosshair,
        // and not through the mouse pointer.
        Ray ray = cam->ScreenPointToRay(engine().ScreenSize() * 0.5f);
        MeshHit hit = MeshRenderer::Pick(ray, 40);
        // The ray hits a single part, such as a wheel, while DemoUsable sits on the root of the
        // car or the mechanic, so the search goes up through the parents. A wall or the ground
        // gives null.
        DemoUsable* usable = hit.renderer ? hit.renderer->GetComponentInParent<DemoUsable>() : nullptr;
        // Outlines are switched only when the target changes, the old one off before the new one
        // on. Looking at nothing usable stores null, so looking back at the same thing lights it
        // again.
        if (usable != hovered_.Get()) {
            if (auto* old = hovered_.Get())
                if (auto* o = old->GetComponent<Outline>()) o->SetEnabled(false);
            hovered_ = usable;
            if (usable)
                if (auto* o = usable->GetComponent<Outline>()) o->SetEnabled(true);
        }
        // Comes after the outline work so that highlighting goes on while the player types; an E
        // typed into the name field does not count as a use.
        if (!usable || Ui::IsTyping() || !Input::GetKeyDown(KeyCode::E)) return;
        ++usable->uses;
        std::string name = nameField && !nameField->text().empty() ? nameField->text() : "friend";
        if (status) status->text = usable->what == "greet" ? "Mechanic: Hello, " + name + "!" : usable->what;
        if (sound) sound->PlayOneShot(AudioClips::Get("objective_complete"), 0.7f);
    }

private:
    Ref<DemoUsable> hovered_;
};

// Builds the car around a root at ground level with its front towards +z: wheels 0.72 across,
// centred at 0.36, touch local height 0. Outline and DemoUsable go on the root together because
// DemoUse looks for both on one object.
Object* BuildCar(Vec3 at) {
    Object* car = CreateObject("Car");
    car->transform.localPosition = at;
    const Color paint = Color::Rgb(200, 40, 36), glass = Color::Rgb(70, 95, 120), tyre = Color::Rgb(28, 28, 30);
    auto* body = Shape("Body", PrimitiveType::Box, {0, 0.62f, 0}, {1.8f, 0.6f, 4.1f}, paint, car)->GetComponent<MeshRenderer>();
    body->castShadow = true;
    Shape("Cabin", PrimitiveType::Box, {0, 1.16f, -0.15f}, {1.6f, 0.5f, 2.1f}, glass, car);
    Shape("Roof", PrimitiveType::Box, {0, 1.43f, -0.15f}, {1.64f, 0.06f, 1.9f}, paint, car);
    Shape("Bumper Front", PrimitiveType::Box, {0, 0.42f, 2.08f}, {1.84f, 0.2f, 0.12f}, Color::Rgb(60, 60, 64), car);
    Shape("Bumper Rear", PrimitiveType::Box, {0, 0.42f, -2.08f}, {1.84f, 0.2f, 0.12f}, Color::Rgb(60, 60, 64), car);
    for (float x : {-0.62f, 0.62f}) {
        auto* lamp = Shape("Headlight", PrimitiveType::Box, {x, 0.7f, 2.06f}, {0.34f, 0.14f, 0.04f},
                           Color::Rgb(255, 244, 200), car)->GetComponent<MeshRenderer>();
        lamp->emissive = Color{0.5f, 0.48f, 0.35f, 0};
        auto* tail = Shape("Tail Light", PrimitiveType::Box, {x, 0.72f, -2.06f}, {0.3f, 0.12f, 0.04f},
                           Color::Rgb(255, 40, 30), car)->GetComponent<MeshRenderer>();
        tail->emissive = Color{0.4f, 0.02f, 0.0f, 0};
    }
    for (float x : {-0.9f, 0.9f})
        for (float z : {-1.3f, 1.35f}) {
            // A cylinder stands along y, so the 90 degree turn about z lays it along the axle:
            // 0.72 is then the wheel's diameter and 0.28 its width.
            Shape("Wheel", PrimitiveType::Cylinder, {x, 0.36f, z}, {0.72f, 0.28f, 0.72f}, tyre, car, {0, 0, 90});
            Shape("Hub", PrimitiveType::Cylinder, {x * 1.09f, 0.36f, z}, {0.36f, 0.04f, 0.36f},
                  Color::Rgb(180, 182, 188), car, {0, 0, 90});
        }
    auto* outline = car->AddComponent<Outline>();
    outline->SetEnabled(false);
    // DemoYardScript waits for this exact text in the status label, so the two must be changed
    // together.
    car->AddComponent<DemoUsable>()->what = "Car selected: the engine needs a check";

    Object* exhaust = CreateObject("Exhaust", car);
    exhaust->transform.localPosition = {0.55f, 0.35f, -2.2f};
    auto* smoke = exhaust->AddComponent<ParticleEffect>();
    smoke->kind = ParticleKind::Smoke;
    smoke->color = {0.78f, 0.78f, 0.8f, 0.45f};
    smoke->rate = 10;
    smoke->lifetime = 2.2f;
    smoke->size = 0.22f;
    smoke->speed = 0.5f;
    return car;
}

// Builds the garage with its open side towards -z, facing the road. Parts without a parent are
// placed in world coordinates, so moving the lift also means moving the car in BuildDemo.
void BuildGarage() {
    const Color wall = Color::Rgb(222, 214, 196), trim = Color::Rgb(64, 92, 140), floor = Color::Rgb(150, 150, 146);
    Shape("Garage Floor", PrimitiveType::Box, {0, 0.03f, 6}, {10, 0.06f, 8}, floor);
    // Walls meet without overlapping: faces that share a plane flicker as the camera moves.
    Shape("Back Wall", PrimitiveType::Box, {0, 2, 10}, {10.3f, 4, 0.3f}, wall);
    // A length of 8 centred on 5.85 runs from 1.85 to 9.85, and 9.85 is the inner face of the back
    // wall (10 - 0.15), so the two touch there without overlapping.
    Shape("Left Wall", PrimitiveType::Box, {-5, 2, 5.85f}, {0.3f, 4, 8.0f}, wall);
    Shape("Right Wall", PrimitiveType::Box, {5, 2, 5.85f}, {0.3f, 4, 8.0f}, wall);
    Shape("Roof", PrimitiveType::Box, {0, 4.15f, 6}, {10.8f, 0.3f, 8.8f}, trim);
    Shape("Front Beam", PrimitiveType::Box, {0, 3.75f, 2.0f}, {9.7f, 0.5f, 0.3f}, trim);
    Object* sign = Shape("Sign Board", PrimitiveType::Box, {0, 4.9f, 1.9f}, {4.6f, 0.9f, 0.12f}, Color::Rgb(28, 40, 70));
    // The sign's letters, on a world-space canvas just in front of the board.
    Canvas* signCanvas = UiFactory::CreateWorldCanvas("Sign Text", {460, 90}, nullptr, 0.01f);
    // The board has no parent, so its local position is its world position. Its face is 0.06 from
    // its centre and the canvas 0.08, which leaves the letters 0.02 clear. At 0.01 a unit, 460 x
    // 90 comes to 4.6 x 0.9, the size of the board.
    signCanvas->transform().localPosition = sign->transform.localPosition + Vec3{0, 0, -0.08f};
    Label* signLabel = UiFactory::CreateLabel(signCanvas->object(), "Sign Label", "FERROWIND GARAGE", 40);
    signLabel->color = Color::Rgb(255, 210, 90);
    signLabel->bold = true;

    // The lift: two posts, arms under the car, a base plate.
    const Color lift = Color::Rgb(40, 120, 190);
    Shape("Lift Base", PrimitiveType::Box, {-2.4f, 0.08f, 6}, {3.6f, 0.1f, 4.6f}, Color::Rgb(90, 94, 100));
    for (float x : {-4.0f, -0.8f}) {
        Shape("Lift Post", PrimitiveType::Box, {x, 1.3f, 6}, {0.32f, 2.6f, 0.32f}, lift);
        Shape("Lift Arm", PrimitiveType::Box, {x + (x < -2 ? 0.55f : -0.55f), 0.28f, 6}, {1.1f, 0.12f, 0.2f}, lift);
    }
    // The desk with its toolbox and a wrench.
    Object* desk = CreateObject("Desk");
    desk->transform.localPosition = {3.2f, 0, 8.6f};
    Shape("Desk Top", PrimitiveType::Box, {0, 0.82f, 0}, {2.0f, 0.08f, 0.9f}, Color::Rgb(150, 100, 60), desk);
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.38f, 0.38f})
            Shape("Desk Leg", PrimitiveType::Box, {x, 0.4f, z}, {0.08f, 0.8f, 0.08f}, Color::Rgb(90, 60, 36), desk);
    Object* toolbox = Shape("Toolbox", PrimitiveType::Box, {-0.4f, 1.03f, 0}, {0.6f, 0.34f, 0.34f}, Color::Rgb(210, 30, 30), desk);
    // A child of the scaled toolbox, so the numbers are fractions of it: 0.62 x 0.34 puts the
    // handle 0.21 above the box's centre, and 0.5 x 0.6 makes it 0.3 long.
    Shape("Toolbox Handle", PrimitiveType::Box, {0, 0.62f, 0}, {0.5f, 0.12f, 0.12f}, Color::Rgb(30, 30, 30), toolbox);
    Shape("Wrench Handle", PrimitiveType::Cylinder, {0.45f, 0.9f, 0}, {0.05f, 0.5f, 0.05f}, Color::Rgb(190, 192, 198), desk,
          {0, 30, 90});
    Shape("Wrench Head", PrimitiveType::Box, {0.68f, 0.9f, 0.13f}, {0.14f, 0.04f, 0.1f}, Color::Rgb(190, 192, 198), desk,
          {0, 30, 0});
    // A water basin with bubbles, for finding punctures.
    Shape("Water Basin", PrimitiveType::Box, {3.6f, 0.35f, 4.2f}, {1.2f, 0.7f, 0.8f}, Color::Rgb(80, 84, 92));
    auto* water = Shape("Water", PrimitiveType::Box, {3.6f, 0.71f, 4.2f}, {1.05f, 0.02f, 0.65f},
                        Color{0.3f, 0.55f, 0.85f, 0.75f})->GetComponent<MeshRenderer>();
    water->emissive = {0.02f, 0.05f, 0.1f, 0};
    Object* bubbles = CreateObject("Bubbles");
    bubbles->transform.localPosition = {3.6f, 0.72f, 4.2f};
    auto* fx = bubbles->AddComponent<ParticleEffect>();
    fx->kind = ParticleKind::Bubbles;
    fx->color = {0.85f, 0.95f, 1.0f, 0.9f};
    fx->rate = 6;
    fx->lifetime = 0.9f;
    fx->size = 0.09f;
    fx->speed = 0.25f;
    fx->spread = 0.3f;
}

// Lays overlapping planes at slightly different heights so that they do not flicker: grass at
// -0.02, yard at 0, road at 0.005, marks at 0.01. The yard reaches z = 3 - 11 = -8 and the road
// -10 + 3.5 = -6.5, so those two do overlap.
void BuildYard() {
    Shape("Grass", PrimitiveType::Plane, {0, -0.02f, 0}, {240, 1, 240}, Color::Rgb(96, 140, 72));
    Shape("Yard", PrimitiveType::Plane, {0, 0, 3}, {30, 1, 22}, Color::Rgb(118, 118, 122));
    Shape("Road", PrimitiveType::Plane, {0, 0.005f, -10}, {120, 1, 7}, Color::Rgb(60, 60, 64));
    for (int i = -10; i <= 10; ++i)
        Shape("Road Mark", PrimitiveType::Plane, {float(i) * 6, 0.01f, -10}, {2.4f, 1, 0.18f}, Color::Rgb(235, 235, 230));
    for (Vec3 p : {Vec3{-6.5f, 0, 0.5f}, Vec3{-6.5f, 0, -1.5f}, Vec3{6.5f, 0, 0.5f}}) {
        Object* cone = Shape("Traffic Cone", PrimitiveType::Cone, p + Vec3{0, 0.35f, 0}, {0.42f, 0.7f, 0.42f},
                             Color::Rgb(255, 120, 20));
        cone->GetComponent<MeshRenderer>()->castShadow = true;
        Shape("Cone Stripe", PrimitiveType::Cylinder, p + Vec3{0, 0.38f, 0}, {0.25f, 0.08f, 0.25f}, Color::White());
    }
    // Tyres 0.26 thick are stacked 0.27 apart, so a gap of 0.01 keeps their faces off a shared
    // plane.
    for (int i = 0; i < 4; ++i)
        Shape("Tyre", PrimitiveType::Cylinder, {-6.2f, 0.14f + float(i) * 0.27f, 7.5f}, {0.8f, 0.26f, 0.8f},
              Color::Rgb(30, 30, 32));
    Shape("Oil Drum", PrimitiveType::Cylinder, {6.3f, 0.5f, 8.8f}, {0.6f, 1.0f, 0.6f}, Color::Rgb(30, 110, 60))
        ->GetComponent<MeshRenderer>()->castShadow = true;
    // A lamp post with a glowing lamp.
    Shape("Lamp Post", PrimitiveType::Cylinder, {-7.5f, 2.2f, -3}, {0.14f, 4.4f, 0.14f}, Color::Rgb(50, 52, 56));
    auto* lamp = Shape("Lamp", PrimitiveType::Sphere, {-7.5f, 4.5f, -3}, {0.45f, 0.45f, 0.45f}, Color::Rgb(255, 240, 190))
                     ->GetComponent<MeshRenderer>();
    lamp->unlit = true;
    // Where parcels are dropped: round the back, so the arrow has somewhere to point.
    Object* spot = Shape("Delivery Spot", PrimitiveType::Cylinder, {0, 0.03f, 14}, {2.2f, 0.06f, 2.2f},
                         Color::Rgb(250, 200, 40));
    spot->GetComponent<MeshRenderer>()->emissive = {0.2f, 0.15f, 0.0f, 0};
    Shape("Delivery Marker", PrimitiveType::Cone, {0, 1.4f, 14}, {0.5f, 0.8f, 0.5f}, Color::Rgb(250, 200, 40), nullptr,
          {180, 0, 0});
}

// Fades a picture in and out, as a sticker being peeled would.
class DemoFade final : public Component {
public:
    void Update() override {
        // The opacity swings between 0.55 - 0.45 = 0.1 and 1.0, one round taking 2 pi / 1.6 = 3.9
        // seconds. Without a live clock the cosine is 1 and the picture stays at full opacity.
        if (auto* q = GetComponent<PictureQuad>())
            q->tint.a = 0.55f + 0.45f * std::cos(float(gLiveTime ? gLiveTime->time : 0.0) * 1.6f);
    }
};

// Hangs a flat picture in the world or on a parent. It is meant to be seen from the side its
// forward points away from: with no rotation that is the -z side, and 90 degrees about x turns it
// to face up.
PictureQuad* Picture(const std::string& name, const std::string& file, Vec3 at, Vec3 euler, Vec2 size,
                     bool decal, Object* parent = nullptr) {
    Object* o = CreateObject(name, parent);
    o->transform.localPosition = at;
    o->transform.localRotation = Quat::Euler(euler);
    o->transform.localScale = {size.x, size.y, 1};
    auto* q = o->AddComponent<PictureQuad>();
    q->picture = file;
    q->decal = decal;
    return q;
}

// Pictures in the world: a sign on a board by the road, a sticker on the garage floor and a fading one
// on the car's roof.
void BuildPictures(Object& car) {
    const Color post = Color::Rgb(60, 62, 66);
    for (float x : {3.3f, 5.7f}) Shape("Picture Board Post", PrimitiveType::Box, {x, 0.9f, 0.2f}, {0.12f, 1.8f, 0.12f}, post);
    Shape("Picture Board", PrimitiveType::Box, {4.5f, 1.75f, 0.2f}, {2.7f, 1.4f, 0.08f}, Color::Rgb(240, 240, 236));
    // On the road side of the board, a hair in front of it.
    Picture("Board Picture", "pictures/demo/board.png", {4.5f, 1.75f, 0.15f}, {}, {2.56f, 1.28f}, false);
    // Lying on the floor: its forward points down into it.
    Picture("Floor Sticker", "pictures/demo/sticker.png", {1.6f, 0.06f, 3.4f}, {90, 0, 0}, {1.1f, 1.1f}, true);
    // Placed in the car's own coordinates, so it follows the car. The height 1.46 is the top of
    // the roof panel, 1.43 + 0.03, so the sticker lies flush with it and is passed as a decal.
    PictureQuad* roof = Picture("Car Sticker", "pictures/demo/sticker.png", {0, 1.46f, -0.15f}, {90, 0, 0},
                                {0.9f, 0.9f}, true, &car);
    roof->object().AddComponent<DemoFade>();
}

Object* BuildMechanic(Vec3 at) {
    Object* m = CreateObject("Mechanic");
    m->transform.localPosition = at;
    // The face is on the local +z side, where the cap's peak is. A turn of 200 degrees points it
    // out of the open front, roughly at the camera's starting place.
    m->transform.localRotation = Quat::Euler(0, 200, 0);
    auto* body = Shape("Overalls", PrimitiveType::Capsule, {0, 0.78f, 0}, {0.5f, 1.4f, 0.36f}, Color::Rgb(40, 80, 170), m)
                     ->GetComponent<MeshRenderer>();
    body->castShadow = true;
    Shape("Head", PrimitiveType::Sphere, {0, 1.68f, 0}, {0.3f, 0.32f, 0.3f}, Color::Rgb(236, 190, 150), m);
    Shape("Cap", PrimitiveType::Cylinder, {0, 1.84f, 0.02f}, {0.31f, 0.08f, 0.31f}, Color::Rgb(220, 50, 40), m);
    Shape("Cap Peak", PrimitiveType::Box, {0, 1.81f, 0.17f}, {0.22f, 0.03f, 0.14f}, Color::Rgb(220, 50, 40), m);
    m->AddComponent<Outline>()->SetEnabled(false);
    m->AddComponent<DemoUsable>()->what = "greet";
    return m;
}

// The screen interface: an information panel with a button and a name field, a hint and a crosshair.
void BuildInterface(DemoUse& use, AudioSource& clickSound) {
    Canvas* hud = UiFactory::CreateCanvas("HUD");
    Image* panel = UiFactory::CreatePanel(hud->object(), "Info Panel", Color{0.97f, 0.97f, 0.95f, 0.94f});
    panel->sprite = UiSprites::kPanel;
    // Full rows inside the panel are 390 wide, which leaves 20 on either side of its 430, and the
    // last one ends at 250 + 36 = 286 of 300.
    RectTransform::Of(panel->object()).SetAnchored(Anchor::TopLeft, {24, 24}, {430, 300});
    Object& p = panel->object();

    Label* title = UiFactory::CreateLabel(p, "Title Label", "Ferrowind - Demo Yard", 30, TextAlignment::UpperLeft);
    title->bold = true;
    title->color = Color::Rgb(30, 40, 70);
    RectTransform::Of(title->object()).SetAnchored(Anchor::TopLeft, {20, 16}, {390, 40});

    Label* status = UiFactory::CreateLabel(p, "Status Label", "Look at the car and press E", 22, TextAlignment::UpperLeft);
    status->color = Color::Rgb(60, 60, 60);
    RectTransform::Of(status->object()).SetAnchored(Anchor::TopLeft, {20, 62}, {390, 56});

    Label* horn = UiFactory::CreateLabel(p, "Horn Label", "Horn: 0", 22, TextAlignment::MiddleLeft);
    horn->color = Color::Rgb(60, 60, 60);
    RectTransform::Of(horn->object()).SetAnchored(Anchor::TopLeft, {200, 128}, {200, 54});

    Button* honk = UiFactory::CreateButton(p, "Honk Button", "Honk", {160, 54});
    RectTransform::Of(honk->object()).SetAnchored(Anchor::TopLeft, {20, 128}, {160, 54});
    if (auto* img = honk->GetComponent<Image>()) img->color = Color::Rgb(255, 196, 60);
    if (Transform* t = honk->transform().Find("Text"))
        if (auto* l = t->object().GetComponent<Label>()) {
            l->color = Color::Rgb(40, 30, 10);
            l->bold = true;
        }
    // Held by a shared pointer because the listener runs after this function has returned, and
    // copies of the listener must raise the same count.
    auto honks = std::make_shared<int>(0);
    Ref<Label> hornRef(horn);
    Ref<AudioSource> click(&clickSound);
    honk->onClick.AddListener([honks, hornRef, click] {
        ++*honks;
        if (auto* l = hornRef.Get()) l->text = "Horn: " + std::to_string(*honks);
        if (auto* s = click.Get()) s->PlayOneShot(AudioClips::Get("click"));
    });

    InputField* field = UiFactory::CreateInputField(p, "Name Field", "Customer name");
    RectTransform::Of(field->object()).SetAnchored(Anchor::TopLeft, {20, 196}, {390, 46});
    Label* customer = UiFactory::CreateLabel(p, "Customer Label", "Customer: nobody yet", 20, TextAlignment::MiddleLeft);
    customer->color = Color::Rgb(60, 60, 60);
    RectTransform::Of(customer->object()).SetAnchored(Anchor::TopLeft, {20, 250}, {390, 36});
    Ref<Label> customerRef(customer);
    // Runs when editing ends, not at each letter; an emptied field brings back "nobody yet".
    field->onEndEdit.AddListener([customerRef](const std::string& text) {
        if (auto* l = customerRef.Get()) l->text = "Customer: " + (text.empty() ? std::string("nobody yet") : text);
    });

    Label* hint = UiFactory::CreateLabel(hud->object(), "Hint Label",
                                         "Click to look around  -  WASD to walk  -  E to use  -  Esc frees the mouse",
                                         20, TextAlignment::MiddleCenter);
    hint->color = Color{1, 1, 1, 0.92f};
    RectTransform::Of(hint->object()).SetAnchored(Anchor::Bottom, {0, 18}, {900, 34});

    // A picture file in the interface: the panel's badge.
    Image* badge = UiFactory::CreateImage(p, "Badge", "pictures/demo/icon.png", Color::White());
    badge->preserveAspect = true;
    badge->raycastTarget = false;
    RectTransform::Of(badge->object()).SetAnchored(Anchor::TopRight, {14, 128}, {54, 54});

    Image* cross = UiFactory::CreateImage(hud->object(), "Crosshair", "Circle", Color{1, 1, 1, 0.85f});
    // As a raycast target the crosshair would count as interface in the middle of the screen,
    // where RunGame's raycast tells a click on a widget from one that may capture the mouse.
    cross->raycastTarget = false;
    RectTransform::Of(cross->object()).SetCentered({8, 8});

    use.status = status;
    use.nameField = field;
}

// Some steps depend on earlier ones: the car comes before the pictures, one of which rides on it;
// the yard before the arrow, which looks up "Delivery Spot" by name; DemoUse and the sound source
// before the interface, which takes both.
void BuildDemo(Scene&) {
    Object* sun = CreateObject("Sun");
    sun->transform.localRotation = Quat::Euler(52, -35, 0);
    sun->AddComponent<SunLight>();

    BuildYard();
    BuildGarage();
    Object* car = BuildCar({-2.4f, 0.12f, 6});
    BuildPictures(*car);
    BuildMechanic({1.8f, 0.06f, 5.2f});

    // A price tag over the car that always faces the player.
    Canvas* tag = UiFactory::CreateWorldCanvas("Price Tag", {260, 70}, nullptr, 0.008f);
    tag->faceCamera = true;
    tag->transform().localPosition = {-2.4f, 2.35f, 6};
    Image* tagBack = UiFactory::CreatePanel(tag->object(), "Price Back", Color{0.1f, 0.12f, 0.16f, 0.85f});
    tagBack->sprite = UiSprites::kPanel;
    Label* price = UiFactory::CreateLabel(tag->object(), "Price Label", "Service: 120 coins", 30);
    price->color = Color::Rgb(255, 230, 120);

    Object* camObj = CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->farClipPlane = 400;
    cam->backgroundColor = Color::Rgb(150, 190, 230);
    camObj->AddComponent<AudioListener>();
    camObj->AddComponent<DemoViewer>();
    auto* use = camObj->AddComponent<DemoUse>();
    auto* sound = camObj->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    use->sound = sound;
    auto* arrow = camObj->AddComponent<OffscreenIndicator>();
    arrow->target = Engine::Current().FindObject("Delivery Spot");

    BuildInterface(*use, *sound);
}

}  // namespace

// Queues steps that the bot carries out later, as RunGame ticks it. The yard may not be loaded
// when this is called, so the first wait is for the car. The name is typed before the mechanic is
// used because the greeting contains it, and the wait for "Customer: Ada" also shows that editing
// has ended; until then DemoUse ignores E.
void DemoYardScript(Bot& bot) {
    // Name and text are copied into the predicate because it is called after this function has
    // returned. The label is looked up afresh at each call, and one not found yet counts as not
    // matching.
    auto labelReads = [](const std::string& name, const std::string& text) {
        return [name, text] {
            Label* l = Ui::FindWidget<Label>(name);
            return l && l->text == text;
        };
    };
    bot.Note("the bot plays the demo yard")
        .WaitUntil("the demo yard is loaded", [] { return Engine::Current().FindObject("Car") != nullptr; }, 120)
        // A first start asks for consent to ads over whatever scene is up; a player answers it.
        .ClickIfShown(ads::ConsentFormOverlay::kAcceptButton, 90)
        .WaitFrames(30)
        .AimAt("Car")
        .TapKey(KeyCode::E)
        .WaitUntil("the car is selected", labelReads("Status Label", "Car selected: the engine needs a check"), 30)
        .ClickButton("Honk Button")
        .WaitUntil("the horn counter reads 1", labelReads("Horn Label", "Horn: 1"), 30)
        .TypeInto("Name Field", "Ada")
        .WaitUntil("the customer is Ada", labelReads("Customer Label", "Customer: Ada"), 30)
        .AimAt("Mechanic")
        .TapKey(KeyCode::E)
        .WaitUntil("the mechanic greets Ada", labelReads("Status Label", "Mechanic: Hello, Ada!"), 30);
}

// The name must equal the scene of the "yard" entry in AllScripts, or RunGame would refuse the two
// together. The script field is what --autoplay plays in this scene when no script is named.
SceneEntry DemoScene() {
    SceneEntry e;
    e.buildIndex = 10;
    e.name = "Demo";
    e.description = "a small garage yard that shows the renderer, the interface and the bot";
    e.build = BuildDemo;
    e.script = "yard";
    e.mouseLook = true;
    return e;
}

}  // namespace app
