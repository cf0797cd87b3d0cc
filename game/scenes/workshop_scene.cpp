// The workshop: ground, road and yard, the garage with its main area behind the barrier, the wash bay
// behind its shutter, the lift, desks, basin and shelf, the supply stations with their stock gauges, the
// delivery spot and parcel stack, the signs and the name board, the utilities for sale and the cricket
// spot; the player with the carry points; the three cameras; and the hub with every manager it calls.
// Where things stand and what they are called comes from assets/workshop/workshop.json.
#include "game/settings/settings_panel.h"
#include "game/scenes/workshop_scene.h"

#include <memory>

#include "game/core/traffic_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_controllers.h"

#include <algorithm>
#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/core/animations_database.h"
#include "game/core/game_manager.h"
#include "game/core/navigation_animation.h"
#include "game/core/sound_manager.h"
#include "game/core/shutter_animation.h"
#include "game/garage/area_unlock_handler.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/opening_builder.h"
#include "game/garage/garage_name_and_logo_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/crouching_handler.h"
#include "game/interaction/dedicated_holding_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/missions/mission_content.h"
#include "game/missions/mission_records.h"
#include "game/vehicles/vehicle_records.h"
#include "game/missions/quests_manager.h"
#include "game/progress/level_table.h"
#include "game/progress/player_progress_manager.h"
#include "game/progress/save_system_handler.h"
#include "game/scenes/menu_camera_orbit.h"
#include "game/scenes/player_view_gate.h"
#include "game/scenes/workshop_day.h"
#include "game/scenes/workshop_jobs.h"
#include "game/scenes/workshop_achievements.h"
#include "game/scenes/workshop_dialogues.h"
#include "game/scenes/workshop_input.h"
#include "game/scenes/workshop_parts.h"
#include "game/scenes/workshop_vehicles.h"
#include "game/shop/shop_order_manager.h"
#include "game/shop/shop_station_builder.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/player/first_person_controller.h"
#include "platform/render/outline.h"
#include "platform/render/sun_light.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace ferrowind {

using fw::Color;
using fw::Object;
using fw::PrimitiveType;
using fw::Vec3;

Object* Shape(const std::string& name, PrimitiveType type, Vec3 position, Vec3 size, Color color, Object* parent) {
    Object* o = fw::CreateObject(name, parent);
    o->transform.localPosition = position;
    o->transform.localScale = size;
    auto* r = o->AddComponent<fw::MeshRenderer>();
    r->primitive = type;
    r->color = color;
    return o;
}

PrimitiveType PrimitiveFromName(const std::string& name) {
    if (name == "Sphere") return PrimitiveType::Sphere;
    if (name == "Cylinder") return PrimitiveType::Cylinder;
    if (name == "Capsule") return PrimitiveType::Capsule;
    if (name == "Plane") return PrimitiveType::Plane;
    if (name == "Cone") return PrimitiveType::Cone;
    return PrimitiveType::Box;
}

