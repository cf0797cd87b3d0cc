// The wash's parts: the sprays of the bay's two sprayers, and the dirt spots of every vehicle (six on a
// car: both flanks front and back, the nose and the tail; four on a bike: both flanks, the front and the
// tail, all outside the body the view meets), each a patch of mud the view can aim at, a trigger volume the sprays enter and a heap of foam.
#include <string>

#include "game/core/game_manager.h"
#include "game/jobs/wash/soap_effect_interaction_check.h"
#include "game/jobs/wash/soap_machine_interaction.h"
#include "game/jobs/wash/soap_visibility_handler.h"
#include "game/jobs/wash/wash_job.h"
#include "game/scenes/workshop_scene.h"
#include "game/vehicles/vehicle_templates.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"

namespace ferrowind {

using fw::Color;
using fw::Object;
using fw::Vec3;

namespace {

constexpr float kSprayLength = 2.2f;
constexpr float kSprayThickness = 0.3f;
constexpr float kSpotVolume = 0.6f;
const Color kMud = Color::Rgb(92, 68, 40);

// One spot at `at` on the surface whose outward direction is `out` (a unit axis); `patch` is the mud's size
// along the surface.
Object* Spot(Object& root, const std::string& name, Vec3 at, Vec3 out, Vec3 patch) {
    Object* spot = fw::CreateObject(name, &root);
    spot->transform.localPosition = at + out * 0.02f;
    auto* volume = spot->AddComponent<fw::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {kSpotVolume, kSpotVolume, kSpotVolume};

    // The mud: thin along `out`, and solid so the player's view meets it.
    Object* mud = fw::CreateObject("Mud", spot);
    mud->layer = kInteractableLayer;
    Vec3 size{out.x != 0 ? 0.02f : patch.x, out.y != 0 ? 0.02f : patch.y, out.z != 0 ? 0.02f : patch.z};
    mud->transform.localScale = size;
    auto* look = mud->AddComponent<fw::MeshRenderer>();
    look->primitive = fw::PrimitiveType::Box;
    look->color = kMud;
    mud->AddComponent<fw::BoxCollider>();

    Object* foamAt = fw::CreateObject("Foam", spot);
    foamAt->transform.localPosition = out * 0.05f;
    auto* foam = foamAt->AddComponent<fw::ParticleEffect>();
    foam->kind = fw::ParticleKind::Foam;
    foam->color = Color{0.97f, 0.97f, 1.0f, 0.95f};
    foam->rate = 16;
    foam->lifetime = 3;
    foam->size = 0.2f;
    foam->speed = 0.05f;
    foam->spread = 0.22f;
    foam->maxParticles = 60;
    foam->playing = false;

    spot->AddComponent<SoapEffectInteractionCheck>();
    return spot;
}

// A spray: a trigger volume reaching ahead of the nozzle, its particles and its hiss.
Object* Spray(const std::string& name, const char* tag, Color color) {
    Object* spray = fw::CreateObject(name);
    spray->tag = tag;
    auto* volume = spray->AddComponent<fw::BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0, 0, kSprayLength * 0.5f};
    volume->size = {kSprayThickness, kSprayThickness, kSprayLength};
    auto* body = spray->AddComponent<fw::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* particles = spray->AddComponent<fw::ParticleEffect>();
    particles->kind = fw::ParticleKind::Spray;
    particles->color = color;
    particles->rate = 70;
    particles->lifetime = 0.5f;
    particles->size = 0.07f;
    particles->speed = 4.5f;
    particles->spread = 0.1f;
    particles->maxParticles = 120;
    particles->playing = false;
    auto* hiss = spray->AddComponent<fw::AudioSource>();
    hiss->clip = fw::AudioClips::Get("spray");
    hiss->loop = true;
    hiss->playOnAwake = false;
    hiss->volume = 0.5f;
    return spray;
}

}  // namespace

void WashJob::BuildVehicleParts(Object& root, const VehicleProfile& profile) {
    auto* dirt = root.AddComponent<SoapVisibilityHandler>();
    const float flank = profile.clearance + profile.bodyHeight * 0.55f;
    const float side = profile.width * 0.5f;
    const float end = profile.length * 0.5f;
    auto add = [&](const std::string& name, Vec3 at, Vec3 out, Vec3 patch) {
        dirt->smokeEffects.emplace_back(Spot(root, name, at, out, patch));
    };
    if (profile.isBike) {
        add("Dirt Spot Left", {-side, flank, 0}, {-1, 0, 0}, {0, 0.25f, 0.4f});
        add("Dirt Spot Right", {side, flank, 0}, {1, 0, 0}, {0, 0.25f, 0.4f});
        add("Dirt Spot Front", {0, flank, end * 0.8f}, {0, 0, 1}, {0.25f, 0.25f, 0});
        add("Dirt Spot Tail", {0, flank, -end}, {0, 0, -1}, {0.25f, 0.25f, 0});
    } else {
        const float z = profile.length * 0.25f;
        add("Dirt Spot Left Front", {-side, flank, z}, {-1, 0, 0}, {0, 0.3f, 0.55f});
        add("Dirt Spot Left Rear", {-side, flank, -z}, {-1, 0, 0}, {0, 0.3f, 0.55f});
        add("Dirt Spot Right Front", {side, flank, z}, {1, 0, 0}, {0, 0.3f, 0.55f});
        add("Dirt Spot Right Rear", {side, flank, -z}, {1, 0, 0}, {0, 0.3f, 0.55f});
        add("Dirt Spot Nose", {0, flank, end}, {0, 0, 1}, {0.6f, 0.3f, 0});
        add("Dirt Spot Tail", {0, flank, -end}, {0, 0, -1}, {0.6f, 0.3f, 0});
    }
}

void WashJob::BuildStation(GameManager& hub, const WorkshopData&) {
    struct Tool {
        InteractableType kind;
        const char* spray;
        const char* tag;
        Color color;
    };
    for (const Tool& t : {Tool{InteractableType::SoapMachine, "Soap Spray", SoapEffectInteractionCheck::kSoapTag,
                               Color{1.0f, 0.88f, 0.96f, 0.85f}},
                          Tool{InteractableType::WateringMachine, "Water Spray", SoapEffectInteractionCheck::kWaterTag,
                               Color{0.6f, 0.8f, 1.0f, 0.7f}}}) {
        Object* tool = hub.GetToolObject(t.kind);
        if (!tool) continue;
        auto* sprayer = tool->AddComponent<SoapMachineInteraction>();
        Object* spray = Spray(t.spray, t.tag, t.color);
        sprayer->soapEffect = spray;
        sprayer->audioSourceToPlay = spray->GetComponent<fw::AudioSource>();
        sprayer->isSoapMachine = t.kind == InteractableType::SoapMachine;
        // Built off; the sprayer switches it on in the player's hand.
        if (auto* c = spray->GetComponent<fw::Collider>()) c->SetEnabled(false);
    }
}

}  // namespace ferrowind
