// The workshop as built from its scene data: every hub field wired, every usable thing targetable, the
// customers' looks, the first start through Play, the boot scene handing over, and damaged data.
#include "game/scenes/workshop_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "game/core/character_customization.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/interaction/crouching_handler.h"
#include "game/interaction/dedicated_holding_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/progress/player_progress_manager.h"
#include "game/progress/save_file.h"
#include "game/scenes/menu_camera_orbit.h"
#include "game/scenes/player_view_gate.h"
#include "game/scenes/workshop_data.h"
#include "game/services/ads_code_dravik.h"
#include "platform/core/camera.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/player/first_person_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/label.h"
#include "platform/ui/ui.h"

#include "game/core/traffic_controller.h"
#include "game/demo/puncture_demo.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/shop_status_handler.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"

using namespace ferrowind;

namespace {

// Loads the production scene and runs one frame, so that start-up code has run before a test looks
// at the hub. Preferences that start-up should see have to be set before this call, as the tests
// that skip the welcome screen or the opening do.
GameManager& LoadWorkshop(fw::TestWorld& world) {
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GameManager* hub = GameManager::instance.Get();
    EXPECT_NE(hub, nullptr);
    return *hub;
}

// Looks at the whole chain of parents, so a panel that is switched on inside a hidden one counts
// as hidden. An unset reference also gives false, which means a check that something is not shown
// proves little unless the field is known to be wired.
bool Shown(const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); }

}  // namespace

