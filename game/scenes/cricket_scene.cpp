// The cricket ground: the field with its boundary rope, the pitch, stumps with bails at both ends, the
// batsman, the bowler on his mark with his run-up, the umpire, the fielders of both teams in their kits,
// the batting camera, the timing zones and run zones, and the match's interface: tap to play, the
// gameplay read-outs and shot buttons, the win, lose and draw screens, the pause and the team screens.
// Where things stand comes from assets/cricket/cricket.json.
#include "game/settings/game_settings.h"
#include "game/scenes/cricket_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/change_materials.h"
#include "game/core/material_renderer.h"
#include "game/core/shared_material.h"
#include "game/cricket/ball_controller_ai.h"
#include "game/cricket/batsman_ai.h"
#include "game/cricket/batting_controller.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/cricket/cricket_sound_manager.h"
#include "game/cricket/cricket_ui_manager.h"
#include "game/cricket/team_display.h"
#include "game/cricket/ui_animator.h"
#include "game/scenes/cricket_data.h"
#include "game/scenes/workshop_parts.h"
#include "game/scenes/workshop_widgets.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controllers.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sun_light.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"

namespace ferrowind {

using fw::Anchor;
using fw::Color;
using fw::Object;
using fw::PrimitiveType;
using fw::Ref;
using fw::UiFactory;
using fw::Vec2;
using fw::Vec3;
using namespace widgets;

namespace {

// Templates are registered and looked up by these strings. RegisterTemplates and the FindTemplate
// calls in BuildCricketFrom go through the same constants, so a renamed template cannot be
// registered under one name and searched for under another.
constexpr const char* kBallTemplate = "Cricket Ball";
constexpr const char* kAIBallTemplate = "Cricket Ball AI";
constexpr const char* kShotSparkTemplate = "Cricket Shot Spark";
constexpr const char* kZoneBurstTemplate = "Cricket Zone Burst";
constexpr const char* kPitchMarkerTemplate = "Cricket Pitch Marker";

// Turns a list of positions into empty marker objects under the parent, keeping the list's order
// and numbering the names from 0, as in "Good Length 0". Positions are local, so they count as
// ground positions only while the parent sits at its default place. An empty list gives an empty
// result.
std::vector<Ref<Object>> Points(const std::vector<Vec3>& list, const std::string& name, Object& parent) {
    std::vector<Ref<Object>> out;
    int i = 0;
    for (Vec3 p : list) {
        Object* o = fw::CreateObject(name + " " + std::to_string(i++), &parent);
        o->transform.localPosition = p;
        out.emplace_back(o);
    }
    return out;
}

// Adds one more SharedMaterial to the holder, so a single object carries the materials of several
// teams. The holder owns the component; the returned pointer is handed to every figure of that
// side, so those figures share one material instead of having copies.
SharedMaterial* Material(Object& holder, const std::string& name, Color color) {
    auto* m = holder.AddComponent<SharedMaterial>();
    m->materialName = name;
    m->color = color;
    return m;
}

// A piece that can be dressed: a white shape with a MaterialRenderer, which Figure hands to
// ChangeMaterials. Pieces that keep a fixed colour, such as the head and the bat, use Shape
// directly instead.
Object* Part(const std::string& name, PrimitiveType type, Vec3 at, Vec3 size, Object& parent) {
    Object* o = Shape(name, type, at, size, Color::White(), &parent);
    o->AddComponent<MaterialRenderer>();
    return o;
}

// A player figure of shapes, dressed by its ChangeMaterials: shirt, jeans and shoes, and for a batsman
// the helmet, gloves and pads.
Object* Figure(const std::string& name, Vec3 at, bool batsman, const Teams& team, Object* parent = nullptr) {
    // The root stands at foot level and the pieces hang under "Body", with heights measured from
    // the ground. Feet, gloves, pads and bat are set towards +z, so an unturned figure faces +z.
    // The names "Body" and "Bat" are searched for later by BuildCricketFrom, so renaming them here
    // breaks those searches.
    Object* root = fw::CreateObject(name, parent);
    root->transform.localPosition = at;
    Object* body = fw::CreateObject("Body", root);
    Object* shirt = Part("Shirt", PrimitiveType::Capsule, {0, 1.25f, 0}, {0.5f, 0.45f, 0.3f}, *body);
    Object* jeans = Part("Jeans", PrimitiveType::Box, {0, 0.55f, 0}, {0.36f, 0.8f, 0.24f}, *body);
    Object* shoes = Part("Shoes", PrimitiveType::Box, {0, 0.06f, 0.04f}, {0.38f, 0.12f, 0.3f}, *body);
    Shape("Head", PrimitiveType::Sphere, {0, 1.72f, 0}, {0.24f, 0.26f, 0.24f}, Color::Rgb(200, 150, 110), body);
    auto* kit = root->AddComponent<ChangeMaterials>();
    kit->shirtModel = shirt;
    kit->jeansModel = jeans;
    kit->shoesModel = shoes;
    kit->isBatsman = batsman;
    // Only a batsman gets the extra pieces; for other figures the helmet, glove and pad models are
    // left as ChangeMaterials sets them up, and isBatsman tells the two kinds apart.
    if (batsman) {
        kit->halmetModel = Part("Helmet", PrimitiveType::Sphere, {0, 1.8f, 0}, {0.3f, 0.2f, 0.3f}, *body);
        kit->glovesModel = Part("Gloves", PrimitiveType::Box, {0.22f, 1.0f, 0.18f}, {0.14f, 0.14f, 0.14f}, *body);
        kit->padsModel = Part("Pads", PrimitiveType::Box, {0, 0.4f, 0.14f}, {0.4f, 0.6f, 0.08f}, *body);
        Shape("Bat", PrimitiveType::Box, {0.25f, 0.6f, 0.3f}, {0.1f, 0.8f, 0.04f}, Color::Rgb(220, 190, 130), body);
    }
    // Dressing comes last because ChangeMaterial receives only materials and must find the pieces
    // through the fields set above. A team made up by the fallback loop in BuildCricketFrom has
    // only a shirt material, so the other arguments come from references that were never assigned.
    kit->ChangeMaterial(team.shirtMat.Get(), team.jeansMat.Get(), team.halmetMat.Get(), team.glovesMat.Get(),
                        team.shoesMat.Get(), team.padsMat.Get());
    return root;
}

// Builds the controller on the first call and returns the registered one afterwards, so the
// player's batsman and the computer's share it. The registry takes over the local object, and
// callers keep only a pointer to the registered copy. Because of the early return, states added
// after registration are never picked up by a later call.
const fw::AnimatorController* BatsmanController() {
    if (auto* c = fw::AnimatorControllers::Get("Cricket Batsman")) return c;
    fw::AnimatorController c("Cricket Batsman");
    c.AddBool("isIdle", true);
    c.AddBool("isLeave", false);
    c.AddState("Idle", fw::AnimationClip("batsman_idle", 1, true));
    // The variants are separate states that play the same clip name: "Off Side 0" to "Off Side 2"
    // and "Leg Side 0" to "Leg Side 3". Code choosing a stroke by number has to stay within those
    // ranges. Unlike the idle clip, these are not marked as looping.
    for (int i = 0; i < 3; ++i) c.AddState("Off Side " + std::to_string(i), fw::AnimationClip("off_side", 0.8f));
    for (int i = 0; i < 4; ++i) c.AddState("Leg Side " + std::to_string(i), fw::AnimationClip("leg_side", 0.8f));
    for (const char* s : {"Leave", "Out", "Victory", "Defeat"}) c.AddState(s, fw::AnimationClip(s, 1, true));
    // Starting from any state lets a leave cut in on the idle or on a stroke alike, without a
    // transition from each of them. It depends on isLeave alone, so whoever sets the flag also has
    // to clear it.
    c.AddAnyStateTransition("Leave").WhenBool("isLeave", true);
    return fw::AnimatorControllers::Register(std::move(c));
}

// The umpire's signals, by the arms: a four is one arm waved across the chest, a six both arms held high,
// out one arm raised; each is held a while, then the arms come down again.
const fw::AnimatorController* UmpireController() {
    if (auto* c = fw::AnimatorControllers::Get("Cricket Umpire")) return c;
    fw::AnimatorController c("Cricket Umpire");
    c.AddState("Idle", fw::AnimationClip("umpire_idle", 1, true));
    // Both tracks start at rest and reach the given pose after 0.3 seconds. There is no later key,
    // so the pose is held for the remainder of the three-second clip. The track names must match
    // the shoulder objects that BuildCricketFrom puts on the umpire.
    auto arms = [](fw::AnimationClip& clip, Vec3 left, Vec3 right) {
        clip.AddTrack("Left Shoulder", fw::TrackProperty::Rotation).AddKey(0, {}).AddKey(0.3f, left);
        clip.AddTrack("Right Shoulder", fw::TrackProperty::Rotation).AddKey(0, {}).AddKey(0.3f, right);
    };
    fw::AnimationClip four("umpire_four", 3);
    // The left arm gets a single rest key, which pins it down during the wave even if an earlier
    // signal had raised it.
    four.AddTrack("Left Shoulder", fw::TrackProperty::Rotation).AddKey(0, {});
    auto& wave = four.AddTrack("Right Shoulder", fw::TrackProperty::Rotation);
    // The seven keys fall at 0.2, 0.6, 1.0, 1.4, 1.8, 2.2 and 2.6 seconds. Even ones turn the arm
    // to -30 degrees and odd ones to 50, while the constant 90 about z keeps it raised level with
    // the shoulder. The closing key at 3 seconds brings it back to rest.
    for (int i = 0; i <= 6; ++i) wave.AddKey(0.2f + i * 0.4f, {0, i % 2 ? 50.0f : -30.0f, 90});
    wave.AddKey(3, {});
    c.AddState("Four", four);
    fw::AnimationClip six("umpire_six", 3);
    // An arm hangs along -y, so a turn of 175 degrees about z points it almost straight up,
    // leaning slightly outwards. The signs are opposite because the arms open to opposite sides.
    arms(six, {0, 0, -175}, {0, 0, 175});
    c.AddState("Six", six);
    fw::AnimationClip out("umpire_out", 3);
    arms(out, {}, {0, 0, 165});
    c.AddState("Out", out);
    // Each signal needs its own way back to Idle. These are the controller's only transitions, so
    // without them the umpire would stay in the signal's state until something else moved him.
    for (const char* signal : {"Four", "Six", "Out"}) c.AddTransition(signal, "Idle").AtExitTime(1.0f);
    return fw::AnimatorControllers::Register(std::move(c));
}

// Makes a controller with one looping clip per state, the clip named after the state, and no
// transitions, so states change only when other code plays them. The name alone decides the
// lookup: a second call with a known name gets the first controller, whatever states it lists.
const fw::AnimatorController* SimpleController(const std::string& name, std::initializer_list<const char*> states) {
    if (auto* c = fw::AnimatorControllers::Get(name)) return c;
    fw::AnimatorController c(name);
    for (const char* s : states) c.AddState(s, fw::AnimationClip(s, 1, true));
    return fw::AnimatorControllers::Register(std::move(c));
}

// Registers recipes, not objects: each function runs later, on the root of a fresh copy. It has to
// come before the rest of the scene is built, because stumps, zones and players fetch these
// templates by name while they are being set up.
void RegisterTemplates(const CricketData& data) {
    fw::Engine& engine = fw::Engine::Current();
    const CricketBallRecord& b = data.ball;
    // The ball's numbers are copied into locals so that the templates below can capture them by
    // value. They are run after this call has returned, when a reference into the data might no
    // longer hold.
    float radius = b.radius, mass = b.mass;
    float bounce = b.bounciness, friction = b.friction;
    float drag = b.drag, angularDrag = b.angularDrag;
    // The ball: its physics body, its trail (white puffs left behind in the air) and the zone component
    // of the innings it is bowled in.
    auto ball = [=](Object& root, bool computerInnings) {
        root.tag = "Ball";
        // The scale is the diameter and the collider's radius is half a unit before scaling, so
        // the two have to change together. With a radius of 0.036 the scale is 0.072, and 0.5
        // times 0.072 gives the physics the same 0.036.
        root.transform.localScale = {radius * 2, radius * 2, radius * 2};
        auto* r = root.AddComponent<fw::MeshRenderer>();
        r->primitive = PrimitiveType::Sphere;
        r->color = Color::Rgb(190, 20, 30);
        auto* sphere = root.AddComponent<fw::SphereCollider>();
        sphere->radius = 0.5f;
        sphere->bounciness = bounce;
        sphere->friction = friction;
        auto* rb = root.AddComponent<fw::Rigidbody>();
        rb->mass = mass;
        rb->drag = drag;
        // A ball rolling on the grass slows as its spin dies; in the air it keeps its pace.
        rb->angularDrag = angularDrag;
        // A small fast ball could otherwise jump past a thin collider between two physics steps.
        // At 30 units a second and 50 steps a second it moves 0.6 a step, ten times the 0.06 depth
        // of the wicket's box.
        rb->collisionDetectionMode = fw::CollisionDetectionMode::Continuous;
        // Smooths the drawn position between physics steps, so that the ball does not appear to
        // stutter when frames and steps do not line up.
        rb->interpolation = fw::RigidbodyInterpolation::Interpolate;
        // The two innings use different component types on an otherwise identical ball. The run
        // zones are split the same way, into BoundaryZoneDetection and AIBoundaryZoneDetection, so
        // a ball and the zones it flies through should belong to the same innings.
        if (computerInnings) {
            root.AddComponent<AIZoneDetection>();
            root.AddComponent<ShotBallDataAI>();
        } else {
            root.AddComponent<ZoneDetection>();
            // A ground stroke that runs over the rope is a four.
            root.AddComponent<ShotBallData>()->isFour = true;
        }
        Object* trail = fw::CreateObject("Trail", &root);
        auto* fx = trail->AddComponent<fw::ParticleEffect>();
        fx->kind = fw::ParticleKind::Smoke;
        fx->color = Color{1, 1, 1, 0.8f};
        // About 1500 puffs a second living 0.35 seconds makes some 525 alive at once, which fits
        // under the cap of 700. Raising the rate or the lifetime calls for a higher cap too, or
        // the trail will be cut short.
        fx->rate = 1500;
        fx->lifetime = 0.35f;
        fx->size = 0.06f;
        fx->speed = 0;
        fx->spread = 0.01f;
        fx->maxParticles = 700;
        // The trail is off when a ball is made; other code has to start it.
        fx->playing = false;
    };
    // One recipe serves both templates; only the flag differs. The helper is captured by value
    // because it is a local of this function and would be gone when a ball is made.
    engine.RegisterTemplate(kBallTemplate, [=](Object& root) { ball(root, false); });
    engine.RegisterTemplate(kAIBallTemplate, [=](Object& root) { ball(root, true); });
    // The spark where the bat meets the ball, and the burst where a struck ball leaves a run zone.
    engine.RegisterTemplate(kShotSparkTemplate, [](Object& root) {
        auto* fx = root.AddComponent<fw::ParticleEffect>();
        fx->kind = fw::ParticleKind::Spray;
        fx->color = Color::Rgb(255, 236, 150);
        fx->size = 0.06f;
        fx->speed = 3;
        fx->spread = 1;
        fx->lifetime = 0.3f;
        // With a rate of zero nothing streams out. The single Emit call gives the whole effect at
        // the moment a copy is made, so a new spark means a new copy.
        fx->rate = 0;
        fx->Emit(24);
    });
    engine.RegisterTemplate(kZoneBurstTemplate, [](Object& root) {
        auto* fx = root.AddComponent<fw::ParticleEffect>();
        fx->kind = fw::ParticleKind::Spray;
        fx->color = Color{1, 1, 1, 0.7f};
        fx->size = 0.25f;
        fx->speed = 4;
        fx->spread = 0.5f;
        fx->lifetime = 0.8f;
        // Works as the spark does: no steady stream, just thirty particles thrown out once when
        // the copy is made.
        fx->rate = 0;
        fx->Emit(30);
    });
    engine.RegisterTemplate(kPitchMarkerTemplate, [](Object& root) {
        Shape("Mark", PrimitiveType::Cylinder, {0, 0, 0}, {0.35f, 0.01f, 0.35f}, Color::Rgb(255, 230, 60), &root);
    });
}

// Makes a full panel in the given colour and sets whether it starts visible. The object is
// returned rather than the image, because callers store it for switching on and off and use it as
// the parent for texts and buttons.
Object* Panel(Object& canvas, const std::string& name, Color color, bool shown) {
    fw::Image* p = UiFactory::CreatePanel(canvas, name, color);
    p->object().SetActive(shown);
    return &p->object();
}

}  // namespace

// The scene argument is not needed, since objects are created through the engine's global calls.
// The work is in BuildCricketFrom, which takes the data as a parameter and so can also build from
// a different set of values.
void BuildCricketScene(fw::Scene&) { BuildCricketFrom(CricketData::Content()); }

void BuildCricketFrom(const CricketData& data) {
    // Has to come first: FindTemplate is called several times below, and its results are stored
    // straight into components.
    RegisterTemplates(data);
    fw::Engine& engine = fw::Engine::Current();

    Object* sun = fw::CreateObject("Sun");
    sun->transform.localRotation = fw::Quat::Euler(55, -20, 0);
    sun->AddComponent<fw::SunLight>();

    // The field, its boundary rope and the pitch.
    const CricketGroundRecord& g = data.ground;
    float groundRadius = g.radius, boundary = g.boundaryRadius;
    // One body for the physics; the grass drawn as tiles, so the haze is reckoned near each part of it
    // rather than at the far corners of one vast face (which greys the whole field).
    float side = groundRadius * 2.2f;
    Object* ground = fw::CreateObject("Ground");
    // The body is one unit thick and centred half a unit down, which puts its top at height 0, the
    // level from which the figures, stumps and zones are measured. The grass tiles use the same
    // centre height and thickness, so what is seen and what the ball hits agree.
    ground->transform.localPosition = {0, -0.5f, 10};
    ground->transform.localScale = {side, 1, side};
    // Picks enough tiles that none is wider than 20, then stretches them to fit exactly. A radius
    // of 60 gives a side of 132, so 7 tiles of about 18.86 each, the first centred at x = -56.57
    // and the last at 56.57. The lower limit of one avoids a division by zero when the radius is
    // zero.
    int tiles = std::max(1, int(std::ceil(side / 20)));
    float tile = side / float(tiles);
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j)
            Shape("Grass " + std::to_string(i) + "," + std::to_string(j), PrimitiveType::Box,
                  {-side / 2 + (float(i) + 0.5f) * tile, -0.5f, 10 - side / 2 + (float(j) + 0.5f) * tile},
                  {tile, 1, tile}, (i + j) % 2 ? Color::Rgb(70, 140, 60) : Color::Rgb(64, 132, 56), nullptr);
    // No size is set here, so the collider's extent follows the scale given to the ground object
    // above. Only the friction and bounce come from the data.
    auto* groundBox = ground->AddComponent<fw::BoxCollider>();
    groundBox->friction = g.friction;
    groundBox->bounciness = g.bounciness;
    Object* rope = fw::CreateObject("Boundary");
    for (int i = 0; i < 72; ++i) {
        float a = float(i) / 72 * 6.2831853f;
        Object* seg = Shape("Rope " + std::to_string(i), PrimitiveType::Box,
                            {std::sin(a) * boundary, 0.08f, 10 + std::cos(a) * boundary}, {0.2f, 0.16f, 4.9f},
                            Color::Rgb(245, 245, 245), rope);
        seg->transform.localRotation = fw::Quat::Euler(0, a * 57.29578f, 0);
    }
    const CricketPitchRecord& p = data.pitch;
    Object* pitch = Shape("Pitch", PrimitiveType::Box, p.center, p.size, Color::Rgb(205, 185, 130), nullptr);
    // The pitch has a collider of its own, so the ball can bounce differently on it than on the
    // grass. Its friction and bounce are separate values in the data.
    auto* pitchBox = pitch->AddComponent<fw::BoxCollider>();
    pitchBox->friction = p.friction;
    pitchBox->bounciness = p.bounciness;

