// The oil job's parts: the siphoning panel laid out along the bottom of the close-up, and on every vehicle
// the engine rig: the jar the old oil runs into, the tube, the bottle of fresh oil with its pouring, the
// funnel, the two close-up shots and the engine's trigger volume.
#include <cmath>

#include "game/core/game_manager.h"
#include "game/jobs/oil/oil_job.h"
#include "game/jobs/oil/siphoning_handler.h"
#include "game/jobs/oil/siphoning_trigger_check.h"
#include "game/scenes/workshop_parts.h"
#include "game/scenes/workshop_widgets.h"
#include "game/vehicles/vehicle_templates.h"
#include "game/vehicles/virtual_camera.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controllers.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace ferrowind {

using fw::Color;
using fw::Object;
using fw::PrimitiveType;
using fw::Quat;
using fw::Vec3;

namespace {

constexpr const char* kBottleAnimator = "jobs/oil_bottle_animator.json";
const Color kOldOil = Color::Rgb(40, 30, 18);
const Color kFreshOil = Color::Rgb(226, 170, 40);
const Color kJarGlass{0.75f, 0.85f, 0.9f, 0.45f};
const Color kTube = Color::Rgb(230, 230, 220);

// The scene's coloured primitive under a parent, turned.
Object* Prop(const char* name, PrimitiveType type, Vec3 at, Vec3 size, Color color, Object& parent,
             Quat rotation = Quat::Identity()) {
    Object* o = Shape(name, type, at, size, color, &parent);
    o->transform.localRotation = rotation;
    return o;
}

Object* Group(const char* name, Vec3 at, Object& parent) {
    Object* o = fw::CreateObject(name, &parent);
    o->transform.localPosition = at;
    return o;
}

// A close-up shot from `eye` at `target`, off until its half of the job.
Object* Shot(const char* name, Vec3 eye, Vec3 target, Object& parent) {
    Object* o = Group(name, eye, parent);
    o->transform.localRotation = Quat::LookRotation(target - eye);
    o->AddComponent<VirtualCamera>()->fieldOfView = 45;
    o->SetActive(false);
    return o;
}

// A round bar from a to b (the cylinder's axis is its local y).
Object* Bar(const char* name, Vec3 a, Vec3 b, float thickness, Color color, Object& parent) {
    Vec3 d = b - a;
    float length = d.Length();
    return Prop(name, PrimitiveType::Cylinder, (a + b) * 0.5f, {thickness, length, thickness}, color, parent,
                Quat::FromToRotation(Vec3::Up(), d * (1.0f / std::max(length, 1e-4f))));
}

// The engine block the old oil is drawn from: a scooter hides it under its body panel.
Vec3 EnginePoint(const Object& root, Vec3* size) {
    for (const char* path : {"Body/Engine", "Body/Body Panel", "Body/Tank"})
        if (fw::Transform* t = root.transform.Find(path)) {
            *size = t->localScale;
            return t->localPosition;
        }
    *size = {0.3f, 0.2f, 0.3f};
    return {0, 0.6f, 0};
}

// Where fresh oil goes in: the top of a motorbike's tank, else the top of the engine.
Vec3 FillerPoint(const Object& root, Vec3 engine, Vec3 engineSize) {
    if (fw::Transform* tank = root.transform.Find("Body/Tank"))
        return tank->localPosition + Vec3{0, tank->localScale.y * 0.5f, 0};
    return engine + Vec3{0, engineSize.y * 0.5f, 0};
}

// A shot of `subject` from `distance` away along `from`, aimed a little below it so the subject stands
// above the panel at the bottom of the screen.
Object* ShotOf(const char* name, Vec3 subject, Vec3 from, float distance, Object& parent) {
    Vec3 eye = subject + from.Normalized() * distance;
    return Shot(name, eye, subject - Vec3{0, distance * 0.22f, 0}, parent);
}

}  // namespace

