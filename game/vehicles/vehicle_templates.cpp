/*
 * Turns vehicle records into engine templates that build complete cars and bikes out of
 * primitives. Profiles fills the gaps in each record, and Register ties each profile to a builder
 * that calls Build on the root object it is given. Build hangs the bodywork under a Body child and
 * the wheels directly under the root, shares one navigation agent between movement and wheel spin,
 * and records the seat, driver stand, jack point and wheels in a CarDataHolder, which CarMovement
 * is also given. The registered jobs add their own parts last.
 */
#include "game/vehicles/vehicle_templates.h"

#include <algorithm>
#include <cmath>

#include "game/core/hood_opening_animation.h"
#include "game/interaction/interactable_data.h"
#include "game/jobs/job.h"
#include "game/jobs/puncture/bolt_interaction.h"
#include "game/jobs/puncture/dummy_patch.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "game/scenes/workshop_data.h"
#include "game/scenes/workshop_scene.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "game/vehicles/tyre_rotation.h"
#include "game/vehicles/tyre_rotation_local.h"
#include "game/vehicles/vehicle_records.h"
#include "game/vehicles/virtual_camera.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controllers.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/particle_effect.h"
#include "platform/storage/content_errors.h"

namespace ferrowind {

using fw::Color;
using fw::Object;
using fw::PrimitiveType;
using fw::Quat;
using fw::Vec3;

namespace {

constexpr Color kTyre = Color::Rgb(28, 28, 30);
constexpr Color kRim = Color::Rgb(185, 188, 195);
constexpr Color kSteel = Color::Rgb(150, 152, 158);
constexpr Color kTrim = Color::Rgb(35, 36, 40);
constexpr Color kGlass{0.55f, 0.72f, 0.82f, 0.4f};

// Scales red, green and blue and leaves alpha alone. Factors above 1 brighten, as for the hood's
// 1.12, so each channel is capped at 1: 0.95 * 1.12 = 1.064 becomes 1.
Color Shade(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// A coloured primitive under parent; its scale is its size.
Object* Part(const char* name, PrimitiveType type, Vec3 at, Vec3 size, Color color, Object& parent,
             Vec3 euler = {}) {
    Object* o = fw::CreateObject(name, &parent);
    o->transform.localPosition = at;
    o->transform.localScale = size;
    o->transform.localRotation = Quat::Euler(euler);
    auto* r = o->AddComponent<fw::MeshRenderer>();
    r->primitive = type;
    r->color = color;
    return o;
}

Object* Empty(const char* name, Vec3 at, Object& parent) {
    Object* o = fw::CreateObject(name, &parent);
    o->transform.localPosition = at;
    return o;
}

Object* Glow(const char* name, Vec3 at, Vec3 size, Color color, Object& parent) {
    Object* o = Part(name, PrimitiveType::Box, at, size, color, parent);
    o->GetComponent<fw::MeshRenderer>()->emissive = Shade(color, 0.6f).WithAlpha(0);
    return o;
}

fw::Outline* AddOutline(Object& o) {
    auto* outline = o.AddComponent<fw::Outline>();
    outline->SetEnabled(false);
    return outline;
}

// Puts the object on the interactable layer and attaches its data. A null outline adds nothing to
// the list; canBeInteractedWith keeps its default, so callers that want the object locked at
// first, such as the wheel and the vehicle, clear it on the returned pointer.
InteractableData* MakeInteractable(Object& o, InteractableType type, HoldingPosition hold,
                                   const std::string& show, fw::Outline* outline) {
    o.layer = kInteractableLayer;
    auto* data = o.AddComponent<InteractableData>();
    data->interactableType = type;
    data->holdingPosition = hold;
    data->nameToShow = show;
    if (outline) data->outlinedObjects.emplace_back(outline);
    return data;
}

fw::BoxCollider* Box(Object& o, Vec3 center, Vec3 size, bool on) {
    auto* c = o.AddComponent<fw::BoxCollider>();
    c->center = center;
    c->size = size;
    if (!on) c->SetEnabled(false);
    return c;
}

// One bolt on the wheel's outer face: tapped in the close-up, it slides out along the axle.
Object* BuildBolt(Object& wheel, int index, Vec3 at, float outward) {
    std::string name = "Bolt " + std::to_string(index + 1);
    Object* bolt = fw::CreateObject(name, &wheel);
    bolt->transform.localPosition = at;
    Object* head =
        Part("Bolt Head", PrimitiveType::Cylinder, {}, {0.045f, 0.03f, 0.045f}, kSteel, *bolt, {0, 0, 90});
    MakeInteractable(*bolt, InteractableType::Bolt, HoldingPosition::None, "Bolt", AddOutline(*head));
    // Larger than the head, so a tap near it counts.
    Box(*bolt, {}, {0.05f, 0.08f, 0.08f}, false);
    auto* interaction = bolt->AddComponent<BoltInteraction>();
    // In the wheel's space, like at: for a 0.2 wide wheel facing +x the bolt sits at x = 0.112 and
    // ends at 0.252; with outward -1 both signs flip.
    interaction->removalPosition = at + Vec3{outward * 0.14f, 0, 0};
    auto* audio = bolt->AddComponent<fw::AudioSource>();
    audio->clip = fw::AudioClips::Get("bolt");
    audio->playOnAwake = false;
    interaction->boltingAudio = audio;
    // The hint floats 0.05 out from the bolt, on the side the close-up camera looks from, and
    // stays inactive until something shows it.
    Object* hint = Part("Tap Hint", PrimitiveType::Sphere, {outward * 0.05f, 0, 0}, {0.035f, 0.035f, 0.035f},
                        Color::Rgb(255, 210, 60), *bolt);
    hint->GetComponent<fw::MeshRenderer>()->emissive = Color{0.5f, 0.4f, 0.05f, 0};
    hint->SetActive(false);
    interaction->handSprite = hint;
    return bolt;
}

// The leak on the tread, hidden until the basin shows it: bubbles, and the patch that flies onto it.
Object* BuildLeak(Object& wheel, float radius) {
    // Placed 0.005 beyond the tyre's radius so the mark is not buried in the tread: a 0.6 wheel
    // puts it at y = 0.305.
    Object* leak = Empty("Leak", {0, radius + 0.005f, 0}, wheel);
    Object* mark = Part("Leak Mark", PrimitiveType::Cylinder, {}, {0.07f, 0.012f, 0.07f},
                        Color::Rgb(120, 20, 20), *leak);
    MakeInteractable(*leak, InteractableType::PunctureHole, HoldingPosition::None, "Leak", AddOutline(*mark));
    Box(*leak, {}, {0.12f, 0.04f, 0.12f}, true);
    Object* spawn = Empty("Patch Spawn", {0, 0.35f, 0}, *leak);
    Part("Flying Patch", PrimitiveType::Cylinder, {}, {0.1f, 0.015f, 0.1f}, kTrim, *spawn)->SetActive(false);
    leak->AddComponent<DummyPatch>()->dummyPatchSpawnLocation = spawn;
    auto* bubbles = Empty("Bubbles", {0, 0.02f, 0}, *leak)->AddComponent<fw::ParticleEffect>();
    bubbles->kind = fw::ParticleKind::Bubbles;
    // Big, bright and plenty, so they stand out on the basin's water.
    bubbles->color = Color{1.0f, 1.0f, 1.0f, 0.95f};
    bubbles->size = 0.075f;
    bubbles->rate = 26;
    bubbles->speed = 0.3f;
    bubbles->spread = 0.05f;
    bubbles->lifetime = 1.3f;
    leak->SetActive(false);
    return leak;
}

// Says where Build wants a wheel. Every outward offset in BuildWheel is multiplied by outward, so
// one routine serves both sides of a car.
struct WheelPlan {
    const char* name;
    Vec3 at;        // centre of the wheel, in the vehicle's space
    float outward;  // +1 when the outer face looks along +x, -1 along -x
};

// A wheel the player can take off: tyre, rim and bolts, the leak mark, and the close-up shot of its bolts.
TyreDataHolder* BuildWheel(Object& root, const WheelPlan& plan, const VehicleProfile& profile,
                           fw::NavMeshAgent* agent) {
    float d = profile.wheelDiameter, w = profile.wheelWidth, s = plan.outward;
    Object* wheel = Empty(plan.name, plan.at, root);
    // The cylinder's length runs along y, so the size is diameter, width, diameter, and the 90
    // degree turn about z lays it along the x axle.
    Part("Tyre", PrimitiveType::Cylinder, {}, {d, w, d}, kTyre, *wheel, {0, 0, 90});
    // Wider than the tyre by 0.005 and shifted 0.006, the rim stands 0.0025 + 0.006 = 0.0085 proud
    // of the outer face; the hub after it stands 0.02 proud, so neither is hidden inside the tyre.
    Part("Rim", PrimitiveType::Cylinder, {s * 0.006f, 0, 0}, {d * 0.58f, w + 0.005f, d * 0.58f}, kRim, *wheel,
         {0, 0, 90});
    Part("Hub", PrimitiveType::Cylinder, {s * 0.01f, 0, 0}, {d * 0.18f, w + 0.02f, d * 0.18f}, kSteel, *wheel,
         {0, 0, 90});
    MakeInteractable(*wheel, InteractableType::Wheel, HoldingPosition::Middle, "Wheel", AddOutline(*wheel))
        ->canBeInteractedWith = false;
    // Off until the bolts are out; a body that falls once the player puts the wheel down.
    Box(*wheel, {}, {w, d, d}, false);
    auto* body = wheel->AddComponent<fw::Rigidbody>();
    body->isKinematic = true;
    body->mass = 12;

    auto* holder = wheel->AddComponent<TyreDataHolder>();
    // Puts the bolts between the hub's edge at 0.09 * d and the rim's at 0.29 * d.
    float boltRing = d * 0.15f;
    for (int i = 0; i < profile.bolts; ++i) {
        // Spreads the bolts evenly, the first straight up: 3 bolts give 0, 120 and 240 degrees.
        // With a count of 0 the loop never runs, so there is no division by zero.
        float a = 2 * fw::kPi * float(i) / float(profile.bolts);
        Vec3 at{s * (w * 0.5f + 0.012f), boltRing * std::cos(a), boltRing * std::sin(a)};
        holder->boltTransforms.emplace_back(BuildBolt(*wheel, i, at, s));
    }
    holder->punctureObject = BuildLeak(*wheel, d * 0.5f);
    // Lies in the basin with its axle along the basin's turning axis, half under water.
    holder->placementPositionPuncture = {};
    holder->placementRotationPuncture = {};

    // The close-up is the vehicle's, so it does not spin with the wheel.
    Vec3 eye = plan.at + Vec3{s * 1.25f, 0.35f, 0};
    // Looks from 1.25 outside the wheel and 0.35 above its centre back at that centre; both points
    // are in the root's space, matching the shot's parent.
    Object* shot = Empty("Close-Up Shot", eye, root);
    shot->transform.localRotation = Quat::LookRotation(plan.at - eye);
    shot->AddComponent<VirtualCamera>()->fieldOfView = 40;
    shot->SetActive(false);
    holder->relatedVirtualCamera = shot;

    // A bike's wheels are turned by the single TyreRotation that Build adds to the root, so giving
    // them this component too would spin them twice.
    if (!profile.isBike) {
        auto* spin = wheel->AddComponent<TyreRotationLocal>();
        spin->agent = agent;
        spin->rotationAxis = LocalRotationAxis::X;
    }
    return holder;
}

// Lays the car out from the ground up, with y = 0 at the road, +z towards the front and x = 0 on
// the centre line. hoodHinge is written just when a hood is built; otherwise it keeps the caller's
// value, so Build sets it to null first.
void BuildCarBody(Object& body, const VehicleProfile& profile, Object*& hoodHinge) {
    float L = profile.length, W = profile.width, H = profile.bodyHeight, c = profile.clearance;
    float top = c + H, cabinTop = top + profile.cabinHeight;
    // A cabin 2 long with offset -0.2 runs from z = -1.2 at the back to 0.8 at the front; the
    // bonnet, bed and boot are fitted to these two edges.
    float cabinFront = profile.cabinOffset + profile.cabinLength * 0.5f,
          cabinBack = profile.cabinOffset - profile.cabinLength * 0.5f;
    Color paint = profile.paint, dark = Shade(profile.paint, 0.75f);
    bool pickup = profile.style == "pickup";

    Part("Chassis", PrimitiveType::Box, {0, c + H * 0.5f, 0}, {W, H, L}, paint, body)
        ->GetComponent<fw::MeshRenderer>()
        ->castShadow = true;
    Part("Sill", PrimitiveType::Box, {0, c + 0.05f, 0}, {W + 0.02f, 0.1f, L * 0.7f}, kTrim, body);
    Part("Cabin Glass", PrimitiveType::Box, {0, top + profile.cabinHeight * 0.5f, profile.cabinOffset},
         {W - 0.16f, profile.cabinHeight, profile.cabinLength}, kGlass, body);
    Part("Roof", PrimitiveType::Box, {0, cabinTop + 0.03f, profile.cabinOffset},
         {W - 0.1f, 0.06f, profile.cabinLength + 0.08f}, dark, body);
    for (float x : {-1.0f, 1.0f})
        for (float z : {cabinFront, cabinBack})
            Part("Pillar", PrimitiveType::Box, {x * (W * 0.5f - 0.1f), top + profile.cabinHeight * 0.5f, z},
                 {0.07f, profile.cabinHeight, 0.07f}, dark, body);
    Part("Front Bumper", PrimitiveType::Box, {0, c + 0.1f, L * 0.5f + 0.04f}, {W + 0.04f, 0.18f, 0.1f}, kTrim,
         body);
    Part("Rear Bumper", PrimitiveType::Box, {0, c + 0.1f, -L * 0.5f - 0.04f}, {W + 0.04f, 0.18f, 0.1f}, kTrim,
         body);
    Part("Grille", PrimitiveType::Box, {0, c + H * 0.5f, L * 0.5f + 0.01f}, {W * 0.4f, H * 0.35f, 0.03f},
         kTrim, body);
    for (float x : {-1.0f, 1.0f}) {
        Glow("Headlight", {x * W * 0.34f, c + H * 0.62f, L * 0.5f + 0.01f}, {W * 0.2f, 0.11f, 0.03f},
             Color::Rgb(255, 248, 215), body);
        Glow("Tail Light", {x * W * 0.36f, c + H * 0.66f, -L * 0.5f - 0.01f}, {W * 0.16f, 0.1f, 0.03f},
             Color::Rgb(220, 30, 30), body);
        Part("Mirror", PrimitiveType::Box, {x * (W * 0.5f + 0.08f), top + 0.12f, cabinFront - 0.1f},
             {0.12f, 0.09f, 0.05f}, dark, body);
    }
    // The bed fills the space from the cabin's back to the tail, less 0.1: with length 5 and
    // cabinBack -0.5 it is 1.9 long and centred at z = -1.5.
    if (pickup) {
        // The open bed behind the cabin: low walls and a tailgate.
        float bedLength = cabinBack + L * 0.5f - 0.1f, bedCentre = (cabinBack - L * 0.5f) * 0.5f;
        for (float x : {-1.0f, 1.0f})
            Part("Bed Side", PrimitiveType::Box, {x * (W * 0.5f - 0.04f), top + 0.15f, bedCentre},
                 {0.08f, 0.3f, bedLength}, paint, body);
        Part("Tailgate", PrimitiveType::Box, {0, top + 0.15f, -L * 0.5f + 0.04f}, {W, 0.3f, 0.08f}, dark,
             body);
        Part("Bed Floor", PrimitiveType::Box, {0, top + 0.01f, bedCentre}, {W - 0.12f, 0.02f, bedLength},
             kTrim, body);
    }
    // The lid spans the whole gap between cabin and tail; a hatchback matches neither this nor the
    // pickup test and adds nothing here.
    if (profile.style == "saloon") {
        float bootLength = cabinBack + L * 0.5f;
        Part("Boot Lid", PrimitiveType::Box, {0, top + 0.03f, (cabinBack - L * 0.5f) * 0.5f},
             {W - 0.06f, 0.06f, bootLength}, dark, body);
    }
    // The bonnet swings up from its back edge for the oil change.
    float hoodLength = L * 0.5f - cabinFront - 0.04f;
    // Needs more than 0.2 of bonnet: length 4.4 with cabinFront 1.2 leaves 2.2 - 1.2 - 0.04 =
    // 0.96. A shorter one is left out along with the engine, and the null hinge tells Build to add
    // no opening animation.
    if (profile.hood && hoodLength > 0.2f) {
        hoodHinge = Empty("Hood Hinge", {0, top + 0.002f, cabinFront}, body);
        // Offset by half its length from the hinge, so turning the hinge swings the front edge
        // while the back edge stays put. The engine hangs on the body instead and does not move
        // with it.
        Part("Hood", PrimitiveType::Box, {0, 0.02f, hoodLength * 0.5f}, {W - 0.08f, 0.04f, hoodLength},
             Shade(paint, 1.12f), *hoodHinge);
        Part("Engine", PrimitiveType::Box, {0, top - 0.12f, cabinFront + hoodLength * 0.5f},
             {W * 0.6f, 0.2f, hoodLength * 0.7f}, Color::Rgb(70, 72, 78), body);
    }
}

// Sizes come from the wheel diameter, wheel base and seat height; the profile's length, width and
// clearance play no part in these shapes.
void BuildBikeBody(Object& body, const VehicleProfile& profile, float seatTop) {
    float wb = profile.wheelBase, d = profile.wheelDiameter;
    Color paint = profile.paint, dark = Shade(profile.paint, 0.7f);
    bool scooter = profile.style == "scooter";
    Part("Frame", PrimitiveType::Box, {0, d * 0.75f, -wb * 0.05f}, {0.09f, 0.09f, wb * 0.78f}, kTrim, body);
    Part("Seat", PrimitiveType::Box, {0, seatTop - 0.04f, -wb * 0.16f}, {0.28f, 0.08f, 0.58f},
         Color::Rgb(25, 22, 20), body);
    for (float x : {-1.0f, 1.0f})
        Part("Fork", PrimitiveType::Box, {x * 0.07f, d * 0.5f + 0.3f, wb * 0.5f - 0.1f},
             {0.045f, 0.62f, 0.045f}, kSteel, body, {-20, 0, 0});
    Part("Handlebar", PrimitiveType::Box, {0, d * 0.5f + 0.62f, wb * 0.5f - 0.2f}, {0.72f, 0.035f, 0.035f},
         kTrim, body);
    Glow("Headlight", {0, d * 0.5f + 0.5f, wb * 0.5f - 0.06f}, {0.16f, 0.13f, 0.05f},
         Color::Rgb(255, 248, 215), body);
    Glow("Tail Light", {0, seatTop - 0.1f, -wb * 0.5f + 0.02f}, {0.12f, 0.06f, 0.04f},
         Color::Rgb(220, 30, 30), body);
    // The wheel's top is at y = d, so the 0.04 thick fender centred at d + 0.04 clears it by 0.02.
    Part("Rear Fender", PrimitiveType::Box, {0, d + 0.04f, -wb * 0.5f}, {0.16f, 0.04f, d * 0.8f}, paint,
         body);
    if (scooter) {
        Part("Leg Shield", PrimitiveType::Box, {0, d * 0.5f + 0.3f, wb * 0.5f - 0.3f}, {0.46f, 0.62f, 0.08f},
             paint, body, {-12, 0, 0});
        Part("Floorboard", PrimitiveType::Box, {0, d * 0.5f, wb * 0.04f}, {0.36f, 0.06f, wb * 0.4f}, kTrim,
             body);
        Part("Body Panel", PrimitiveType::Box, {0, seatTop - 0.23f, -wb * 0.2f}, {0.42f, 0.32f, wb * 0.42f},
             paint, body)
            ->GetComponent<fw::MeshRenderer>()
            ->castShadow = true;
    } else {
        Part("Tank", PrimitiveType::Box, {0, seatTop - 0.02f, wb * 0.14f}, {0.3f, 0.22f, 0.46f}, paint, body)
            ->GetComponent<fw::MeshRenderer>()
            ->castShadow = true;
        Part("Engine", PrimitiveType::Box, {0, d * 0.55f, wb * 0.02f}, {0.3f, 0.28f, 0.38f},
             Color::Rgb(70, 72, 78), body);
        Part("Side Cover", PrimitiveType::Box, {0, seatTop - 0.16f, -wb * 0.2f}, {0.26f, 0.16f, 0.3f}, dark,
             body);
        Part("Exhaust", PrimitiveType::Cylinder, {0.17f, d * 0.45f, -wb * 0.22f}, {0.08f, 0.55f, 0.08f},
             kSteel, body, {90, 0, 0});
    }
}

// The controller every vehicle plays: idle shiver, driving sway and a bounce on request.
const fw::AnimatorController* Controller(const VehicleCommon& common) {
    return fw::AnimatorControllers::Load(common.animator);
}

// Builds up a profile in layers: the VehicleProfile defaults, then the bike's values, then
// whatever the record sets. index is the place in the whole list and serves the fallback name.
VehicleProfile ProfileOf(const VehicleRecord& r, int index) {
    VehicleProfile s;
    s.isBike = r.IsBike();
    if (s.isBike) {
        // A bike's own proportions before the content's.
        s.style = "motorbike";
        s.length = 2.0f, s.width = 0.7f, s.wheelDiameter = 0.62f, s.wheelWidth = 0.13f, s.wheelBase = 1.4f;
        s.bolts = 3, s.hood = false, s.radius = 0.5f, s.speed = 7.5f, s.leavingSpeed = 12,
        s.enginePitch = 1.5f;
    }
    // Cars and bikes share one count, so an unnamed car followed by an unnamed bike become
    // Customer Car 1 and Customer Bike 2. The name is also the one Register gives the engine for
    // the template.
    s.name = !r.name.empty() ? r.name : (s.isBike ? "Customer Bike " : "Customer Car ") + std::to_string(index + 1);
    s.show = !r.show.empty() ? r.show : s.isBike ? "Bike" : "Car";
    if (!r.style.empty()) s.style = r.style;
    if (r.paint && r.paint->size() >= 3) {
        auto c = [&](size_t i) { return std::clamp((*r.paint)[i], 0, 255); };
        s.paint = fw::Color::Rgb(c(0), c(1), c(2));
    }
    // The records are checked; the limits that depend on other members are kept here.
    s.length = std::clamp(r.length.value_or(s.length), 1.0f, 8.0f);
    s.width = r.width.value_or(s.width);
    s.bodyHeight = r.bodyHeight.value_or(s.bodyHeight);
    s.clearance = r.clearance.value_or(s.clearance);
    // Relies on s.length being settled above. A wheelBase of 8 passes the record's own range, but
    // on a vehicle 2 long it is cut to 2; length is at least 1, so the upper limit never drops
    // below the lower.
    s.cabinLength = std::clamp(r.cabinLength.value_or(s.cabinLength), 0.5f, s.length);
    s.cabinHeight = r.cabinHeight.value_or(s.cabinHeight);
    s.cabinOffset = r.cabinOffset.value_or(s.cabinOffset);
    s.wheelDiameter = r.wheelDiameter.value_or(s.wheelDiameter);
    s.wheelWidth = r.wheelWidth.value_or(s.wheelWidth);
    s.wheelBase = std::clamp(r.wheelBase.value_or(s.wheelBase), 0.8f, s.length);
    s.bolts = r.bolts.value_or(s.bolts);
    // A bike has no hood even if its record asks for one.
    s.hood = !s.isBike && r.hood.value_or(s.hood);
    s.speed = r.speed.value_or(s.speed);
    s.leavingSpeed = r.leavingSpeed.value_or(s.leavingSpeed);
    s.acceleration = r.acceleration.value_or(s.acceleration);
    s.angularSpeed = r.angularSpeed.value_or(s.angularSpeed);
    s.stoppingDistance = r.stoppingDistance.value_or(s.stoppingDistance);
    s.radius = r.radius.value_or(s.radius);
    s.lookAtDistance = r.lookAtDistance.value_or(s.lookAtDistance);
    s.enginePitch = r.enginePitch.value_or(s.enginePitch);
    s.engineVolume = r.engineVolume.value_or(s.engineVolume);
    return s;
}

}  // namespace

std::vector<VehicleProfile> VehicleTemplates::Profiles(const VehiclesFile& file, VehicleCommon* common) {
    if (common) {
        common->animator = file.animator;
        common->triggerName = file.triggerName;
    }
    std::vector<VehicleProfile> profiles;
    for (const VehicleRecord& r : file.vehicles) profiles.push_back(ProfileOf(r, int(profiles.size())));
    return profiles;
}

// Returns the templates in profile order. Each lambda holds its own copies of profile and common,
// since the caller's may be gone when the engine runs it.
std::vector<const fw::Template*> VehicleTemplates::Register(const std::vector<VehicleProfile>& profiles,
                                                            const VehicleCommon& common) {
    fw::Engine& engine = fw::Engine::Current();
    std::vector<const fw::Template*> out;
    for (const VehicleProfile& profile : profiles)
        out.push_back(&engine.RegisterTemplate(
            profile.name, [profile, common](Object& root) { Build(root, profile, common); }));
    return out;
}

// Order matters here: the agent must exist before the movement and the wheels that point to it,
// and the bodywork branch must fill wheels before the loop that builds them.
void VehicleTemplates::Build(Object& root, const VehicleProfile& profile, const VehicleCommon& common) {
    float d = profile.wheelDiameter;
    Object* body = Empty("Body", {}, root);
    fw::Outline* bodyOutline = AddOutline(*body);

    // The whole vehicle is what the player aims at, but not its wheels, which must stay reachable.
    auto* data =
        MakeInteractable(root, InteractableType::Vehicle, HoldingPosition::None, profile.show, bodyOutline);
    // The customer is talked to first; the vehicle becomes usable when that conversation ends.
    data->canBeInteractedWith = false;

    auto* agent = root.AddComponent<fw::NavMeshAgent>();
    agent->speed = profile.speed;
    agent->acceleration = profile.acceleration;
    agent->angularSpeed = profile.angularSpeed;
    agent->stoppingDistance = profile.stoppingDistance;
    agent->radius = profile.radius;

    auto* holder = root.AddComponent<CarDataHolder>();
    holder->isBike = profile.isBike;
    holder->triggerName = common.triggerName;
    auto* movement = root.AddComponent<CarMovement>();
    movement->navigationAgent = agent;
    movement->dataHolder = holder;
    movement->lookAtDistance = profile.lookAtDistance;
    movement->leavingSpeed = profile.leavingSpeed;

    auto* animator = root.AddComponent<fw::Animator>();
    animator->controller = Controller(common);
    holder->carAnimator = animator;

    auto* engineSound = root.AddComponent<fw::AudioSource>();
    engineSound->clip = fw::AudioClips::Get("engine");
    engineSound->loop = true;
    engineSound->playOnAwake = true;
    engineSound->volume = profile.engineVolume;
    engineSound->pitch = profile.enginePitch;

    std::vector<WheelPlan> wheels;
    float seatY = 0;
    if (profile.isBike) {
        // Follows the tyre: a 0.62 wheel gives a seat top of 0.92 and so a seat point at 0.57.
        float seatTop = d + 0.3f;
        BuildBikeBody(*body, profile, seatTop);
        // The seated figure's thighs rest 0.35 above its feet.
        seatY = seatTop - 0.35f;
        holder->characterSitTransform = Empty("Seat", {0, seatY, -profile.wheelBase * 0.16f}, *body);
        holder->carLeaveTransform = Empty("Driver Stand", {-0.9f, 0, -0.1f}, root);
        float low = d * 0.5f + 0.05f, high = seatTop + 0.3f;
        // The box stays between the wheels: with wheel base 1.4 and diameter 0.62 it is 0.72 long,
        // ending 0.03 short of each tyre so that it does not cover them. The 0.3 floor keeps it
        // from vanishing on a short bike.
        Box(root, {0, (low + high) * 0.5f, 0},
            {0.46f, high - low, std::max(0.3f, profile.wheelBase - d - 0.06f)}, true);
        // Both bike wheels face +x, so their bolts and close-up shots are on the same side.
        wheels = {{"Wheel Front", {0, d * 0.5f, profile.wheelBase * 0.5f}, 1},
                  {"Wheel Rear", {0, d * 0.5f, -profile.wheelBase * 0.5f}, 1}};
    } else {
        Object* hinge = nullptr;
        BuildCarBody(*body, profile, hinge);
        // Seat height is taken from this: a cabin top at 1.8 puts the seat point at 0.3, and one
        // at 1.5 or less leaves it at ground level.
        float cabinTop = profile.clearance + profile.bodyHeight + profile.cabinHeight;
        // Low enough that the seated figure's head clears the roof.
        seatY = std::max(0.0f, cabinTop - 1.5f);
        holder->characterSitTransform =
            Empty("Seat", {-profile.width * 0.22f, seatY, profile.cabinOffset + 0.05f}, *body);
        holder->carLeaveTransform =
            Empty("Driver Stand", {-(profile.width * 0.5f + 0.7f), 0, profile.cabinOffset}, root);
        float half = profile.width * 0.5f;
        // Narrower than the body by 0.12 a side, while the tyres' outer faces reach 0.06 past it,
        // so the wheels stick out of the box and can be aimed at.
        Box(root, {0, (profile.clearance + cabinTop) * 0.5f, 0},
            {profile.width - 0.24f, cabinTop - profile.clearance, profile.length}, true);
        // For width 1.8 and wheel width 0.2, x = 0.9 + 0.06 - 0.1 = 0.86, which puts the outer
        // face at 0.96.
        float x = half + 0.06f - profile.wheelWidth * 0.5f, z = profile.wheelBase * 0.5f;
        wheels = {{"Wheel Front Left", {-x, d * 0.5f, z}, -1},
                  {"Wheel Front Right", {x, d * 0.5f, z}, 1},
                  {"Wheel Rear Left", {-x, d * 0.5f, -z}, -1},
                  {"Wheel Rear Right", {x, d * 0.5f, -z}, 1}};
        if (hinge) {
            auto* hood = root.AddComponent<HoodOpeningAnimation>();
            hood->hoodTransform = hinge;
            hood->rotationValues = {-55, 0, 0};
        }
    }
    holder->carjackPositionTransform = Empty("Jack Point", {0, 0, 0}, root);
    agent->height = std::max(1.0f, profile.clearance + profile.bodyHeight + profile.cabinHeight);

    // A moving solid the physics world follows; it never falls or gets pushed.
    auto* bodyPhysics = root.AddComponent<fw::Rigidbody>();
    bodyPhysics->isKinematic = true;
    bodyPhysics->useGravity = false;

    std::vector<fw::Ref<fw::Object>> spinning;
    // Holders are added in the order of wheels, so carTyreHolders follows it: front left, front
    // right, rear left, rear right on a car; front, rear on a bike.
    for (const WheelPlan& plan : wheels) {
        TyreDataHolder* wheel = BuildWheel(root, plan, profile, agent);
        holder->carTyreHolders.emplace_back(wheel);
        spinning.emplace_back(&wheel->object());
    }
    if (profile.isBike) {
        auto* spin = root.AddComponent<TyreRotation>();
        spin->agent = agent;
        spin->tyres = spinning;
        spin->rotateLocal = true;
    }
    // Runs last so that each job finds the wheels, holder and physics body already in place on
    // root.
    for (Job* job : RegisteredJobs()) job->BuildVehicleParts(root, profile);
}

}  // namespace ferrowind