    // The managers.
    auto* gm = fw::CreateObject("CricketGameManager")->AddComponent<CricketGameManager>();
    // The limits guard against bad data: the player's innings has at least one ball, while the
    // computer's may have none, and a negative count becomes zero.
    gm->totalBalls = std::max(1, data.match.totalBalls);
    gm->AiTotalBalls = std::max(0, data.match.AiTotalBalls);
    auto* ui = fw::CreateObject("CricketUIManager")->AddComponent<CricketUIManager>();
    // The player's volumes and focus choices hold in the match too; losing focus pauses it as Escape does.
    auto* settings = fw::CreateObject("Game Settings")->AddComponent<GameSettings>();
    // TogglePause works both ways, so the handler first checks that the pause panel is hidden;
    // otherwise losing focus during a pause would resume the match. The manager is held through a
    // Ref and tested on each call, since the handler may be called after the manager or its panel
    // is gone.
    settings->pauseForFocusLoss = [match = Ref<CricketUIManager>(ui)] {
        if (CricketUIManager* m = match.Get(); m && m->pausePanel && !m->pausePanel->activeSelf()) m->TogglePause();
    };
    Object* soundObject = fw::CreateObject("CricketSoundManager");
    auto* sound = soundObject->AddComponent<CricketSoundManager>();
    // Makes a child object with its own audio source, so the sounds can overlap without one
    // replacing another. Playing on awake is turned off, or every sound would go off as the scene
    // starts.
    auto source = [&](const char* name, const char* clip) {
        Object* o = fw::CreateObject(name, soundObject);
        auto* s = o->AddComponent<fw::AudioSource>();
        s->clip = fw::AudioClips::Get(clip);
        s->playOnAwake = false;
        return Ref<fw::AudioSource>(s);
    };
    sound->matchStateAudioSource = source("Match State", "win");
    sound->shotAudioSource = source("Shot", "click");
    sound->balledAudioSource = source("Bowled", "woosh");
    // The win and lose clips are stored apart from the source, which starts out holding "win".
    // That gives the sound manager both clips to choose from for the one match-state source.
    sound->matchWinAudioClip = fw::AudioClips::Get("win");
    sound->matchLoseAudioClip = fw::AudioClips::Get("lose");