namespace {

// Letters on a world-space canvas just in front of a board's face (boards face -z, towards the road).
fw::Label* BoardText(Object& board, const std::string& name, const std::string& text, Color color, float fontSize) {
    Vec3 size = board.transform.localScale;
    // A spot on the ground gets a floating caption that turns to the player instead.
    bool flat = size.y < 0.3f;
    fw::Vec2 box = flat ? fw::Vec2{std::max(size.x, 2.0f) * 100, 50} : fw::Vec2{size.x * 100, size.y * 100};
    fw::Canvas* canvas = fw::UiFactory::CreateWorldCanvas(name, box, nullptr, 0.01f);
    canvas->transform().localPosition =
        board.transform.Position() + (flat ? Vec3{0, 1.6f, 0} : Vec3{0, 0, -size.z * 0.5f - 0.02f});
    canvas->faceCamera = flat;
    if (flat) fontSize = 40;
    fw::Label* label = fw::UiFactory::CreateLabel(canvas->object(), name + " Label", text, fontSize);
    label->color = color;
    label->bold = true;
    return label;
}

// A supply's stock gauge above its station: a label and a fill bar, facing the approach.
void StockGauge(Object& station, const std::string& title) {
    fw::Canvas* canvas = fw::UiFactory::CreateWorldCanvas(station.name + " Gauge", {220, 70}, nullptr, 0.009f);
    canvas->faceCamera = true;
    canvas->transform().localPosition = station.transform.Position() + Vec3{0, station.transform.localScale.y * 0.5f + 0.55f, 0};
    Object& c = canvas->object();
    auto* back = fw::UiFactory::CreatePanel(c, "Gauge Back", Color{0.08f, 0.1f, 0.16f, 0.85f});
    back->raycastTarget = false;
    auto* label = fw::UiFactory::CreateLabel(c, "Gauge Label", title + "  0 / 10", 28);
    label->color = Color::White();
    label->bold = true;
    fw::RectTransform::Of(label->object()).SetAnchored(fw::Anchor::Top, {0, 4}, {210, 34});
    auto* fill = fw::UiFactory::CreateImage(c, "Gauge Fill", {}, Color::Rgb(90, 200, 110));
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    fw::RectTransform::Of(fill->object()).SetAnchored(fw::Anchor::Bottom, {0, 8}, {200, 18});
}

void MakeSolid(Object& o) {
    o.AddComponent<fw::BoxCollider>();
    o.AddComponent<fw::NavMeshObstacle>();
}

void BuildProps(const WorkshopData& data) {
    for (const PropRecord& p : data.props) {
        Object* o = Shape(p.name, PrimitiveFromName(p.shape), p.at, p.size, p.color);
        auto* r = o->GetComponent<fw::MeshRenderer>();
        if (p.glow) r->emissive = Color{r->color.r * 0.25f, r->color.g * 0.25f, r->color.b * 0.25f, 0};
        if (p.solid) {
            MakeSolid(*o);
            r->castShadow = true;
        }
    }
}

void BuildRoadMarks(const WorkshopData& data) {
    const RoadMarksRecord& m = data.roadMarks;
    float z = m.z, from = m.from, to = m.to;
    float every = std::max(1.0f, m.every), length = m.length;
    Object* marks = fw::CreateObject("Road Marks");
    for (float x = from; x <= to; x += every)
        Shape("Road Mark", PrimitiveType::Plane, {x, 0.01f, z}, {length, 1, 0.18f}, Color::Rgb(235, 235, 230), marks);
}

// A car of primitives for the passing traffic: body, cabin and four wheels, facing +x.
void BuildPassingCar(Object& root, Color paint) {
    Shape("Body", PrimitiveType::Box, {0, 0.55f, 0}, {4.0f, 0.7f, 1.8f}, paint, &root)->GetComponent<fw::MeshRenderer>()
        ->castShadow = true;
    Shape("Cabin", PrimitiveType::Box, {-0.3f, 1.15f, 0}, {2.0f, 0.6f, 1.6f}, Color::Rgb(40, 55, 75), &root);
    for (float x : {-1.3f, 1.3f})
        for (float z : {-0.85f, 0.85f}) {
            Object* wheel = Shape("Wheel", PrimitiveType::Cylinder, {x, 0.35f, z}, {0.7f, 0.25f, 0.7f},
                                  Color::Rgb(25, 25, 28), &root);
            wheel->transform.localRotation = fw::Quat::Euler(90, 0, 0);
        }
}

// Cars that pass along the far lane: the lane's animation moves the spawn point down the road and, at the
// start of each pass, asks the traffic controller for a new car.
void BuildTraffic(const WorkshopData& data) {
    const TrafficRecord& t = data.traffic;
    float z = t.laneZ, from = t.fromX, to = t.toX;
    float seconds = std::max(1.0f, t.passSeconds);
    // A controller is a shared definition that outlives every scene built from it: made once, from the
    // first scene data read.
    static std::unique_ptr<fw::AnimatorController> shared;
    if (!shared) {
        shared = std::make_unique<fw::AnimatorController>("Traffic");
        fw::AnimationClip pass("Pass", seconds, true);
        pass.AddEvent(0.0f, "SpwanController");
        pass.AddTrack("", fw::TrackProperty::Position).AddKey(0, {from, 0, z}).AddKey(seconds, {to, 0, z});
        shared->AddState("Pass", pass);
    }
    fw::AnimatorController& controller = *shared;

    Object* spawn = fw::CreateObject("Traffic Spawn");
    spawn->transform.localPosition = {from, 0, z};
    spawn->AddComponent<fw::Animator>()->controller = &controller;
    auto* traffic = spawn->AddComponent<TrafficController>();
    traffic->spwanLocation = spawn;
    std::vector<Color> colors;
    for (const PaintRecord& p : t.paints) colors.push_back(p.color);
    if (colors.empty()) colors = {Color::Rgb(40, 90, 200), Color::Rgb(230, 230, 225), Color::Rgb(60, 160, 90)};
    fw::Engine& engine = fw::Engine::Current();
    for (size_t i = 0; i < colors.size(); ++i) {
        Color paint = colors[i];
        const fw::Template& car = engine.RegisterTemplate("Passing Car " + std::to_string(i),
                                                          [paint](Object& root) { BuildPassingCar(root, paint); });
        traffic->cars.push_back({&car, fw::Quat::Identity(), Vec3{}});
    }
}

// The ground a customer's vehicle or the rider can use, as flat walkable areas of the scene data: the road,
// the yard, the two floors and the cricket yard. The grass around the site is left out, so the mesh covers
// only where routes go.
void BuildWalkableAreas(const WorkshopData& data) {
    if (data.walkable.empty()) {
        fw::Log::Error("Scene data: no walkable areas; customers cannot drive in");
        return;
    }
    Object* root = fw::CreateObject("Walkable Ground");
    for (const WalkableRecord& a : data.walkable) {
        Object* o = fw::CreateObject("Walkable " + a.name);
        o->transform.SetParent(&root->transform, false);
        o->transform.localPosition = a.at;
        o->AddComponent<fw::NavMeshSurface>()->size = {a.size.x, 0, a.size.z};
    }
}

void BuildGround(const WorkshopData& data) {
    BuildWalkableAreas(data);
    // The yard, the road and the two floors collide as drawn.
    for (const char* name : {"Yard", "Road", "Garage Floor", "Wash Bay Floor"}) {
        Object* o = fw::Engine::Current().FindObject(name);
        if (!o) continue;
        auto* collider = o->AddComponent<fw::BoxCollider>();
        // A plane is a thin slab whose top is the plane itself; a box floor collides as drawn.
        if (o->GetComponent<fw::MeshRenderer>()->primitive == PrimitiveType::Plane) {
            collider->size = {1, 0.1f, 1};
            collider->center = {0, -0.05f, 0};
        }
    }
    // The player stands on a thick slab under the grass, so nothing falls through the planes.
    Object* base = fw::CreateObject("Ground Collider");
    base->transform.localPosition = {0, -0.5f, 0};
    base->AddComponent<fw::BoxCollider>()->size = {260, 1, 260};
}

Object* BuildInteractable(const InteractableRecord& j, Object& toolsParent, GameManager& hub) {
    const std::string& name = j.name;
    bool tool = j.tool;
    Object* o = Shape(name, PrimitiveFromName(j.shape), j.at, j.size, j.color, tool ? &toolsParent : nullptr);
    o->layer = kInteractableLayer;
    o->GetComponent<fw::MeshRenderer>()->castShadow = true;
    auto* data = o->AddComponent<InteractableData>();
    const std::string& typeName = j.type;
    if (auto type = InteractableTypeFromName(typeName))
        data->interactableType = *type;
    else
        fw::Log::Error("Scene data: '" + name + "' has the unknown kind '" + typeName + "'");
    const std::string& hold = j.hold;
    data->holdingPosition = hold == "Right" ? HoldingPosition::Right
                            : hold == "Middle" ? HoldingPosition::Middle
                                               : HoldingPosition::None;
    data->nameToShow = j.show.value_or(name);
    auto* outline = o->AddComponent<fw::Outline>();
    outline->SetEnabled(false);
    data->outlinedObjects.emplace_back(outline);
    o->AddComponent<fw::BoxCollider>();
    if (tool) {
        ToolsData entry;
        entry.interactableType = data->interactableType;
        entry.interactableObject = o;
        entry.originalPosition = o->transform.localPosition;
        entry.originalScale = o->transform.localScale;
        hub.toolsDatabase.push_back(entry);
    }
    const std::string& text = j.text;
    if (!text.empty()) {
        bool dark = data->interactableType == InteractableType::CloseSign;
        // About a third of the board's height for each line.
        float lines = float(std::count(text.begin(), text.end(), '\n') + 1);
        float size = std::min(34.0f, o->transform.localScale.y * 100 / (lines + 1.2f));
        BoardText(*o, name + " Text", text, dark ? Color::White() : Color::Rgb(30, 38, 56), size);
    }
    if (!j.gauge.empty()) StockGauge(*o, j.gauge);
    if (data->interactableType == InteractableType::CloseSign) hub.closeSignInteractable = data;
    return o;
}

// The areas bought with coins: their boards sell them, their barrier or shutter closes them until then.
void BuildAreas(const WorkshopData& data) {
    auto* handler = fw::CreateObject("Area Unlock Handler")->AddComponent<AreaUnlockHandler>();
    fw::Engine& engine = fw::Engine::Current();
    for (const AreaRecord& j : data.areas) {
        auto area = AreaTypeFromName(j.area);
        if (!area) {
            fw::Log::Error("Scene data: an area with the unknown kind '" + j.area + "'");
            continue;
        }
        AreaUnlockData entry;
        entry.areaType = *area;
        entry.unlockCost = j.cost;
        for (const auto& n : j.boards)
            if (Object* board = engine.FindObject(n)) board->AddComponent<UnlockableAreaHandler>()->linkedArea = *area;
        for (const auto& n : j.shutters)
            if (Object* o = engine.FindObject(n)) {
                auto* shutter = o->AddComponent<ShutterAnimation>();
                shutter->openPosition = o->transform.localPosition + Vec3{0, j.shutterRise, 0};
                entry.relatedObjects.emplace_back(o);
            }
        for (const auto& n : j.shownWhenOpen)
            if (Object* o = engine.FindObject(n)) entry.objectsToEnableOnUnlock.emplace_back(o);
        // The price hangs under the board it is sold on.
        if (Object* board = engine.FindObject(j.price)) {
            Vec3 size = board->transform.localScale;
            fw::Canvas* canvas = fw::UiFactory::CreateWorldCanvas(board->name + " Price", {size.x * 100, 40}, nullptr, 0.01f);
            canvas->transform().localPosition = board->transform.Position() + Vec3{0, -size.y * 0.5f - 0.25f, -size.z * 0.5f - 0.02f};
            fw::UiFactory::CreatePanel(canvas->object(), "Price Back", Color::Rgb(250, 250, 240));
            fw::Label* label = fw::UiFactory::CreateLabel(canvas->object(), board->name + " Price Label", "", 28);
            label->bold = true;
            label->color = Color::Rgb(30, 38, 56);
            entry.relatedPriceText = label;
        }
        // Blockers and the board itself go once the area is open (its letters and price with it).
        for (const auto& n : j.closedBy)
            if (Object* o = engine.FindObject(n)) entry.relatedObjects.emplace_back(o);
        handler->areaUnlockData.push_back(std::move(entry));
    }
}

Object* Spot(const std::string& name, Vec3 at) {
    Object* o = fw::CreateObject(name);
    o->transform.localPosition = at;
    return o;
}

void BuildSpots(GameManager& hub, const WorkshopData& data) {
    const SpotsRecord& s = data.spots;
    hub.deliveryLocation = Spot("Delivery Location", s.delivery);
    hub.deliveryDeSpawnLocation = Spot("Delivery Despawn Location", s.deliveryDespawn);
    hub.personWaitLocation = Spot("Person Wait Location", s.personWait);
    hub.carLeaveToTransform = Spot("Car Leave Location", s.carLeave);
    hub.bikePunctureFixLocation = Spot("Bike Puncture Fix Location", s.bikePunctureFix);
    Spot("Drive In Location", s.driveIn);
    Spot("Spawn Location West", s.spawnWest);
    Spot("Spawn Location East", s.spawnEast);
    Spot("Parcel Stack", {-12.9f, 0.16f, -6});

    // One parking spot for each kind of job; a kind the data leaves out parks on the lift.
    for (TaskType task : {TaskType::PunctureFix, TaskType::CarWash, TaskType::StickerRemove, TaskType::ChangeEngineOil,
                          TaskType::OpeningMission}) {
        Vec3 at{0, 0, 2};
        for (const CarFixLocationRecord& f : data.carFixLocations)
            if (f.task == NameOf(task)) at = f.at.value_or(at);
        hub.carFixLocations.push_back({task, Spot("Fix Location " + std::string(NameOf(task)), at)});
    }

    // The guide marker over the current target, hidden until a mission places it.
    Object* marker = Shape("Navigation Marker", PrimitiveType::Cone, {0, 3, 0}, {0.5f, 0.7f, 0.5f}, Color::Rgb(255, 200, 40));
    marker->transform.localRotation = fw::Quat::Euler(180, 0, 0);
    marker->GetComponent<fw::MeshRenderer>()->emissive = Color{0.3f, 0.22f, 0.0f, 0};
    marker->AddComponent<NavigationAnimation>();
    marker->SetActive(false);
    hub.navigationObject = marker;
    // Clear of the thing it marks: tools and machines by their centre, people (and the cricket spot) by their
    // feet, which the marker's own extra lift for them carries over the head.
    hub.navigationOffset = s.markerOffset;
}

// The vehicle lift: its platform and the parking spots on it ride a carrier that the lift's animation
// raises and lowers.
void BuildLift() {
    fw::Engine& engine = fw::Engine::Current();
    Object* base = engine.FindObject("Lift Base");
    Object* rig = fw::CreateObject("Vehicle Lift");
    Object* carrier = fw::CreateObject("Lift Carrier", rig);
    if (base) base->transform.SetParent(carrier, true);
    Vec3 centre = base ? base->transform.Position() : Vec3{0, 0, 2};
    for (Object* o : engine.AllObjects(false))
        if (o->name.rfind("Fix Location ", 0) == 0) {
            Vec3 d = o->transform.Position() - centre;
            if (std::abs(d.x) < 1.8f && std::abs(d.z) < 2.5f) o->transform.SetParent(carrier, true);
        }
    auto* animator = rig->AddComponent<fw::Animator>();
    animator->controller = fw::AnimatorControllers::Load("workshop/lift_animator.json");
    auto* database = rig->AddComponent<AnimationsDatabase>();
    database->liftAnimator = animator;
    database->liftUpTrigger = "LiftUp";
    database->liftDownTrigger = "LiftDown";
}

fw::Camera* MakeCamera(const std::string& name, Vec3 at, Object* parent, bool on) {
    Object* o = fw::CreateObject(name, parent);
    o->transform.localPosition = at;
    auto* cam = o->AddComponent<fw::Camera>();
    cam->fieldOfView = 60;
    cam->farClipPlane = 400;
    cam->backgroundColor = Color::Rgb(150, 190, 230);
    cam->SetEnabled(on);
    return cam;
}

struct PlayerParts {
    CrouchingHandler* crouch = nullptr;
    Object* carryRight = nullptr;
};

PlayerParts BuildPlayer(GameManager& hub, const WorkshopData& data) {
    const PlayerRecord& p = data.player;
    Object* player = fw::CreateObject("Player");
    player->tag = "Player";
    player->transform.localPosition = p.start;
    player->transform.localRotation = fw::Quat::Euler(0, p.yaw, 0);
    auto* fpc = player->AddComponent<fw::FirstPersonController>();
    fpc->walkingSpeed = p.walkingSpeed;
    fw::Camera* cam = MakeCamera("Player Camera", {0, fpc->eyeHeight, 0}, player, false);
    cam->object().AddComponent<fw::AudioListener>();
    fpc->cameraObject = &cam->object();
    hub.playerCamera = cam;
    hub.playerObject = player;
    player->AddComponent<PlayerViewGate>()->playerCamera = cam;

    // Where carried things ride: to the right of the view, and in front of it for two-handed things.
    Object* right = fw::CreateObject("carryOffsetRight", &cam->object());
    right->transform.localPosition = {0.35f, -0.3f, 0.6f};
    Object* middle = fw::CreateObject("carryOffsetMiddle", &cam->object());
    // Low and a little ahead, so a carried wheel leaves the view open.
    middle->transform.localPosition = {0, -0.62f, 0.95f};

    auto* hands = player->AddComponent<InteractionHandler>();
    hands->raycastOrigin = &cam->object();
    hands->raycastDistance = p.reach;
    hands->interactionLayer = fw::LayerMask::GetMask({kInteractableLayerName});
    hands->throwingForce = p.throwingForce;
    hands->carryOffsetRight = right;
    hands->carryOffsetMiddle = middle;

    auto* crouch = player->AddComponent<CrouchingHandler>();
    crouch->cameraObject = &cam->object();
    auto* steps = player->AddComponent<FootstepSoundManager>();
    auto* stepSource = player->AddComponent<fw::AudioSource>();
    stepSource->playOnAwake = false;
    stepSource->loop = true;
    stepSource->clip = fw::AudioClips::Get("footstep");
    steps->audioSource = stepSource;
    steps->footstepClip = stepSource->clip;
    return {crouch, right};
}

// Kinds held by swapping in a ready-made model. The wash's sprayers are carried for real, so that their
// pick-up counts for the mission and their spray runs in the hand: none is swapped today.
void BuildDedicatedHolders() { fw::CreateObject("Dedicated Holding Manager")->AddComponent<DedicatedHoldingManager>(); }

void BuildCameras(GameManager& hub, const WorkshopData& data) {
    const MenuCameraRecord& m = data.menuCamera;
    fw::Camera* menu = MakeCamera("Live Menu Camera", {}, nullptr, true);
    auto* orbit = menu->object().AddComponent<MenuCameraOrbit>();
    orbit->centre = m.centre;
    orbit->radius = m.radius;
    orbit->height = m.height;
    orbit->degreesPerSecond = m.degreesPerSecond;
    orbit->Place();
    hub.liveMenuCamera = menu;
    fw::Camera* anim = MakeCamera("Animation Camera", {0, 2.2f, -1.5f}, nullptr, false);
    anim->transform().LookAt({0, 0.8f, 2});
    hub.animationCamera = anim;

    // Cut-scene views, each switched on for its time by the hub's flows.
    auto cut = [](const char* name, Vec3 at, Vec3 look) {
        Object* o = fw::CreateObject(name);
        fw::Camera* c = MakeCamera(name + std::string(" View"), at, o, true);
        c->transform().LookAt(look);
        c->depth = 5;
        o->SetActive(false);
        return o;
    };
    hub.carLeaveAnimator = cut("Car Leave Animation", {8, 3, -16}, {0, 0.5f, -12});
    hub.firstTimeAnimator = cut("First Time Animation", {-10, 6, -24}, {0, 2, -8});
    hub.playCricketAnimation = cut("Play Cricket Animation", {18, 5, 4}, {27, 0, 12});
}

void BuildSound(SoundManager& sound) {
    Object& o = sound.object();
    auto source = [&o](const char* clip, bool loop, float volume) {
        auto* s = o.AddComponent<fw::AudioSource>();
        s->clip = fw::AudioClips::Get(clip);
        s->loop = loop;
        s->playOnAwake = false;
        s->volume = volume;
        return s;
    };
    sound.BGMSound = source("music", true, 0.35f);
    sound.BGMSound->playOnAwake = true;
    sound.BGMSound->group = fw::AudioGroup::Music;
    sound.clickSound = source("click", false, 1);
    sound.walkingSound = source("footstep", true, 0.6f);
    sound.wooshSound = source("woosh", false, 1);
    sound.randomGibberish = source("murmur", true, 0.8f);
    sound.buyingUtilityAudio = source("utility_bought", false, 1);
    sound.objectiveAudioSource = source("objective_start", false, 1);
    sound.objectiveIncoming = fw::AudioClips::Get("objective_start");
    sound.objectiveLeaving = fw::AudioClips::Get("objective_complete");
}

}  // namespace

