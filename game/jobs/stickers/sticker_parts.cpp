// The sticker job's parts: on every vehicle the sticker rig (the sticker decal with its trigger volume and
// sounds, the places it may sit, the panel of body the tools slide over, the close-up and the two tools),
// and the scraper and polish buttons on the hub's tools panel.
#include <algorithm>

#include "game/core/game_manager.h"
#include "game/jobs/stickers/car_sticker_handler.h"
#include "game/jobs/stickers/finger_move_on_mesh.h"
#include "game/jobs/stickers/sticker_disappear_handler.h"
#include "game/jobs/stickers/sticker_job.h"
#include "game/scenes/workshop_widgets.h"
#include "game/vehicles/vehicle_templates.h"
#include "game/vehicles/virtual_camera.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace ferrowind {

using fw::Color;
using fw::Object;
using fw::PrimitiveType;
using fw::Quat;
using fw::Vec3;

namespace {

// The sticker, its panel of body and the tools keep out of the player's interaction ray: the vehicle's
// own box stays what the ray meets, and the tools are cast against this layer alone.
constexpr int kStickerLayer = fw::LayerMask::IgnoreRaycastLayer;

Object* Group(const char* name, Vec3 at, Object& parent) {
    Object* o = fw::CreateObject(name, &parent);
    o->transform.localPosition = at;
    return o;
}

// The body part the sticker goes on: a car's chassis side, a bike's tank or body panel.
bool StickerSide(const Object& root, Vec3* centre, Vec3* size) {
    for (const char* path : {"Body/Chassis", "Body/Tank", "Body/Body Panel", "Body/Rear Fender"})
        if (fw::Transform* t = root.transform.Find(path)) {
            *centre = t->localPosition;
            *size = t->localScale;
            return true;
        }
    return false;
}

fw::AudioSource* Sound(const char* name, const char* clip, Object& parent) {
    Object* o = fw::CreateObject(name, &parent);
    auto* s = o->AddComponent<fw::AudioSource>();
    s->clip = fw::AudioClips::Get(clip);
    s->loop = true;
    s->playOnAwake = false;
    s->volume = 0.6f;
    return s;
}

// A tool of the close-up: its look, the tag the sticker knows it by, a small trigger at its tip and a
// body of its own, so the sticker's volume (on the vehicle's body) hears it.
Object* Tool(const char* name, const char* tag, PrimitiveType shape, Vec3 size, Color color, Vec3 at, Object& parent) {
    Object* tool = Group(name, at, parent);
    tool->tag = tag;
    tool->layer = kStickerLayer;
    Object* look = Group("Look", {}, *tool);
    look->transform.localScale = size;
    auto* r = look->AddComponent<fw::MeshRenderer>();
    r->primitive = shape;
    r->color = color;
    auto* tip = tool->AddComponent<fw::SphereCollider>();
    tip->isTrigger = true;
    tip->radius = 0.06f;
    auto* body = tool->AddComponent<fw::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* finger = tool->AddComponent<FingerMoveOnMesh>();
    finger->hoodLayer = 1 << kStickerLayer;
    tool->SetActive(false);
    return tool;
}

}  // namespace