    // Teams and their kits.
    Object* materials = fw::CreateObject("Kit Materials");
    std::vector<Teams> teams;
    for (const CricketTeamRecord& t : data.teams) {
        Teams team;
        team.teamName = t.teamName;
        const CricketKitRecord& kit = t.kit;
        // Material names carry the team's name, as in "Home Shirt", which keeps them apart on the
        // shared holder as long as team names differ.
        team.shirtMat = Material(*materials, team.teamName + " Shirt", kit.shirt);
        team.jeansMat = Material(*materials, team.teamName + " Jeans", kit.jeans);
        team.halmetMat = Material(*materials, team.teamName + " Helmet", kit.helmet);
        team.glovesMat = Material(*materials, team.teamName + " Gloves", kit.gloves);
        team.padsMat = Material(*materials, team.teamName + " Pads", kit.pads);
        team.shoesMat = Material(*materials, team.teamName + " Shoes", kit.shoes);
        for (const CricketPlayerRecord& pj : t.players) {
            PlayerData pd;
            pd.playerName = pj.playerName;
            const std::string& loft = pj.playerLoftType;
            // Text from the data becomes an enum by exact match, with a default for anything else.
            // "High" and "Medium" are recognised and the rest, a misspelling or "high" included,
            // becomes Low.
            pd.playerLoftType = loft == "High" ? LoftType::High : loft == "Medium" ? LoftType::Medium : LoftType::Low;
            const std::string& kind = pj.playerType;
            // Works the same way: only "Bowler" and "AllRounder" are matched, and any other text
            // makes the player a Batsman.
            pd.playerType = kind == "Bowler" ? PlayerType::Bowler
                            : kind == "AllRounder" ? PlayerType::AllRounder
                                                   : PlayerType::Batsman;
            team.players.push_back(pd);
        }
        teams.push_back(std::move(team));
    }
    // The code below takes teams 0 and 1 without checking, so the list is filled up to two. With
    // no teams in the data this adds "Home" in orange and then "Away" in green; with one team it
    // adds only "Away". Such teams have a shirt material and no players.
    while (teams.size() < 2) {
        Teams team;
        team.teamName = teams.empty() ? "Home" : "Away";
        team.shirtMat = Material(*materials, team.teamName + " Shirt", teams.empty() ? Color::Rgb(255, 128, 24) : Color::Rgb(30, 120, 70));
        teams.push_back(std::move(team));
    }
    // The first team in the data is the player's. The flag also adds "(yours)" to its button on
    // the team screen.
    teams[0].isSelectTeam = true;
    // These are references into the vector, so nothing may be added to or removed from it from
    // here on; a reallocation would leave them dangling. Any teams past the second appear on the
    // team screens but have no figures on the field.
    const Teams& home = teams[0];
    const Teams& away = teams[1];

