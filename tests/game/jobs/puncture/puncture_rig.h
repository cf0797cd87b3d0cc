/*
 * Builds a small puncture scene for tests and drives it with simulated taps. BuildPunctureRig
 * creates and wires the objects between BeginBuild and EndBuild, puts the mission at task 3 and
 * runs one frame before handing back a PunctureRig of plain pointers into that world. A test then
 * takes a point from ScreenPointOf, passes it to ClickAt or TouchAt, and reads the outcome from
 * the rig's members. The rig frees nothing, and its pointers are of use only while the TestWorld
 * it was built in is alive.
 */
#pragma once
// A customer car (with its job set-up) and one wheel of bolts and a leak, the basin, the wrench and patch tools, the hub with its
// animation camera looking at the bolts, the mission manager inside a puncture mission, the player's hands
// and the patch stock: the puncture job's pieces, without the rest of the workshop.
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/puncture/bolt_interaction.h"
#include "game/jobs/puncture/dummy_patch.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "game/jobs/puncture/water_basin_interaction.h"
#include "game/missions/quests_manager.h"
#include "game/shop/consumables_data_handler.h"
#include "game/vehicles/car_data_holder.h"
#include "platform/core/camera.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/particle_effect.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

namespace ferrowind::testing {

struct PunctureRig {
    GameManager* hub = nullptr;
    QuestsManager* quests = nullptr;
    InteractableData* car = nullptr;
    CarDataHolder* carData = nullptr;
    TyreDataHolder* wheel = nullptr;
    InteractableData* wheelData = nullptr;
    // In creation order, the same order as the wheel's boltTransforms, so index i means the same
    // bolt in both.
    std::vector<BoltInteraction*> bolts;
    fw::Object* puncture = nullptr;
    DummyPatch* dummy = nullptr;
    fw::Object* flyingPatch = nullptr;
    WaterBasinInteraction* basin = nullptr;
    InteractableData* wrench = nullptr;
    InteractableData* patchTool = nullptr;
    InteractionHandler* hands = nullptr;
    ConsumablesDataHandler* stock = nullptr;