TEST(WorkshopScene, WiresEveryFieldOfTheHub) {
    fw::TestWorld world;
    GameManager& g = LoadWorkshop(world);
    using Field = fw::Ref<fw::Object> GameManager::*;
    // Each entry pairs a member pointer with its name, because the pointer alone could not say in
    // a failure message which field was left empty. A new object field on the hub is covered only
    // once it is added here.
    const std::pair<const char*, Field> objects[] = {
        {"deliveryLocation", &GameManager::deliveryLocation}, {"deliveryDeSpawnLocation", &GameManager::deliveryDeSpawnLocation},
        {"personWaitLocation", &GameManager::personWaitLocation}, {"carLeaveToTransform", &GameManager::carLeaveToTransform},
        {"bikePunctureFixLocation", &GameManager::bikePunctureFixLocation}, {"playerObject", &GameManager::playerObject},
        {"toolsParent", &GameManager::toolsParent}, {"navigationObject", &GameManager::navigationObject},
        {"carLeaveAnimator", &GameManager::carLeaveAnimator}, {"firstTimeAnimator", &GameManager::firstTimeAnimator},
        {"playCricketAnimation", &GameManager::playCricketAnimation}, {"gameplayPanel", &GameManager::gameplayPanel},
        {"loadingPanel", &GameManager::loadingPanel}, {"settingsPanel", &GameManager::settingsPanel},
        {"pausePanel", &GameManager::pausePanel}, {"mainMenuPanel", &GameManager::mainMenuPanel},
        {"toolsPanel", &GameManager::toolsPanel}, {"siphoningPanel", &GameManager::siphoningPanel},
        {"chooseCompanyNamePanel", &GameManager::chooseCompanyNamePanel}, {"completePanel", &GameManager::completePanel},
        {"tyreRotationPanel", &GameManager::tyreRotationPanel}, {"shopPanel", &GameManager::shopPanel},
        {"endOfDayPanel", &GameManager::endOfDayPanel}, {"welcomePanel", &GameManager::welcomePanel},
        {"dailyChallengesPanel", &GameManager::dailyChallengesPanel}, {"dailyRewardsPanel", &GameManager::dailyRewardsPanel},
        {"serviceNotAvailablePanel", &GameManager::serviceNotAvailablePanel},
        {"deliveryCompletedPanel", &GameManager::deliveryCompletedPanel}, {"adIsComingPanel", &GameManager::adIsComingPanel},
        {"skipMissionPanel", &GameManager::skipMissionPanel}, {"confirmationPanel", &GameManager::confirmationPanel},
        {"levelUpObject", &GameManager::levelUpObject}, {"unlockingObject", &GameManager::unlockingObject},
        {"itemNameObject", &GameManager::itemNameObject},
    };
    // Collects addresses, so two fields wired to one object take a single place. With 34 fields
    // and one object used twice the set would hold 33 and the size check below would fail, even
    // though each field is set.
    std::set<const fw::Object*> distinct;
    for (const auto& [name, field] : objects) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(bool(g.*field));
        distinct.insert((g.*field).Get());
    }
    EXPECT_EQ(distinct.size(), std::size(objects));  // no two fields share an object

    using LabelField = fw::Ref<fw::Label> GameManager::*;
    // The first entry spells out its pair type so that the element type of the list can be
    // deduced; the bare braces after it are then converted to the same type. Labels are checked
    // only for being set, not for being distinct.
    for (auto [name, field] : {std::pair<const char*, LabelField>{"levelCoinsReward", &GameManager::levelCoinsReward},
                               {"levelExpReward", &GameManager::levelExpReward}, {"cashRewardText", &GameManager::cashRewardText},
                               {"energyRewardText", &GameManager::energyRewardText}, {"unlockingText", &GameManager::unlockingText},
                               {"confirmationHeadingText", &GameManager::confirmationHeadingText},
                               {"confirmationDescrText", &GameManager::confirmationDescrText},
                               {"skipMissionCostText", &GameManager::skipMissionCostText},
                               {"itemNameText", &GameManager::itemNameText}, {"adIsComingtext", &GameManager::adIsComingtext}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(bool(g.*field));
    }
    using ButtonField = fw::Ref<fw::Button> GameManager::*;
    for (auto [name, field] : {std::pair<const char*, ButtonField>{"pickButton", &GameManager::pickButton},
                               {"dropButton", &GameManager::dropButton}, {"confirmButton", &GameManager::confirmButton},
                               {"cancelButton", &GameManager::cancelButton}, {"skipButton", &GameManager::skipButton},
                               {"skipButtonAD", &GameManager::skipButtonAD},
                               {"changeToSiphoningButton", &GameManager::changeToSiphoningButton},
                               {"changeToGasCanButton", &GameManager::changeToGasCanButton}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(bool(g.*field));
    }
    EXPECT_TRUE(g.unlockingImage && g.toolFillImage && g.experienceFillImage);
    EXPECT_TRUE(g.statusCanvasGroup && g.deliveriesCanvasGroup && g.objectiveCanvasGroup);
    EXPECT_TRUE(g.liveMenuCamera && g.playerCamera && g.animationCamera);
    EXPECT_TRUE(g.closeSignInteractable);
    // One empty list makes the whole condition true and fails the check, so all four lists need at
    // least one entry. The first-start test relies on this when it reads the front of the coins
    // list.
    EXPECT_FALSE(g.coinsText.empty() || g.levelText.empty() || g.energyText.empty() || g.miscStuff.empty());
    EXPECT_GT(g.loadingWaitTime, 0);
    EXPECT_GT(g.adTime, 0);  // the repeated ads need a period

    // A parking spot for every kind of job, so GetFixingLocation always has an answer.
    for (TaskType task : {TaskType::PunctureFix, TaskType::CarWash, TaskType::StickerRemove, TaskType::ChangeEngineOil,
                          TaskType::OpeningMission}) {
        SCOPED_TRACE(std::string(NameOf(task)));
        int found = 0;
        // An entry counts only when its job matches and its location is set. A row with the right
        // job but no location adds 0, and two complete rows for one job add up to 2, so both a gap
        // and a duplicate miss the expected 1.
        for (const auto& f : g.carFixLocations) found += f.fixingLocationType == task && f.fixingLocation ? 1 : 0;
        EXPECT_EQ(found, 1);
    }
    // Every tool the missions hand out is in the table, under the tools' parent.
    for (InteractableType tool : {InteractableType::LiftButton, InteractableType::Wrench, InteractableType::WaterBasin,
                                  InteractableType::Patch, InteractableType::AirPump, InteractableType::SoapMachine,
                                  InteractableType::WateringMachine, InteractableType::StickerRemover,
                                  InteractableType::Polish, InteractableType::SiphoningKit, InteractableType::CloseSign}) {
        SCOPED_TRACE(std::string(NameOf(tool)));
        fw::Object* o = g.GetToolObject(tool);
        // Stops the test here when a tool is absent, since the next lines read through the
        // pointer.
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetComponent<InteractableData>()->interactableType, tool);
        // Compares transform addresses, so the tool has to be a direct child of the tools' parent;
        // one nested a level deeper would fail.
        EXPECT_EQ(o->transform.Parent(), &g.toolsParent->transform);
    }
    EXPECT_GE(g.nameGenerationAsset.firstNames.size(), 30u);
    // The level table reached the progress manager.
    ASSERT_NE(PlayerProgressManager::instance.Get(), nullptr);
    // A lower bound, so the table can grow without touching this test, while an empty or cut-off
    // table is still noticed.
    EXPECT_GE(PlayerProgressManager::instance->levelUpSettingsList.size(), 41u);
}