    // Stumps at both ends; the batsman's are the wicket the bowler aims at.
    const CricketStumpsRecord& st = data.stumps;
    float width = st.width, height = st.height;
    auto stumps = [&](const std::string& name, Vec3 at, bool wicket) {
        Object* s = fw::CreateObject(name);
        s->transform.localPosition = at;
        // The outer stumps stand width / 2.6 from the middle, slightly inside the full width that
        // the wicket's collider covers. For a width of 0.26 they are at -0.1, 0 and 0.1. The index
        // runs from -1, so the names are shifted by one to become "Stump 0" to "Stump 2".
        for (int i = -1; i <= 1; ++i)
            Shape("Stump " + std::to_string(i + 1), PrimitiveType::Cylinder, {i * width / 2.6f, height / 2, 0},
                  {0.035f, height, 0.035f}, Color::Rgb(240, 225, 190), s);
        // The two bails lie end to end and meet over the middle stump. For a width of 0.22 each is
        // 0.1 long and they are centred at -0.05 and 0.05. Their centres are 0.01 above the stumps
        // and they are 0.02 thick, so the undersides rest at stump height.
        std::vector<Ref<Object>> bails;
        for (int i = 0; i < 2; ++i)
            bails.emplace_back(Shape("Bail " + std::to_string(i), PrimitiveType::Box,
                                     {(i - 0.5f) * width / 2.2f, height + 0.01f, 0}, {width / 2.2f, 0.02f, 0.02f},
                                     Color::Rgb(240, 225, 190), s));
        // Only the batsman's end can be hit. The collider, OutBehaviour and animator go on the
        // same object, and the game manager is given the animator and the bails. The bowler's
        // stumps are scenery without a collider of their own here.
        if (wicket) {
            auto* box = s->AddComponent<fw::BoxCollider>();
            box->center = {0, height / 2, 0};
            box->size = {width, height, 0.06f};
            s->AddComponent<OutBehaviour>();
            // The controller knows just "Idle" and "Bowled" and has no transitions between them,
            // so a change has to be asked for by name.
            auto* anim = s->AddComponent<fw::Animator>();
            anim->controller = SimpleController("Cricket Stumps", {"Idle", "Bowled"});
            gm->wicketAnimator = anim;
            gm->wicketBails = bails;
        }
        return s;
    };
    Object* wicket = stumps("Stumps", st.at, true);
    (void)wicket;
    stumps("Bowler End Stumps", st.bowlerEnd, false);