void BuildWorkshopScene(fw::Scene&) {
    BuildWorkshopFrom(WorkshopData::Content(), CustomerLooksFile::Content());
}

void BuildWorkshopFrom(const WorkshopData& data, const CustomerLooksFile& looks) {
    fw::LayerMask::SetLayerName(kInteractableLayer, kInteractableLayerName);

    Object* sun = fw::CreateObject("Sun");
    sun->transform.localRotation = fw::Quat::Euler(50, -30, 0);
    sun->AddComponent<fw::SunLight>();

    auto* hub = fw::CreateObject("GameManager")->AddComponent<GameManager>();
    const HubRecord& h = data.hub;
    hub->loadingWaitTime = h.loadingWaitTime;
    hub->adTime = h.adTime;
    hub->carLeaveAnimationTime = h.carLeaveAnimationTime;
    hub->firstTimeAnimationTime = h.firstTimeAnimationTime;
    hub->playCricketAnimationTime = h.playCricketAnimationTime;
    hub->nameGenerationAsset = NameGeneration::Content();

    BuildProps(data);
    BuildRoadMarks(data);
    BuildTraffic(data);
    BuildGround(data);
    Object* tools = fw::CreateObject("Tools");
    hub->toolsParent = tools;
    for (const InteractableRecord& j : data.interactables) BuildInteractable(j, *tools, *hub);
    BuildAreas(data);
    if (Object* board = fw::Engine::Current().FindObject("Garage Name Board"))
        BoardText(*board, "Garage Name Text", GarageNameAndLogoHandler::kDefaultName, Color::Rgb(255, 210, 90), 56);
    BuildSpots(*hub, data);
    BuildLift();
    PlayerParts player = BuildPlayer(*hub, data);
    BuildDedicatedHolders();
    BuildCameras(*hub, data);
    RegisterCustomerLooks(*hub, looks);
    BuildWorkshopVehicles(VehiclesFile::Content());

    // The managers the hub calls.
    auto* sound = fw::CreateObject("SoundManager")->AddComponent<SoundManager>();
    BuildSound(*sound);
    Object* managers = fw::CreateObject("Managers");
    auto* progress = managers->AddComponent<PlayerProgressManager>();
    progress->levelUpSettingsList = LevelTable::Content().levels;
    managers->AddComponent<SaveSystemHandler>();
    auto* quests = managers->AddComponent<QuestsManager>();
    LoadMissionContent(*quests, MissionsFile::Content(), *fw::CreateObject("Missions"));
    managers->AddComponent<DayNightCycleHandler>();
    auto* opening = managers->AddComponent<GameOpeningHandler>();
    managers->AddComponent<ShopStatusHandler>();
    // These two outlive a scene load; a second copy from a reload removes itself.
    auto* orders = fw::CreateObject("Shop Order Manager")->AddComponent<ShopOrderManager>();
    auto* tracker = fw::CreateObject("Achievement Tracker")->AddComponent<AchievementTracker>();

    BuildWorkshopUi(*hub, *sound, data, {player.crouch, orders, opening});
    BuildWorkshopAchievements(*hub, *tracker);
    BuildWorkshopDay(*hub, data);
    BuildSettingsEntries(*hub, data);
    BuildWorkshopJobs(*hub, data);
    BuildWorkshopDialogues(*hub, data);
    BuildShopStations(*hub, data, *orders);
    BuildWorkshopOpening(*hub, *opening, data);
    BuildWorkshopInput(*hub);
}

}  // namespace ferrowind