TEST(WorkshopScene, EveryUsableThingCanBeTargetedAndNamed) {
    fw::TestWorld world;
    LoadWorkshop(world);
    // The true argument takes in inactive objects too. On a fresh install the tools are hidden,
    // and without it they would slip past the checks below.
    auto all = world.engine().FindObjectsOfType<InteractableData>(true);
    std::set<InteractableType> kinds;
    for (InteractableData* d : all) {
        fw::Object& o = d->object();
        // Looks up through the parents, so an interactable on a child of a customer is passed over
        // as well as one on the customer itself.
        if (o.GetComponentInParent<CharacterCustomization>(true)) continue;  // customers come from templates
        SCOPED_TRACE(o.name);
        // Remembers which kinds were met. The loop alone would pass on a scene with no
        // interactables at all; the check after it is what demands that certain kinds exist.
        kinds.insert(d->interactableType);
        auto* collider = o.GetComponent<fw::Collider>();
        ASSERT_NE(collider, nullptr);
        // The collider must be a solid one on the interactable layer; having a collider of some
        // sort is not enough.
        EXPECT_FALSE(collider->isTrigger);
        EXPECT_EQ(o.layer, kInteractableLayer);
        EXPECT_FALSE(d->nameToShow.empty());
        // Has to stop the test on an empty list, because calling front on an empty vector is
        // undefined.
        ASSERT_FALSE(d->outlinedObjects.empty());
        EXPECT_TRUE(d->outlinedObjects.front());
    }
    for (InteractableType k : {InteractableType::AreaUnlock, InteractableType::Board, InteractableType::PlayCricket,
                               InteractableType::StuffToBuy, InteractableType::CloseSign}) {
        SCOPED_TRACE(std::string(NameOf(k)));
        EXPECT_TRUE(kinds.count(k));
    }
    // How the tools are held.
    const std::pair<const char*, HoldingPosition> holds[] = {
        {"Wrench", HoldingPosition::Right}, {"Siphoning Kit", HoldingPosition::Middle},
        {"Soap Machine", HoldingPosition::Right}, {"Lift Button", HoldingPosition::None},
        {"Water Basin", HoldingPosition::None}};
    for (auto [name, hold] : holds) {
        SCOPED_TRACE(name);
        // On a fresh install the tools wait, hidden, for the utility they stand on to be bought.
        fw::Object* o = nullptr;
        // Searches by name through inactive objects as well. The loop does not break at a match,
        // so if two objects shared a name the last one would be examined.
        for (fw::Object* candidate : world.engine().AllObjects(true))
            if (candidate->name == name) o = candidate;
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetComponent<InteractableData>()->holdingPosition, hold);
    }
    // The player and what it carries with it.
    fw::Object* player = GameManager::instance->playerObject.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<fw::FirstPersonController>(), nullptr);
    EXPECT_NE(player->GetComponent<CrouchingHandler>(), nullptr);
    EXPECT_NE(player->GetComponent<FootstepSoundManager>(), nullptr);
    // The carry points are looked up under the player's camera, so that whatever is held there
    // follows the view. The names must match the scene exactly; a renamed child comes back as
    // null.
    for (const char* carry : {"carryOffsetRight", "carryOffsetMiddle"}) {
        fw::Transform* t = GameManager::instance->playerCamera->transform().Find(carry);
        EXPECT_NE(t, nullptr) << carry;
    }
    ASSERT_NE(DedicatedHoldingManager::instance.Get(), nullptr);
    // The sprayers are carried for real: a swapped model would never report its pick-up nor spray.
    for (InteractableType sprayer : {InteractableType::SoapMachine, InteractableType::WateringMachine})
        EXPECT_FALSE(DedicatedHoldingManager::instance->CheckInList(sprayer)) << NameOf(sprayer);
}