    // Timing zones along the pitch in front of the batsman, and the run zones out to the boundary.
    Object* zones = fw::CreateObject("Timing Zones");
    // Each zone is a trigger, so the ball passes through it unhindered. The centre is the average
    // of the two ends and the depth their absolute difference, so the ends may be given in either
    // order: 4 and 2 as well as 2 and 4 give a zone at z = 3 that is 2 deep.
    for (const TimingZoneRecord& z : data.timingZones) {
        float from = z.fromZ, to = z.toZ;
        Object* o = fw::CreateObject(z.tag, zones);
        o->tag = z.tag;
        o->transform.localPosition = {0, 1, (from + to) / 2};
        auto* box = o->AddComponent<fw::BoxCollider>();
        box->isTrigger = true;
        // The box is 2 high and centred at height 1, so it reaches from the ground up to 2, and it
        // is 3 wide, centred on x = 0. A ball outside that space does not touch the zone.
        box->size = {3, 2, std::fabs(from - to)};
        // The manager finds its zones by exact tag. A zone with another tag is still created but
        // is not handed to the manager, and if a tag appears twice the later zone wins.
        if (o->tag == "Perfect Zone") gm->perfectZone = o;
        if (o->tag == "Early Zone") gm->earlyZone = o;
        if (o->tag == "Late Zone") gm->lateZone = o;
    }
    // Run zones: spheres about the middle of the ground, innermost first, the boundary last. A sphere that
    // holds the next one in leaves no gap between them, so a ball leaving one is inside the next.
    fw::Vec3 zoneCentre = data.ground.centre;
    // Builds one set of zones per innings from the same records. With a list given, the colliders
    // are also collected in data order, so a position in that list equals the zone's index. The
    // computer's set passes null and is not collected.
    auto runZones = [&](const char* name, bool computerInnings, std::vector<Ref<fw::Collider>>* list) {
        Object* parent = fw::CreateObject(name);
        int index = 0;
        for (const RunZoneRecord& z : data.runZones) {
            int runs = z.runs;
            bool boundary = z.isFourSixZone;
            Object* o = fw::CreateObject(std::string(boundary ? "Boundary Zone" : "Run Zone ") +
                                             (boundary ? "" : std::to_string(runs)),
                                         parent);
            o->transform.localPosition = zoneCentre;
            auto* sphere = o->AddComponent<fw::SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = z.radius;
            // The zones start switched off, so a ball sets off none of them until other code
            // enables the colliders.
            sphere->SetEnabled(false);
            // The two component types share the base RunZoneValues, which holds the fields filled
            // in below. The casts are needed because the two arms of a conditional expression must
            // have a common type.
            RunZoneValues* zone = computerInnings
                                      ? static_cast<RunZoneValues*>(o->AddComponent<AIBoundaryZoneDetection>())
                                      : static_cast<RunZoneValues*>(o->AddComponent<BoundaryZoneDetection>());
            // The index is just the record's place in the data, so the order of the records
            // carries meaning; sorting or inserting them changes the numbering.
            zone->zoneIndex = index;
            zone->runsInThisZone = runs;
            zone->isFourSixZone = boundary;
            zone->particles = engine.FindTemplate(kZoneBurstTemplate);
            if (list) list->emplace_back(sphere);
            ++index;
        }
    };
    runZones("Run Zones", false, &gm->boundaryZonesColliders);

    // The batsman, the bowler with his run-up, the umpire and the fielders.
    Object* batsman = Figure("Batsman", data.batsman.at, true, home);
    // The stroke's spark appears at the batsman's own object, since that is given as the spawn
    // point. The controller and the animator sit on the figure's root, so hiding the root stops
    // them as well.
    auto* batting = batsman->AddComponent<BattingController>();
    auto* batAnim = batsman->AddComponent<fw::Animator>();
    batAnim->controller = BatsmanController();
    batting->batsmanController = batAnim;
    batting->shotParticle = engine.FindTemplate(kShotSparkTemplate);
    batting->particleSpawnPoint = batsman;
    // The search follows the names that Figure gives to a batsman's pieces. If either is renamed
    // the block is skipped quietly, leaving the batsman without a bat trail.
    if (fw::Transform* bat = batsman->transform.Find("Body/Bat")) {
        Object* swing = fw::CreateObject("Bat Trail", &bat->object());
        swing->transform.localPosition = {0, 0.4f, 0};
        auto* fx = swing->AddComponent<fw::ParticleEffect>();
        fx->kind = fw::ParticleKind::Smoke;
        fx->color = Color{1, 1, 0.9f, 0.5f};
        fx->rate = 90;
        fx->lifetime = 0.25f;
        fx->size = 0.06f;
        fx->speed = 0;
        fx->spread = 0.05f;
        // The trail starts switched off; the object is handed to the batting controller through
        // its list of trail objects.
        fx->playing = false;
        batting->batTrailObjects.emplace_back(swing);
    }
    gm->batsmanObject = batsman;
    // Hidden only once everything is attached and the game manager has its reference. The bowler
    // and the computer's pair are treated in the same way.
    batsman->SetActive(false);