void StickerJob::BuildVehicleParts(Object& root, const VehicleProfile& profile) {
    Vec3 part, size;
    if (!StickerSide(root, &part, &size)) return;
    auto* handler = root.AddComponent<CarStickerHandler>();
    handler->stickerSpriteData = GarageStickers();

    // The right-hand side of the part, facing out along +x.
    const float side = part.x + size.x * 0.5f;
    const float across = std::min(size.y * 0.8f, profile.isBike ? 0.22f : 0.45f);

    // The panel of body the tools rest on: the side face itself.
    Object* panel = Group("Sticker Panel", {side - 0.01f, part.y, part.z}, root);
    panel->layer = kStickerLayer;
    auto* face = panel->AddComponent<fw::BoxCollider>();
    face->size = {0.02f, size.y, size.z};

    // Where the sticker may sit: along the side at mid height. A decal faces into the surface it is on.
    const Quat intoSide = Quat::LookRotation(Vec3{-1, 0, 0});
    const float spread = std::max(0.0f, size.z * 0.5f - across * 0.7f);
    for (float f : {-0.5f, 0.0f, 0.5f}) {
        Object* place = Group("Sticker Place", {side, part.y, part.z + f * spread}, root);
        place->transform.localRotation = intoSide;
        handler->stickerPlacementLocations.emplace_back(place);
    }

    Object* sticker = Group("Sticker", {side, part.y, part.z}, root);
    sticker->transform.localRotation = intoSide;
    sticker->layer = kStickerLayer;
    Object* picture = Group("Sticker Picture", {}, *sticker);
    picture->transform.localScale = {across, across, 1};
    auto* quad = picture->AddComponent<fw::PictureQuad>();
    // The picture is drawn when the job is set up; building a vehicle takes nothing from the run's random
    // numbers, so the other jobs' customers come as they always did.
    if (!handler->stickerSpriteData.stickerSpriteList.empty())
        quad->picture = handler->stickerSpriteData.stickerSpriteList.front();
    quad->decal = true;
    auto* volume = sticker->AddComponent<fw::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {across, across, 0.12f};
    auto* fade = sticker->AddComponent<StickerDisappearHandler>();
    fade->spriteRenderer = quad;
    fade->scrapingAudio = Sound("Scraping Sound", "scraping", *sticker);
    fade->polishingAudio = Sound("Polishing Sound", "polishing", *sticker);
    handler->stickerObject = sticker;
    handler->stickerSpriteRenderer = quad;

    // The close-up rides on the sticker, wherever it is placed: square on to it from just off the body
    // (a sticker faces into the body, so "out" is behind it), near enough that nothing of the workshop
    // stands between.
    const float distance = profile.isBike ? 0.6f : 0.95f;
    const Vec3 eye{0, distance * 0.12f, -distance};
    Object* rig = Group("Sticker Shot", eye, *sticker);
    rig->transform.localRotation = Quat::LookRotation(Vec3{0, -distance * 0.08f, 0} - eye);
    rig->AddComponent<VirtualCamera>()->fieldOfView = 45;
    rig->SetActive(false);
    handler->stickerCameraRig = rig;

    // The two tools wait just off the body beside the sticker's middle place.
    const Vec3 rest{side + 0.08f, part.y - across * 0.62f, part.z};
    handler->stickerRemoverPlaceholder = Tool("Sticker Scraper", "StickerRemover", PrimitiveType::Box,
                                              {0.04f, 0.05f, 0.14f}, Color::Rgb(220, 120, 30), rest, root);
    handler->polishPlaceholder = Tool("Polish Pad", "Polish", PrimitiveType::Cylinder, {0.05f, 0.12f, 0.12f},
                                      Color::Rgb(240, 200, 60), rest, root);
}

void StickerJob::BuildStation(GameManager& hub, const WorkshopData&) {
    // The tools panel is a strip along the bottom with the two tools, so the close-up stays in view.
    Object* panel = hub.toolsPanel.Get();
    Object* strip = panel ? widgets::BottomStrip(*panel, 190) : nullptr;
    if (!strip) return;
    Object& card = *strip;
    if (fw::Transform* body = card.transform.Find("Body"))
        if (auto* label = body->object().GetComponent<fw::Label>())
            label->text = "Drag the tool over the sticker: scrape it, then polish.";
    fw::Ref<GameManager> h(&hub);
    widgets::Action(card, "Scraper Button", "SCRAPER", fw::Anchor::Bottom, {-140, 22}, {240, 64}, widgets::kAccent,
                    [h] { if (GameManager* g = h.Get()) g->SetAsStickerRemover(); });
    widgets::Action(card, "Polish Button", "POLISH", fw::Anchor::Bottom, {140, 22}, {240, 64}, Color::Rgb(120, 200, 255),
                    [h] { if (GameManager* g = h.Get()) g->SetAsPolish(); });
}

}  // namespace ferrowind