// Customers and seated figures live in two parallel lists, tied together only by their index. This
// test walks both at once and compares the shirt colour, the visible sign that a pair belongs
// together.
TEST(WorkshopScene, CustomersHaveSixLooksWithMatchingSeatedFigures) {
    fw::TestWorld world;
    GameManager& g = LoadWorkshop(world);
    ASSERT_GE(g.characterTemplates.size(), 6u);
    // The loop below indexes both lists with the same i, so a shorter second list would be read
    // past its end if the test went on.
    ASSERT_EQ(g.characterTemplates.size(), g.dummyCharacterTemplates.size());
    // Gives a clear colour when there is no shirt rather than failing at once. Two looks without
    // one would then yield the same colour, and the count of distinct shirts at the end would come
    // out too small.
    auto shirt = [](const fw::Object& root) {
        const fw::Transform* t = root.transform.Find("Shirt");
        return t ? t->object().GetComponent<fw::MeshRenderer>()->color : fw::Color::Clear();
    };
    std::set<std::tuple<float, float, float>> shirts;
    for (size_t i = 0; i < g.characterTemplates.size(); ++i) {
        SCOPED_TRACE(g.characterTemplates[i]->name());
        // Works on a live copy, because the choice of head is checked on an instance after a frame
        // has run, not on the template.
        fw::Object* customer = world.engine().Instantiate(*g.characterTemplates[i]);
        world.Step();
        // One head and one hair style are worn, and the outlines joined the customer's interactable.
        int heads = 0;
        // Both heads have to exist as children, with one switched on. A sum of 0 would be a
        // headless customer and 2 would be both heads worn at once, so only 1 passes.
        for (const char* head : {"Head Round", "Head Long"})
            heads += customer->transform.Find(head)->object().activeSelf() ? 1 : 0;
        EXPECT_EQ(heads, 1);
        auto* data = customer->GetComponent<InteractableData>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->interactableType, InteractableType::Person);
        EXPECT_GE(data->outlinedObjects.size(), 6u);
        // The seated figure of the same entry wears the same colours.
        const fw::Template* dummy = g.GetRandomCharacterDummy(g.characterTemplates[i]);
        // Despite the word random in its name, the lookup has to return the partner at the same
        // index when it is given a template. Pointers are compared, so an equal-looking figure
        // from another entry does not pass.
        ASSERT_EQ(dummy, g.dummyCharacterTemplates[i]);
        fw::Color c = shirt(*customer);
        // The seated figure's colour is read straight from the template's prototype, so no copy of
        // it is put into the scene.
        fw::Color d = shirt(dummy->Prototype());
        // Compares red, green and blue only; a difference in alpha would not be noticed.
        EXPECT_EQ(std::tuple(c.r, c.g, c.b), std::tuple(d.r, d.g, d.b));
        shirts.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(shirts.size(), g.characterTemplates.size());  // every look is its own
}