    const CricketBowlerRecord& bw = data.bowler;
    Object* mark = fw::CreateObject("Bowler Mark");
    mark->transform.localPosition = bw.mark;
    // Figures face +z when unturned, so half a turn makes the bowler look back down the pitch
    // towards the batsman. The mark stays put as an object of its own, giving the controller a
    // fixed start to return him to after a run-up.
    mark->transform.localRotation = fw::Quat::Euler(0, 180, 0);
    Object* bowler = Figure("Bowler", mark->transform.localPosition, false, away);
    bowler->transform.localRotation = mark->transform.localRotation;
    bowler->AddComponent<BowlerController>();
    // The hand hangs under the body, so it follows the body's movement, and the spawn position
    // from the data is local to the body rather than to the ground. If no body is found the
    // figure's root takes its place.
    Object* hand = fw::CreateObject("Bowling Hand", bowler->transform.Find("Body") ? &bowler->transform.Find("Body")->object() : bowler);
    hand->transform.localPosition = bw.spawn;
    // A plain shape without physics, standing in for the real ball while it is in the hand. Its
    // diameter is fixed at 0.072, so a different ball radius in the data does not change it.
    Object* dummy = Shape("Ball In Hand", PrimitiveType::Sphere, {0, 0, 0}, {0.072f, 0.072f, 0.072f},
                          Color::Rgb(190, 20, 30), hand);
    auto* bowlerAnim = bowler->AddComponent<fw::Animator>();
    bowlerAnim->controller = fw::AnimatorControllers::Load("cricket/bowler_animator.json");
    auto* ai = bowler->AddComponent<BallControllerAI>();
    const std::string& kind = bw.bowlerType;
    // Only the exact text "Spinner" selects a spinner; anything else bowls as a pacer.
    ai->bowlerType = kind == "Spinner" ? BowlerType::Spinner : BowlerType::Pacer;
    ai->ballTemplate = engine.FindTemplate(kBallTemplate);
    ai->ballPointParticles = engine.FindTemplate(kPitchMarkerTemplate);
    ai->ballSpawnPoint = hand;
    ai->dummyBall = dummy;
    ai->bowlerStartPos = mark;
    ai->bowlerAnimator = bowlerAnim;
    ai->preBounceSpeed = bw.preBounceSpeed;
    ai->postBounceSpeed = bw.postBounceSpeed;
    ai->bounceUpVelocity = bw.bounceUpVelocity;
    ai->bounceReachTolerance = bw.bounceReachTolerance;
    ai->delayBetweenBalls = bw.delayBetweenBalls;
    Object* points = fw::CreateObject("Bowling Points");
    // The delivery points come from the data as separate lists for length and for line. They are
    // turned into scene objects here because the controller holds references to objects, and the
    // second bowler can then point at the same ones.
    ai->shortLengthPoint = Points(data.shortLengthPoint, "Short Length", *points);
    ai->goodLengthPoint = Points(data.goodLengthPoint, "Good Length", *points);
    ai->offStumpPoint = Points(data.offStumpPoint, "Off Stump Line", *points);
    ai->legStumpPoint = Points(data.legStumpPoint, "Leg Stump Line", *points);
    ai->dummyPointPartiles = Points(data.ringSpots, "Ring Spot", *points);
    Object* shotPoints = fw::CreateObject("Shot Points");
    // The two shot points are single objects placed at their parent's position to begin with,
    // while the aims are lists of fixed positions from the data.
    ai->offSideShotPoint = fw::CreateObject("Off Side Shot Point", shotPoints);
    ai->legSideShotPoint = fw::CreateObject("Leg Side Shot Point", shotPoints);
    ai->offSideDirections = Points(data.offSideDirections, "Off Side Aim", *shotPoints);
    ai->legSideDirections = Points(data.legSideDirections, "Leg Side Aim", *shotPoints);
    ai->shakeDuration = bw.shakeDuration;
    ai->shakeMagnitude = bw.shakeMagnitude;
    Object* ring = Shape("Aiming Ring", PrimitiveType::Cylinder, {0, 0.03f, 6}, {0.5f, 0.01f, 0.5f},
                         Color::Rgb(255, 255, 255), nullptr);
    ai->circleRenderer = ring;
    gm->bowlerObject = bowler;
    bowler->SetActive(false);

    // The umpire uses the common figure in the home side's kit, with a hat and arms added. Those
    // are attached to the root, not to the body, which is where the signal clips look for the
    // shoulders by name.
    Object* umpire = Figure("Umpire", data.umpire.at, false, home);
    Shape("Hat", PrimitiveType::Cylinder, {0, 1.86f, 0}, {0.34f, 0.06f, 0.34f}, Color::White(), umpire);
    // The shoulder is an empty pivot and the arm a box centred 0.32 below it. At 0.62 long the arm
    // reaches from just under the pivot down to 0.63 below, about 0.82 above the ground, so
    // turning the pivot swings the whole arm from the top.
    for (int sideSign : {-1, 1}) {
        // Arms hang from the shoulders; turning a shoulder about the forward axis raises its arm.
        Object* shoulder = fw::CreateObject(sideSign < 0 ? "Left Shoulder" : "Right Shoulder", umpire);
        shoulder->transform.localPosition = {0.3f * float(sideSign), 1.45f, 0};
        Shape("Arm", PrimitiveType::Box, {0, -0.32f, 0}, {0.1f, 0.62f, 0.1f}, Color::White(), shoulder);
    }
    auto* umpireAnim = umpire->AddComponent<fw::Animator>();
    umpireAnim->controller = UmpireController();
    gm->umpire = umpire;
    gm->umpireController = umpireAnim;
    Object* fielders = fw::CreateObject("Fielders");
    for (size_t i = 0; i < data.fielders.size(); ++i)
        Figure("Fielder " + std::to_string(i), data.fielders[i], false, away, fielders);
    // The second innings' pair: the computer batsman at the crease against a bowler of the home side, on
    // the same pitch, points and zones. The match as set up here plays no second innings, so both stay
    // hidden until a scene shows them.
    gm->aIBatsmanObject = Figure("AI Batsman", data.batsman.at, true, away);
    auto* aiBat = gm->aIBatsmanObject->AddComponent<BatsmanAI>();
    auto* aiBatAnim = gm->aIBatsmanObject->AddComponent<fw::Animator>();
    aiBatAnim->controller = BatsmanController();
    aiBat->batsmanController = aiBatAnim;
    aiBat->shotParticle = engine.FindTemplate(kShotSparkTemplate);
    aiBat->particleSpawnPoint = gm->aIBatsmanObject;
    // A second component on the same batsman. Both it and BatsmanAI need the bowler that is
    // created further down, so their ballController is set only after that.
    auto* aiRandom = gm->aIBatsmanObject->AddComponent<BatsmanAIController>();
    gm->aIBatsmanObject->SetActive(false);
    gm->aIBowlerObject = Figure("AI Bowler", mark->transform.localPosition, false, home);
    gm->aIBowlerObject->transform.localRotation = mark->transform.localRotation;
    // The body is used without a check because Figure gives one to every figure it makes. Should
    // Figure stop doing so, this line would fail before any of the lines below.
    Object* aiHand = fw::CreateObject("Bowling Hand", &gm->aIBowlerObject->transform.Find("Body")->object());
    aiHand->transform.localPosition = hand->transform.localPosition;
    auto* aiBowlerAnim = gm->aIBowlerObject->AddComponent<fw::Animator>();
    // Shares the controller already loaded for the first bowler instead of loading the file again.
    // Each animator still keeps to its own figure.
    aiBowlerAnim->controller = bowlerAnim->controller;
    auto* second = gm->aIBowlerObject->AddComponent<BallControllerAI>();
    // Marks this controller as the one for the computer's innings, and the ball template matches:
    // it bowls the ball with the computer's zone components.
    second->isAIBowler = true;
    second->bowlerType = ai->bowlerType;
    second->ballTemplate = engine.FindTemplate(kAIBallTemplate);
    second->ballPointParticles = ai->ballPointParticles;
    second->ballSpawnPoint = aiHand;
    second->bowlerStartPos = mark;
    second->bowlerAnimator = aiBowlerAnim;
    // The lists are copied, but they refer to the same objects, so moving one delivery point moves
    // it for both bowlers.
    second->shortLengthPoint = ai->shortLengthPoint;
    second->goodLengthPoint = ai->goodLengthPoint;
    second->offStumpPoint = ai->offStumpPoint;
    second->legStumpPoint = ai->legStumpPoint;
    // The shot points are separate objects for each bowler, so moving one bowler's point leaves
    // the other's alone. The aims are shared.
    second->offSideShotPoint = fw::CreateObject("AI Off Side Shot Point", shotPoints);
    second->legSideShotPoint = fw::CreateObject("AI Leg Side Shot Point", shotPoints);
    second->offSideDirections = ai->offSideDirections;
    second->legSideDirections = ai->legSideDirections;
    aiBat->ballController = second;
    aiRandom->ballController = second;
    gm->aIBowlerObject->SetActive(false);
    runZones("AI Run Zones", true, nullptr);