    InteractableData* Data(fw::Object& o) const { return o.GetComponent<InteractableData>(); }
    int TaskIndex() const { return quests->_currentTaskIndex; }
    // Projects through the animation camera even while that camera is disabled, so a test can aim
    // at a bolt before the close-up is on. The depth in z is dropped, because a tap needs just x
    // and y.
    fw::Vec2 ScreenPointOf(const fw::Object& o) const {
        fw::Vec3 p = hub->animationCamera->WorldToScreenPoint(o.transform.Position());
        return {p.x, p.y};
    }
};

// The usable flag is just the starting state; the game code under test switches it as the job
// moves along.
inline InteractableData* AddInteractable(fw::Object& o, InteractableType type, bool usable,
                                         HoldingPosition hold = HoldingPosition::None) {
    auto* data = o.AddComponent<InteractableData>();
    data->interactableType = type;
    data->canBeInteractedWith = usable;
    data->holdingPosition = hold;
    return data;
}

inline PunctureRig BuildPunctureRig(fw::TestWorld& world, int boltCount, int patchStock = 3) {
    // Saved before anything is built, so the count is already in place when the stock handler
    // starts.
    fw::Prefs::Current().SetInt("Product_Patch", patchStock);
    PunctureRig r;
    fw::Engine& e = world.engine();
    e.BeginBuild();
    r.hub = e.CreateObject("GameManager")->AddComponent<GameManager>();

    fw::Object* car = e.CreateObject("Car");
    r.car = AddInteractable(*car, InteractableType::Vehicle, false);
    r.hub->carObject = car;

    fw::Object* wheel = e.CreateObject("Wheel", car);
    wheel->transform.localPosition = {1, 0.4f, 0};
    r.wheelData = AddInteractable(*wheel, InteractableType::Wheel, false, HoldingPosition::Middle);
    auto* wheelCollider = wheel->AddComponent<fw::BoxCollider>();
    // Half the width is 0.125, so the bolts at x = 0.15 stand just proud of this box instead of
    // inside it.
    wheelCollider->size = {0.25f, 0.7f, 0.7f};
    // Off while the wheel is still bolted on. Tests check that it comes on after the last bolt is
    // out, or when the wheel is laid in the basin.
    wheelCollider->SetEnabled(false);
    r.wheel = wheel->AddComponent<TyreDataHolder>();
    r.wheel->wheelStatus = WheelStatus::Punctured;

    // Bolts in a ring on the wheel's outer face, which looks along +x.
    for (int i = 0; i < boltCount; ++i) {
        // Spreads the bolts evenly over a full circle: five stand 72 degrees apart, two face each
        // other at y = 0.12 and y = -0.12. A count of zero skips the loop, so the division is
        // never reached.
        float a = 6.2831853f * float(i) / float(boltCount);
        fw::Object* bolt = e.CreateObject("Bolt " + std::to_string(i), wheel);
        bolt->transform.localPosition = {0.15f, 0.12f * std::cos(a), 0.12f * std::sin(a)};
        bolt->transform.localScale = {0.05f, 0.05f, 0.05f};
        bolt->AddComponent<fw::MeshRenderer>()->primitive = fw::PrimitiveType::Cylinder;
        auto* outline = bolt->AddComponent<fw::Outline>();
        outline->SetEnabled(false);
        // Collider, outline and hand all start off although the bolt's data says usable.
        // EnablingBolts on the wheel turns them on, and until then a tap on the bolt does nothing.
        bolt->AddComponent<fw::BoxCollider>()->SetEnabled(false);
        AddInteractable(*bolt, InteractableType::Wheel, true)->outlinedObjects.emplace_back(outline);
        auto* interaction = bolt->AddComponent<BoltInteraction>();
        // In the wheel's local space, like localPosition: the bolt backs straight out from x =
        // 0.15 to x = 0.25.
        interaction->removalPosition = bolt->transform.localPosition + fw::Vec3{0.1f, 0, 0};
        fw::Object* hand = e.CreateObject("Hand " + std::to_string(i), bolt);
        hand->SetActive(false);
        interaction->handSprite = hand;
        r.wheel->boltTransforms.emplace_back(bolt);
        r.bolts.push_back(interaction);
    }

    r.carData = car->AddComponent<CarDataHolder>();
    r.carData->carTyreHolders = {r.wheel};
    // The wheel is chosen in advance, so a test can call SwitchToTyreCamera without first picking
    // one.
    r.carData->_choosenTyreHolder = r.wheel;

    r.puncture = e.CreateObject("Puncture", wheel);
    // Half of the wheel's 0.7 height, which puts the leak on the rim of its box.
    r.puncture->transform.localPosition = {0, 0.35f, 0};
    AddInteractable(*r.puncture, InteractableType::Wheel, true);
    r.puncture->AddComponent<fw::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    r.dummy = r.puncture->AddComponent<DummyPatch>();
    e.CreateObject("Bubbles", r.puncture)->AddComponent<fw::ParticleEffect>()->kind = fw::ParticleKind::Bubbles;
    // A child of the wheel, not of the leak, so it moves with the wheel yet is not hidden along
    // with the inactive leak. The patch starts here, about 0.65 from the leak, and flies to it.
    fw::Object* spawn = e.CreateObject("Patch Spawn", wheel);
    spawn->transform.localPosition = {0.6f, 0.6f, 0};
    r.flyingPatch = e.CreateObject("Flying Patch", spawn);
    r.flyingPatch->SetActive(false);
    r.dummy->dummyPatchSpawnLocation = spawn;
    // The leak stays hidden until enough turning in the basin finds it; tests take its active
    // state as part of the proof that it was found.
    r.puncture->SetActive(false);
    r.wheel->punctureObject = r.puncture;

    fw::Object* camera = e.CreateObject("Animation Camera");
    camera->transform.localPosition = {2.5f, 0.4f, 0};
    // Looks back along -x at the wheel's centre from 1.5 away, facing the side that carries the
    // bolts.
    camera->transform.LookAt(fw::Vec3{1, 0.4f, 0});
    r.hub->animationCamera = camera->AddComponent<fw::Camera>();
    r.hub->animationCamera->SetEnabled(false);
    r.hub->playerCamera = e.CreateObject("Player Camera")->AddComponent<fw::Camera>();

    // Registers each tool in the hub's database under its type as well as making it interactable.
    // The basin is added by hand below because it is not held in the right hand.
    auto tool = [&](const char* name, InteractableType type, bool usable) {
        fw::Object* o = e.CreateObject(name);
        r.hub->toolsDatabase.push_back({type, o, {}, {1, 1, 1}});
        return AddInteractable(*o, type, usable, HoldingPosition::Right);
    };
    r.wrench = tool("Wrench", InteractableType::Wrench, true);
    // Not usable at first: laying the wheel in the basin is what makes the patch available.
    r.patchTool = tool("Patch", InteractableType::Patch, false);
    fw::Object* basin = e.CreateObject("Water Basin");
    basin->transform.localPosition = {-4, 0.45f, 3};
    r.hub->toolsDatabase.push_back({InteractableType::WaterBasin, basin, {}, {1, 1, 1}});
    AddInteractable(*basin, InteractableType::WaterBasin, true);
    r.basin = basin->AddComponent<WaterBasinInteraction>();
    fw::Object* rest = e.CreateObject("Tyre Placement Location");
    rest->transform.localPosition = {-4, 0.9f, 3};
    r.basin->tyrePlacementLocation = rest;
    // Left without a parent, so that once placed at the leak it stays put while the wheel turns.
    fw::Object* hint = e.CreateObject("Patch Hint");
    r.basin->patchPlacementTransform = hint;
    r.basin->patchAnimator = hint->AddComponent<fw::Animator>();

    fw::Object* managers = e.CreateObject("Managers");
    r.quests = managers->AddComponent<QuestsManager>();
    r.stock = managers->AddComponent<ConsumablesDataHandler>();
    ConsumableDataHolder patches;
    patches.consumableType = InteractableType::Patch;
    patches.maxAmount = 10;
    r.stock->consumableDataHolders.push_back(patches);

    fw::Object* player = e.CreateObject("Player");
    r.hands = player->AddComponent<InteractionHandler>();
    r.hub->playerObject = player;
    e.EndBuild();

    // A puncture mission under way, at its bolt stage; its tasks need no objects of their own here.
    TasksListData mission;
    mission.taskType = TaskType::PunctureFix;
    // Ten empty entries leave room past the starting index 3, so moving on to task 4 stays inside
    // the list.
    mission.tasksList.resize(10);
    r.quests->tasksList = {mission};
    r.quests->SetActiveTaskList(r.quests->tasksList[0].taskType);
    r.quests->_currentTaskType = TaskType::PunctureFix;
    // Set after the list is made active, so the rig starts at task 3 whatever index that call
    // leaves behind.
    r.quests->_currentTaskIndex = 3;
    r.quests->missionRunning = true;
    world.Step();
    return r;
}

// A click of the primary mouse button at a screen point: pressed for one frame, released in the next.
// Returns the game time of the frame that saw the press.
inline double ClickAt(fw::TestWorld& world, fw::Vec2 point) {
    fw::Input::SetMousePosition(point);
    fw::Input::PressMouse(0);
    world.Step();
    // Read before the release frame. Taken after it, the time would be one frame late, a large
    // part of the 1.5 frames the bolt timing test allows.
    double pressed = fw::Time::TimeSinceStart();
    fw::Input::ReleaseMouse(0);
    world.Step();
    return pressed;
}

// A finger's tap at a screen point, the same way.
inline double TouchAt(fw::TestWorld& world, fw::Vec2 point) {
    fw::Input::BeginTouch(0, point);
    world.Step();
    // Read before the finger lifts, so it marks the frame that saw the touch begin.
    double began = fw::Time::TimeSinceStart();
    fw::Input::EndTouch(0);
    world.Step();
    return began;
}

}  // namespace ferrowind::testing