// One continuous run in which every click depends on the screen the previous click opened, so the
// steps cannot be reordered. It begins with no preferences set, which is why the welcome panel
// comes first.
TEST(WorkshopScene, FirstStartRunsFromWelcomeThroughPlayIntoTheWorkshop) {
    fw::TestWorld world;
    GameManager& g = LoadWorkshop(world);
    EXPECT_TRUE(Shown(g.welcomePanel));
    EXPECT_FALSE(Shown(g.mainMenuPanel));
    // The menu and player cameras trade places: here the menu camera is on and the player's is
    // off, and after Play the same pair is checked the other way round.
    EXPECT_TRUE(g.liveMenuCamera->enabled());
    EXPECT_FALSE(g.playerCamera->enabled());
    // The menu camera circles at its radius and height.
    auto* orbit = g.liveMenuCamera->GetComponent<MenuCameraOrbit>();
    ASSERT_NE(orbit, nullptr);
    fw::Vec3 before = g.liveMenuCamera->transform().Position();
    world.Step(60);
    fw::Vec3 after = g.liveMenuCamera->transform().Position();
    // Shows that the camera really moves. The radius and height checks below would also pass for a
    // camera standing still at the right distance.
    EXPECT_GT((after - before).Length(), 0.5f);
    fw::Vec3 off = after - orbit->centre;
    // Distance in the ground plane only, with height left out. An offset of (18, 10, 24) gives 324
    // + 576 = 900, whose root is 30, and its height of 10 is checked separately.
    EXPECT_NEAR(std::sqrt(off.x * off.x + off.z * off.z), 30, 0.01f);
    EXPECT_NEAR(off.y, 10, 0.01f);

    ASSERT_TRUE(world.ClickButton("Welcome Button")) << fw::Ui::LastFailure();
    EXPECT_TRUE(Shown(g.mainMenuPanel));
    EXPECT_TRUE(Shown(g.dailyRewardsPanel));
    // The welcome screen is remembered in the preferences, so later starts go directly to the main
    // menu. Other tests set this key themselves to get there.
    EXPECT_EQ(fw::Prefs::Current().GetInt("ShownWelcomeScreen"), 1);
    ASSERT_TRUE(world.ClickButton("Settings Button")) << fw::Ui::LastFailure();
    EXPECT_TRUE(Shown(g.settingsPanel));
    ASSERT_TRUE(world.ClickButton("Sound Button")) << fw::Ui::LastFailure();
    // The default of 1 matters: if the click stored nothing, the read would give 1 and fail, so a
    // 0 can only come from a stored value.
    EXPECT_EQ(fw::Prefs::Current().GetInt("SoundState", 1), 0);
    ASSERT_TRUE(world.ClickButton("Settings Close Button")) << fw::Ui::LastFailure();
    EXPECT_FALSE(Shown(g.settingsPanel));

    // Keys do not walk the player about behind the menu.
    fw::Vec3 start = g.playerObject->transform.Position();
    world.PressKey(fw::KeyCode::W);
    world.Step(30);
    // The key has to be let go before Play is clicked, or the player would set off as soon as the
    // controls come alive and spoil the position checks that follow.
    world.ReleaseKey(fw::KeyCode::W);
    EXPECT_LT((g.playerObject->transform.Position() - start).Length(), 0.01f);

    ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
    EXPECT_TRUE(Shown(g.loadingPanel));
    // Polls for the end of loading for up to 600 frames instead of stepping a fixed number, as the
    // waiting time belongs to the scene's data and may change.
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return !Shown(g.loadingPanel); }));
    EXPECT_TRUE(Shown(g.gameplayPanel));
    EXPECT_FALSE(Shown(g.mainMenuPanel));
    EXPECT_FALSE(Shown(g.dailyRewardsPanel));  // it belongs to the menu screen
    EXPECT_TRUE(g.playerCamera->enabled());
    EXPECT_FALSE(g.liveMenuCamera->enabled());
    EXPECT_EQ(g.statusCanvasGroup->alpha, 1);
    // The same starting amount is expected in the save file at the end of this test, so a change
    // to it has to be made in both places.
    EXPECT_EQ(g.coinsText.front()->text, "3500");
    // The player stands on the yard, not above it or under it.
    world.Step(60);
    float feet = g.playerObject->transform.Position().y;
    EXPECT_NEAR(feet, 0, 0.08f);
    // Walking to the door ends at the main area's barrier until the area is bought.
    world.PressKey(fw::KeyCode::W);
    // Long enough to reach the barrier and push against it, so the position measured afterwards is
    // where the player was stopped and not a point on the way.
    world.StepSeconds(4);
    world.ReleaseKey(fw::KeyCode::W);
    float z = g.playerObject->transform.Position().z;
    // Both bounds are needed. A player that never moved would still be below -8.1, and one that
    // went through the barrier would be above -10.5; only a z between the two shows walking and
    // then stopping.
    EXPECT_GT(z, -10.5f);  // it walked
    EXPECT_LT(z, -8.1f);   // and stopped in front of the barrier

    std::string bytes;
    // Reads the file back from disk rather than asking the running game, so this proves that play
    // has already written a save without the test requesting one.
    ASSERT_EQ(fw::ReadWholeFile(world.dataFolder() / SaveFile::kFileName, bytes), fw::ReadStatus::Ok);
    auto saved = fw::FromJson<PlayerSaveData>(bytes);
    ASSERT_TRUE(saved.ok()) << saved.error();
    // Compares the whole record at once, so a wrong value in one field fails the check even if the
    // coins are right.
    EXPECT_EQ(saved.value(), (PlayerSaveData{3500, 0, 0, 100, 100}));
}