    // The batting camera behind the batsman, looking down the pitch.
    Object* camObject = fw::CreateObject("Batting Camera");
    camObject->transform.localPosition = data.camera.at;
    // The turn is worked out from the camera's position, so the position has to be set first.
    camObject->transform.LookAt(data.camera.lookAt);
    auto* cam = camObject->AddComponent<fw::Camera>();
    cam->fieldOfView = 55;
    cam->farClipPlane = 400;
    cam->backgroundColor = Color::Rgb(140, 190, 235);
    camObject->AddComponent<fw::AudioListener>();
    // The bowlers were built before the camera existed, so they receive it here.
    ai->cam = cam;
    second->cam = cam;
    second->AICam = cam;

    // The interface.
    auto text = [&](const char* key) { return data.Text(key); };
    // The match's interface is on a canvas with order 0, and the pause has one with order 10,
    // which keeps the pause above everything made here.
    fw::Canvas* canvas = UiFactory::CreateCanvas("Cricket Canvas", 0);
    Object& root = canvas->object();
    ui->tapToPlayPanel = Panel(root, "Tap To Play Panel", kDim, true);
    ui->LiveMainMenu = UiFactory::CreateObject(*ui->tapToPlayPanel, "Live Main Menu");
    // The text sits on the start panel but belongs to the game manager, which holds the reference
    // for filling in the number.
    gm->aiScoreText = Text(*ui->tapToPlayPanel, "Target Text", "Target: ", 48, Anchor::Center, {0, 80}, {600, 70},
                           Color::White(), true);
    fw::Button* play = Action(*ui->tapToPlayPanel, "Tap To Play Button", text("tapToPlay"), Anchor::Center, {0, -40},
                              {360, 90}, kAccent, 34, [] {
                                  // Button handlers capture nothing and look up the manager when
                                  // clicked. If it no longer exists the click does nothing,
                                  // instead of reaching through an old pointer.
                                  if (CricketUIManager* u = CricketUIManager::instance.Get()) u->StratGame();
                              });
    play->object().AddComponent<UIAnimator>()->animationType = UIAnimationType::PopUpLoop;
    Action(*ui->tapToPlayPanel, "Teams Button", text("teams"), Anchor::Bottom, {0, 60}, {240, 60}, kCard, [] {
        if (CricketUIManager* u = CricketUIManager::instance.Get()) {
            if (Object* p = u->tapToPlayPanel.Get()) p->SetActive(false);
            if (Object* p = u->myTeamsDeckPanel.Get()) p->SetActive(true);
        }
    });
    ui->tapToPlayPanel->AddComponent<UIAnimator>();

    // The gameplay read-outs share one parent that starts hidden, so switching that parent shows
    // or hides them together, while the runs card and the swing cue inside also have a switch of
    // their own.
    ui->gamePlayPanel = UiFactory::CreateObject(root, "Gameplay Panel");
    Object& gp = *ui->gamePlayPanel;
    gp.SetActive(false);
    ui->scoreText = Text(gp, "Score Text", "Score: 0", 36, Anchor::TopLeft, {30, 20}, {300, 50}, Color::White(), true,
                         fw::TextAlignment::MiddleLeft);
    ui->ballsBalledText = Text(gp, "Balls Text", "Balls: 0 / 0", 32, Anchor::TopRight, {30, 20}, {300, 50},
                               Color::White(), true, fw::TextAlignment::MiddleRight);
    ui->runsImageParent = UiFactory::CreateObject(gp, "Runs Image");
    fw::Image* runsCard = UiFactory::CreateImage(*ui->runsImageParent, "Runs Card", {}, kCard);
    fw::RectTransform::Of(runsCard->object()).SetCentered({360, 140}, {0, 140});
    ui->perBallRunText = Text(runsCard->object(), "Per Ball Run Text", "", 54, Anchor::Center, {0, 0}, {340, 120},
                              kInk, true);
    ui->runsImageParent->SetActive(false);
    ui->timingText = Text(gp, "Timing Text", "", 30, Anchor::Center, {0, 240}, {400, 44}, Color::White(), true);
    // The swing cue: the ball's path bending to the side it comes on (left: off side, right: leg side).
    ui->inSwingSprite = "pictures/cricket/in_swing.png";
    ui->outSwingSprite = "pictures/cricket/out_swing.png";
    fw::Image* cue = UiFactory::CreateImage(gp, "Swing Cue", "", Color::White());
    fw::RectTransform::Of(cue->object()).SetAnchored(Anchor::Left, {90, 0}, {120, 120});
    cue->object().SetActive(false);
    ui->swingImage = cue;
    // The slider runs from 0 to 1 and cannot be dragged; it only displays a value set by code.
    fw::Slider* slider = UiFactory::CreateSlider(gp, "Timing Slider", 0, 1, 0);
    fw::RectTransform::Of(slider->object()).SetAnchored(Anchor::Bottom, {0, 170}, {420, 28});
    slider->interactable = false;
    ui->timingSlider = slider;
    // The handle is reached by its path inside the slider. If the path is not found the image
    // reference stays unset and the slider itself still works.
    if (Object* handle = slider->object().transform.Find("Handle Slide Area/Handle")
                             ? &slider->object().transform.Find("Handle Slide Area/Handle")->object()
                             : nullptr)
        ui->sliderHandleImage = handle->GetComponent<fw::Image>();
    ui->offSideShotButton = Action(gp, "Off Side Shot Button", text("offSide"), Anchor::BottomLeft, {140, 70},
                                   {240, 90}, kAccent, 30);
    ui->legSideShotButton = Action(gp, "Leg Side Shot Button", text("legSide"), Anchor::BottomRight, {140, 70},
                                   {240, 90}, kAccent, 30);
    // The shot buttons start disabled, so a stroke cannot be played by button before other code
    // allows it.
    ui->offSideShotButton->interactable = false;
    ui->legSideShotButton->interactable = false;
    // The keyboard manager sits on an object outside the panels, so hiding the gameplay panel does
    // not switch it off. Its left key goes with the off side and its right key with the leg side,
    // matching where the buttons are on the screen.
    auto* keys = fw::CreateObject("Keyboard Inputs")->AddComponent<CricketKeyboardInputsManager>();
    keys->leftSideButton = &ui->offSideShotButton->object();
    keys->rightSideButton = &ui->legSideShotButton->object();
    ui->AIGamePlayPanel = UiFactory::CreateObject(root, "AI Gameplay Panel");
    ui->AIPerBallRunText = Text(*ui->AIGamePlayPanel, "AI Per Ball Run Text", "", 40, Anchor::Center, {0, 100},
                                {300, 60}, Color::White(), true);
    ui->AIScoreText = Text(*ui->AIGamePlayPanel, "AI Score Text", "", 30, Anchor::TopLeft, {30, 70}, {300, 44},
                           Color::White());
    ui->AIRunsImageParent = UiFactory::CreateObject(*ui->AIGamePlayPanel, "AI Runs Image");
    ui->AIGamePlayPanel->SetActive(false);