void OilJob::BuildVehicleParts(Object& root, const VehicleProfile& profile) {
    auto* oil = root.AddComponent<SiphoningHandler>();
    Vec3 engineSize;
    const Vec3 engine = EnginePoint(root, &engineSize);
    const float top = engine.y + engineSize.y * 0.5f;
    // The jar stands on the floor by the right-hand side of the engine, clear of the body.
    const float side = profile.width * 0.5f + (profile.isBike ? 0.35f : 0.45f);
    const Vec3 jarAt{side, 0, engine.z};

    Object* jar = Group("Old Oil Jar", jarAt, root);
    Prop("Jar Base", PrimitiveType::Cylinder, {0, 0.01f, 0}, {0.3f, 0.02f, 0.3f}, Color::Rgb(60, 64, 72), *jar);
    Prop("Jar Glass", PrimitiveType::Cylinder, {0, 0.2f, 0}, {0.28f, 0.4f, 0.28f}, kJarGlass, *jar);
    // The level rises by the hub's draining steps: its local height grows from nearly nothing; the holder
    // turns that into up to 0.35 m of oil in the jar.
    Object* levelHolder = Group("Old Oil Level Holder", {0, 0.02f, 0}, *jar);
    levelHolder->transform.localScale = {0.26f, 35.0f, 0.26f};
    Object* level = Prop("Old Oil Level", PrimitiveType::Cylinder, {}, {1, 0.0005f, 1}, kOldOil, *levelHolder);
    oil->cylinderObject = level;
    oil->objectsForSiphoning.emplace_back(jar);

    // The tube runs from inside the engine over the side and down into the jar.
    Object* tube = Group("Siphoning Tube", {}, root);
    const Vec3 inEngine{engine.x + engineSize.x * 0.2f, top - 0.05f, engine.z};
    const Vec3 overSide{side * 0.7f, top + 0.15f, engine.z};
    const Vec3 intoJar{jarAt.x, 0.32f, jarAt.z};
    Bar("Tube In", inEngine, overSide, 0.025f, kTube, *tube);
    Bar("Tube Down", overSide, intoJar, 0.025f, kTube, *tube);
    Prop("Hand Pump", PrimitiveType::Sphere, overSide, {0.08f, 0.06f, 0.06f}, Color::Rgb(200, 40, 40), *tube);
    tube->SetActive(false);
    oil->siphoningTubeObject = tube;

    // The funnel sits in the filler while fresh oil goes in.
    const Vec3 filler = FillerPoint(root, engine, engineSize);
    Object* funnel = Prop("Oil Funnel", PrimitiveType::Cone, filler + Vec3{0, 0.07f, 0}, {0.14f, 0.14f, 0.14f},
                          Color::Rgb(240, 120, 30), root, Quat::Euler(180, 0, 0));
    funnel->SetActive(false);
    oil->objectsForGas.emplace_back(funnel);

    // The bottle above the funnel tips over to pour and rights itself when the button is let go.
    Object* bottle = Group("Oil Bottle", filler + Vec3{-0.05f, 0.2f, 0}, root);
    Object* body = Group("Bottle", {}, *bottle);
    Prop("Bottle Body", PrimitiveType::Cylinder, {0, 0.12f, 0}, {0.12f, 0.24f, 0.12f}, kFreshOil, *body);
    Prop("Bottle Label", PrimitiveType::Cylinder, {0, 0.12f, 0}, {0.125f, 0.09f, 0.125f}, Color::Rgb(30, 60, 130), *body);
    Prop("Bottle Neck", PrimitiveType::Cylinder, {0, 0.27f, 0}, {0.045f, 0.06f, 0.045f}, Color::Rgb(240, 240, 235), *body);
    auto* pour = bottle->AddComponent<fw::Animator>();
    pour->controller = fw::AnimatorControllers::Load(kBottleAnimator);
    oil->gasAnimator = pour;
    bottle->SetActive(false);
    oil->gasBottleObject = bottle;

    // The close-ups: the tube and the jar from the front corner, then the filler from above the front.
    const float reach = profile.isBike ? 0.85f : 1.0f;
    oil->siphoningCamera = ShotOf("Siphoning Shot", (overSide + Vec3{jarAt.x, 0.2f, jarAt.z}) * 0.5f, {1.0f, 0.8f, 1.2f},
                                  2.3f * reach, root);
    oil->gasCamera = ShotOf("Filling Shot", filler + Vec3{0, 0.2f, 0}, {0.7f, 1.0f, 1.1f}, 1.5f * reach, root);

    // The engine's trigger volume. Draining is driven by the hold control on the panel, so nothing the
    // player carries is tagged for it; a tagged collider held in it would drain the oil as well.
    Object* trigger = Group("Engine Trigger", engine, root);
    auto* volume = trigger->AddComponent<fw::BoxCollider>();
    volume->isTrigger = true;
    volume->size = engineSize;
    auto* check = trigger->AddComponent<SiphoningTriggerCheck>();
    fw::Ref<SiphoningHandler> handler(oil);
    check->actionToPerform = [handler] {
        if (SiphoningHandler* h = handler.Get()) h->DoneRemovingGas();
    };
    oil->engineTriggerObject = trigger;
}

void OilJob::BuildStation(GameManager& hub, const WorkshopData&) {
    // The siphoning panel is a strip along the bottom, so the close-up above it stays in view.
    Object* panel = hub.siphoningPanel.Get();
    if (!panel || !widgets::BottomStrip(*panel, 250)) return;
    if (fw::Image* bar = hub.toolFillImage.Get())
        if (fw::Transform* back = bar->transform().Parent())
            fw::RectTransform::Of(back->object()).SetAnchored(fw::Anchor::Top, {0, 104}, {560, 30});
    if (fw::Button* siphon = hub.changeToSiphoningButton.Get())
        fw::RectTransform::Of(siphon->object()).SetAnchored(fw::Anchor::Bottom, {-140, 22}, {240, 64});
    if (fw::Button* gas = hub.changeToGasCanButton.Get())
        fw::RectTransform::Of(gas->object()).SetAnchored(fw::Anchor::Bottom, {140, 22}, {240, 64});
}

}  // namespace ferrowind