// The workshop is reached here by its name through the boot scene, unlike in the other tests,
// which load it directly by index.
TEST(WorkshopScene, BootSceneStartsTheAdServiceAndLoadsTheWorkshopByName) {
    fw::TestWorld world;
    fw::Engine& e = world.engine();
    // Both scenes are registered before the boot scene is loaded, because the hand-over looks the
    // workshop up by name and needs it to be known by then.
    e.RegisterScene(kBootBuildIndex, kBootSceneName, [](fw::Scene&) { BuildBootScene(kWorkshopSceneName); });
    e.RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    e.LoadSceneNow(kBootBuildIndex);
    // The hand-over does not happen within the load call, so the test waits until the active scene
    // has changed. The extra frame after it lets the workshop's own start-up run.
    ASSERT_TRUE(world.StepUntil(600, [&] { return e.ActiveScene()->name() == kWorkshopSceneName; }));
    world.Step();
    ASSERT_NE(GameManager::instance.Get(), nullptr);
    ASSERT_NE(Ads_Code_Dravik::instance.Get(), nullptr);
    // The service is created in the boot scene but checked once the workshop has replaced it. It
    // has to be marked persistent to outlive that change.
    EXPECT_TRUE(Ads_Code_Dravik::instance->object().IsPersistent());
}

TEST(WorkshopScene, VehiclesAndTheRiderCanDriveFromTheRoadToTheirSpots) {
    fw::TestWorld world;
    // Past the opening, with the match never played: the cricket spot is out.
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    GameManager& g = LoadWorkshop(world);
    ASSERT_TRUE(fw::Navigation::HasMesh());
    // A missing object is reported by name and stands in as the origin, so the test carries on and
    // can report the other spots as well instead of crashing on a null.
    auto at = [&](const char* name) {
        fw::Object* o = world.engine().FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->transform.Position() : fw::Vec3{};
    };
    // Customers come from both ends of the road; the rider comes from the road as well.
    const std::pair<const char*, fw::Vec3> starts[] = {
        {"west spawn", at("Spawn Location West")}, {"east spawn", at("Spawn Location East")}};
    // Each of these is tried from both ends of the road. Together with five job spots that makes
    // (8 + 5) x 2 = 26 paths. Moving an obstacle or a spot in the scene data can break any one of
    // them, and the trace names which.
    std::vector<std::pair<std::string, fw::Vec3>> spots = {
        {"drive-in point", at("Drive In Location")},
        {"leave point", g.carLeaveToTransform->transform.Position()},
        {"bikes' fixing spot", g.bikePunctureFixLocation->transform.Position()},
        {"delivery spot", g.deliveryLocation->transform.Position()},
        {"rider's despawn spot", g.deliveryDeSpawnLocation->transform.Position()},
        {"customer's waiting spot", g.personWaitLocation->transform.Position()},
        {"cricket spot", at("Cricket Spot")},
        {"cricket pitch", at("Cricket Pitch")},
    };
    for (const FixingLocationData& f : g.carFixLocations)  // the repair and wash spots, one per job
        spots.emplace_back("fixing spot of job " + std::to_string(int(f.fixingLocationType)),
                           f.fixingLocation->transform.Position());
    for (auto [from, start] : starts)
        for (const auto& [what, to] : spots) {
            SCOPED_TRACE(std::string(from) + " to " + what);
            std::vector<fw::Vec3> path = fw::Navigation::CalculatePath(start, to);
            // An empty path has no last point, so the test must stop before the next line reads
            // it.
            ASSERT_FALSE(path.empty());
            // A path that gives up partway is not empty either, so its end is measured against the
            // goal. One unit of slack allows for a goal lying slightly off the mesh.
            EXPECT_LT((path.back() - to).Length(), 1.0f);
        }
    // The garage's walls are obstacles: no straight line through the back wall from the yard.
    auto hit = fw::Navigation::Raycast({0, 0, -12}, {0, 0, 14});
    EXPECT_TRUE(hit.has_value());
    // The grass around the site is no part of the mesh.
    for (fw::Vec3 grass : {fw::Vec3{0, 0, 60}, fw::Vec3{-40, 0, -6}, fw::Vec3{90, 0, -20}, fw::Vec3{0, 0, -40}})
        EXPECT_FALSE(fw::Navigation::SamplePosition(grass, 1.0f).has_value()) << grass.x << ", " << grass.z;
}