    // The loading panel stays under the end screens.
    ui->LoadingPanel = Panel(root, "Loading Panel", Color{0, 0, 0, 0.35f}, false);
    Text(*ui->LoadingPanel, "Loading Text", text("loading"), 40, Anchor::Bottom, {0, 260}, {400, 60}, Color::White());
    // End screens: win (also the draw's), lose; each offers a rematch and the way back to the garage.
    auto endScreen = [&](const std::string& name, const std::string& title, Ref<Object>& live) {
        Object* panel = Panel(root, name, kDim, false);
        Text(*panel, "Title", title, 56, Anchor::Center, {0, 120}, {700, 80}, Color::White(), true);
        Action(*panel, name + " Rematch Button", text("rematch"), Anchor::Center, {-150, -40}, {260, 80}, kAccent, 28, [] {
            if (CricketGameManager* g = CricketGameManager::instance.Get()) g->ReMatch();
        });
        Action(*panel, name + " Quit Button", text("quit"), Anchor::Center, {150, -40}, {260, 80}, kCard, 28, [] {
            if (CricketGameManager* g = CricketGameManager::instance.Get()) g->QuitMatch();
        });
        live = UiFactory::CreateObject(*panel, "Live");
        live->SetActive(false);
        panel->AddComponent<UIAnimator>();
        return panel;
    };
    ui->matchWinPanel = endScreen("Match Win Panel", text("win"), ui->LiveWin);
    ui->matchFailPanel = endScreen("Match Fail Panel", text("lose"), ui->LiveFailed);

    // The match's own pause.
    fw::Canvas* top = UiFactory::CreateCanvas("Cricket Pause Canvas", 10);
    ui->pausePanel = Panel(top->object(), "Pause Panel", kDim, false);
    Text(*ui->pausePanel, "Title", text("pause"), 56, Anchor::Center, {0, 140}, {600, 80}, Color::White(), true);
    // Resuming calls the same toggle that opens the pause, which works because the button can be
    // clicked only while the panel is showing.
    Action(*ui->pausePanel, "Resume Button", text("resume"), Anchor::Center, {0, 30}, {300, 80}, kCard, 28, [] {
        if (CricketUIManager* u = CricketUIManager::instance.Get()) u->TogglePause();
    });
    Action(*ui->pausePanel, "Rematch Button", text("rematch"), Anchor::Center, {-170, -80}, {300, 80}, kAccent, 28, [] {
        if (CricketGameManager* g = CricketGameManager::instance.Get()) g->ReMatch();
    });
    Action(*ui->pausePanel, "Quit Button", text("quit"), Anchor::Center, {170, -80}, {300, 80}, kCard, 28, [] {
        if (CricketGameManager* g = CricketGameManager::instance.Get()) g->QuitMatch();
    });

    // Team screens: the deck of teams and each team's players.
    ui->myTeamsDeckPanel = Panel(root, "My Teams Deck Panel", kCard, false);
    ui->teamsPlayerPanel = Panel(root, "Teams Player Panel", kCard, false);
    ui->selectBatterPanel = Panel(root, "Select Batter Panel", kCard, false);
    ui->selectBowlerPanel = Panel(root, "Select Bowler Panel", kCard, false);
    Object* assets = fw::CreateObject("Team Data");
    // The height runs on across teams instead of starting again for each, because all players are
    // listed on one panel. With three players per team, the second team's first row is at 100 + 3
    // * 48 = 244.
    float y = 0;
    for (size_t ti = 0; ti < teams.size(); ++ti) {
        const Teams& t = teams[ti];
        // Adds one data component per team to the same object, in team order, each given the
        // team's data by assignment. The order matches the index stored on the team's button and
        // players.
        assets->AddComponent<TeamDataSO>()->teamData = t;
        fw::Button* teamButton = Action(*ui->myTeamsDeckPanel, "Team " + t.teamName,
                                        t.teamName + (t.isSelectTeam ? "  (yours)" : ""), Anchor::Top,
                                        {0, 100 + float(ti) * 80}, {520, 64}, ti == 0 ? kAccent : Color::White(), 28,
                                        [] {
                                            // The handler just swaps the deck for the player panel
                                            // and does not know which team was clicked; the team's
                                            // number is kept in the TeamActionButton beside it.
                                            CricketUIManager* u = CricketUIManager::instance.Get();
                                            if (!u) return;
                                            if (Object* p = u->myTeamsDeckPanel.Get()) p->SetActive(false);
                                            if (Object* p = u->teamsPlayerPanel.Get()) p->SetActive(true);
                                        });
        auto* tb = teamButton->object().AddComponent<TeamActionButton>();
        tb->actionButton = teamButton;
        tb->myIndex = int(ti);
        for (size_t pi = 0; pi < t.players.size(); ++pi) {
            const PlayerData& pd = t.players[pi];
            fw::Label* name = Text(*ui->teamsPlayerPanel, "Player " + pd.playerName,
                                   t.teamName + ": " + pd.playerName + " - " + PlayerTypeName(pd.playerType) +
                                       ", " + LoftTypeName(pd.playerLoftType) + " loft",
                                   26, Anchor::Top, {0, 100 + y}, {700, 40}, kInk);
            // Each row carries its player's and team's numbers, counted from 0 in the order of the
            // data. The player's number starts again with every team, so the two are needed
            // together to identify someone.
            auto* card = name->object().AddComponent<PlayerActionButton>();
            card->playerNameText = name;
            card->playerIndex = int(pi);
            card->teamIndex = int(ti);
            y += 48;
        }
    }
    Action(*ui->myTeamsDeckPanel, "Close Button", text("close"), Anchor::Bottom, {0, 60}, {220, 60}, kAccent, [] {
        // Closing goes through the manager's own method rather than hiding the panel here, so
        // whatever should follow a close is decided in one place. The player panel's button does
        // likewise with its own method.
        if (CricketUIManager* u = CricketUIManager::instance.Get()) u->CloseTeamPanel();
    });
    Action(*ui->teamsPlayerPanel, "Close Button", text("close"), Anchor::Bottom, {0, 60}, {220, 60}, kAccent, [] {
        if (CricketUIManager* u = CricketUIManager::instance.Get()) u->ClosePlayerPanel();
    });
}

}  // namespace ferrowind