// Clips report their length without their samples being produced. Game logic can therefore rely on
// durations in a run without sound, and the test pays nothing for synthesis.
TEST(WorkshopScene, HeadlessPlayMakesNoSoundYetEveryClipKnowsItsLength) {
    fw::TestWorld world;
    // Has to come before the scene is loaded, so that the hub starts in the state after the
    // opening and ordinary customers can arrive.
    PrepareFinishedOpening(10);
    // Taken before loading, so clips made by the scene's start-up count too. Comparing against
    // this figure rather than zero keeps the test independent of what ran earlier in the same
    // process.
    const size_t made = fw::AudioClips::SynthesisedCount();
    GameManager& g = LoadWorkshop(world);
    g.PlayButton();
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return Shown(g.gameplayPanel); }));
    // The day is started and the shop's status switched before waiting for a car, which is how the
    // test gets a customer to come without playing through the menus.
    DayNightCycleHandler::instance->StartDay();
    ShopStatusHandler::instance->ToggleGarageStatus();
    ASSERT_TRUE(world.StepUntil(60 * 30, [&] { return bool(g.carObject); }));
    world.Step(30);
    // The customer's engine runs on a clip of the right length that was never synthesised.
    auto* engine = g.carObject->GetComponent<fw::AudioSource>();
    // Checks the component and its clip together, as the lines below read through both.
    ASSERT_TRUE(engine && engine->clip);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_NEAR(engine->clip->length, 2.0f, 1e-4f);
    EXPECT_EQ(fw::AudioClips::SynthesisedCount(), made);
}

// Goes through the same sequence with two kinds of bad data, one empty and one full of names the
// builders do not know, and expects a hub that can still be played in both cases.
TEST(WorkshopScene, DamagedSceneDataStillGivesAWorkingHub) {
    fw::TestWorld world;
    const WorkshopData broken;  // what a missing or unreadable file reads as
    WorkshopData unknownNames;  // made here, past the file's check: names the builders do not know are passed over
    // Only the name is filled in and the rest of the entry keeps its defaults. The same goes for
    // the two lines below, so each of the three lists holds one unknown entry.
    unknownNames.interactables.emplace_back().type = "Spaceship";
    unknownNames.areas.emplace_back().area = "Moon";
    unknownNames.utilities.emplace_back().item = "Teleporter";
    // The cast gives both pointers the same type, which the braced list needs: the first object is
    // const and the second is not.
    for (const WorkshopData* data : {&broken, static_cast<const WorkshopData*>(&unknownNames)}) {
        SCOPED_TRACE(data == &broken ? "empty" : "unknown names");
        // The pointer is captured by value, so each registration is bound to its own data set. The
        // second pass registers the same index again and loads the scene afresh.
        world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName,
                                     [data](fw::Scene&) { BuildWorkshopFrom(*data, CustomerLooksFile{}); });
        world.engine().LoadSceneNow(kWorkshopBuildIndex);
        world.Step();
        GameManager* g = GameManager::instance.Get();
        ASSERT_NE(g, nullptr);
        // With no usable entries in the data, the five locations must come from the builder
        // itself.
        EXPECT_EQ(g->carFixLocations.size(), 5u);  // every job kind still parks somewhere
        // Exactly one, since no looks are supplied here: a single fallback customer stands in for
        // the usual set.
        EXPECT_EQ(g->characterTemplates.size(), 1u);  // and a customer can still come
        EXPECT_GT(g->loadingWaitTime, 0);
        ASSERT_TRUE(world.ClickButton("Welcome Button")) << fw::Ui::LastFailure();
        ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
        ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return Shown(g->gameplayPanel); }));
        // Clears what this pass stored, above all that the welcome screen was shown. Otherwise the
        // second pass would open on the main menu and the click on the welcome button would fail.
        fw::Prefs::Current().DeleteAll();
    }
}

TEST(WorkshopScene, CarsPassAlongTheFarLane) {
    fw::TestWorld world;
    LoadWorkshop(world);
    auto* traffic = world.engine().FindObjectOfType<TrafficController>();
    ASSERT_NE(traffic, nullptr);
    EXPECT_GE(traffic->cars.size(), 3u);
    world.Step(2);
    ASSERT_TRUE(traffic->instantiatedCarModel);
    fw::Object* first = traffic->instantiatedCarModel.Get();
    // The reference becomes empty once the car is destroyed, whereas the plain pointer would then
    // dangle. That is why the pointer is used only while the car is still driving and the wait
    // below goes through the reference.
    fw::Ref<fw::Object> firstRef(first);
    float x0 = first->transform.Position().x;
    world.StepSeconds(2);
    // More than 10 units in 2 seconds, so the car must average over 5 units a second towards
    // positive x. A parked car or one going the other way fails.
    EXPECT_GT(first->transform.Position().x, x0 + 10);  // driving down the road
    EXPECT_NEAR(first->transform.Position().z, -23, 0.01);
    // Allows up to 720 frames for the car to finish its run and be removed. A car that is never
    // taken away fails here.
    ASSERT_TRUE(world.StepUntil(60 * 12, [&] { return !firstRef; }));
    EXPECT_TRUE(traffic->instantiatedCarModel);  // the next car replaced the last one
}

// The mouse turns the view only while the player's own view is in play with nothing to click over it.
TEST(WorkshopScene, TheMouseLooksOnlyInPlayAndIsFreeForMenusDialogsAndCloseUps) {
    fw::TestWorld world;
    // Makes the scene open on the main menu, so that Play can be clicked without first dismissing
    // the welcome screen.
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    GameManager& hub = LoadWorkshop(world);
    EXPECT_FALSE(PlayerViewGate::LookWanted());  // the main menu
    ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(world.StepUntil(60 * 5, [&] { return hub.gameplayPanel->activeInHierarchy(); }));
    EXPECT_TRUE(PlayerViewGate::LookWanted());
    // Both callbacks are left empty, as only the open dialog matters here. The answer has to
    // change at once, since no frame is run between this call and the check.
    hub.AssignConfirmationPanel("Heading", "Text", {}, {});
    EXPECT_FALSE(PlayerViewGate::LookWanted());
    // Closes the dialog directly and expects the look to return, which shows that the gate follows
    // what is open now and does not stay shut after one dialog.
    SetShown(hub.confirmationPanel, false);
    EXPECT_TRUE(PlayerViewGate::LookWanted());
    // The gameplay panel stays up throughout, so the gate cannot go by panels alone; switching off
    // the player's camera has to be enough to free the mouse.
    hub.playerCamera->SetEnabled(false);  // a close-up through the animation camera
    hub.animationCamera->SetEnabled(true);
    EXPECT_FALSE(PlayerViewGate::LookWanted());
}
