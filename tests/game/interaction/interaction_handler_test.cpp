// The player's hands: what the view ray marks, picking up and settling, dropping and throwing, and the
// fixed objects used where they stand.
#include "game/interaction/action_prompt.h"
#include "game/interaction/interaction_handler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/achievements/achievement_tracker.h"
#include "game/core/animations_database.h"
#include "game/core/game_manager.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/missions/performing_quest_template.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/price_animation_handler.h"
#include "game/jobs/job.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controllers.h"
#include "game/missions/fetch_quest_template.h"
#include "game/missions/quests_manager.h"
#include "platform/core/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/outline.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

using namespace ferrowind;
using fw::Vec3;

namespace {

// Things made by the fixture get this layer, and the hands' mask is built from it as 1 << 8, which
// is 256. Change it here and both stay in step; a thing left on another layer is outside the mask.
constexpr int kLayer = 8;

// A player looking down +z from the origin, a hub with its buttons and name bar, and a mission manager.
struct Hands {
    // Declared first, so it is destroyed after the plain pointers below. They point at objects the
    // engine made and own nothing.
    fw::TestWorld world;
    GameManager* hub = nullptr;
    InteractionHandler* hands = nullptr;
    QuestsManager* quests = nullptr;
    fw::Object* view = nullptr;
    fw::Object* tools = nullptr;

    // Builds the scene by hand, setting the fields of the hub and the hands directly instead of
    // loading a scene. The step at the end comes after that wiring, so the first frame the
    // components run already finds the buttons, camera and carry points in place.
    Hands() {
        fw::Engine& e = world.engine();
        hub = e.CreateObject("GameManager")->AddComponent<GameManager>();
        fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Canvas");
        hub->pickButton = fw::UiFactory::CreateButton(canvas->object(), "Pick Button", "PICK");
        hub->dropButton = fw::UiFactory::CreateButton(canvas->object(), "Drop Button", "DROP");
        fw::Object* bar = fw::UiFactory::CreateObject(canvas->object(), "Name Bar");
        hub->itemNameObject = bar;
        hub->itemNameText = fw::UiFactory::CreateLabel(*bar, "Name", "");
        hub->tyreRotationPanel = fw::UiFactory::CreateObject(canvas->object(), "Tyre Rotation");
        tools = e.CreateObject("Tools");
        hub->toolsParent = tools;

        fw::Object* player = e.CreateObject("Player");
        hub->playerObject = player;
        view = e.CreateObject("View", player);
        hub->playerCamera = view->AddComponent<fw::Camera>();
        // Both carry points are children of the view, so what is parented to them turns with the
        // player's gaze.
        fw::Object* right = e.CreateObject("carryOffsetRight", view);
        right->transform.localPosition = {0.35f, -0.3f, 0.6f};
        fw::Object* middle = e.CreateObject("carryOffsetMiddle", view);
        middle->transform.localPosition = {0, -0.35f, 0.7f};
        hands = player->AddComponent<InteractionHandler>();
        hands->raycastOrigin = view;
        hands->raycastDistance = 5;
        // A mask, not a layer number: one bit for layer 8.
        hands->interactionLayer = 1 << kLayer;
        hands->carryOffsetRight = right;
        hands->carryOffsetMiddle = middle;
        hands->throwingForce = 4;
        quests = e.CreateObject("Quests")->AddComponent<QuestsManager>();
        world.Step();
    }

    // Makes a 0.4-sized box at the given place with its data and one outline. With tool set it
    // becomes a child of Tools and gets a rack entry in the hub. With body set it also gets a
    // rigidbody, which the throwing test needs to see a fall. A holding position of None makes a
    // fixed object that is used where it stands.
    InteractableData* Thing(const std::string& name, InteractableType kind, HoldingPosition hold, Vec3 at,
                            bool tool = false, bool body = false) {
        fw::Object* o = world.engine().CreateObject(name, tool ? tools : nullptr);
        o->layer = kLayer;
        o->transform.localPosition = at;
        o->transform.localScale = {0.4f, 0.4f, 0.4f};
        o->AddComponent<fw::BoxCollider>();
        if (body) o->AddComponent<fw::Rigidbody>();
        auto* d = o->AddComponent<InteractableData>();
        d->interactableType = kind;
        d->holdingPosition = hold;
        d->nameToShow = name;
        auto* outline = o->AddComponent<fw::Outline>();
        d->outlinedObjects.emplace_back(outline);
        // The rack entry records the same position and scale the object was given, so a test can
        // check a returned tool against the place it passed in.
        if (tool) {
            ToolsData entry;
            entry.interactableType = kind;
            entry.interactableObject = o;
            entry.originalPosition = at;
            entry.originalScale = o->transform.localScale;
            hub->toolsDatabase.push_back(entry);
        }
        return d;
    }

    // Aims the view once at the object's present position, then runs one step so the hands read
    // the new ray. It does not follow a moving target: call it again after the target has moved.
    // Null stands for looking at nothing.
    void Look(fw::Object* at) {
        if (at)
            view->transform.LookAt(at->transform.Position());
        else
            view->transform.localRotation = fw::Quat::Euler(-90, 0, 0);  // at the sky
        world.Step();
    }
    bool PickFlag() const { return hub->pickButton->interactable; }
    bool DropFlag() const { return hub->dropButton->interactable; }
    // Asks for the state in the hierarchy, so a bar hidden through its parent also counts as not
    // shown.
    bool NameBarShown() const { return hub->itemNameObject->activeInHierarchy(); }
};

// Reads the first outline, which is enough here because Thing adds exactly one. Data with an empty
// outline list would break the index.
bool Outlined(InteractableData* d) { return d->outlinedObjects[0]->enabled(); }

// A small job of the fixture's own: a polish that goes on a cloth, on a stand and on the vehicle, and
// notes every question the hands ask it.
class PolishJob final : public Job {
public:
    // A list, so both the order of the calls and a repeated call show up in the comparison.
    std::vector<std::string> heard;
    // A set, because the same target may be reported on many steps. Repeats fold into one entry,
    // and the test need not know how many frames ran.
    std::set<std::string> looked;
    // Pairs a registration with one removal: the destructor unregisters while this is set, and
    // Unregister clears it so that the job is not removed twice.
    bool registered = false;
    void Register() {
        RegisterJob(*this);
        registered = true;
    }
    ~PolishJob() override {
        if (registered) UnregisterJob(*this);
    }
    void Unregister() {
        UnregisterJob(*this);
        registered = false;
    }
    // Accepts null, which lets UseInPlace pass on an empty hand without a check of its own.
    static bool Polish(const InteractableData* d) { return d && d->interactableType == InteractableType::Polish; }
    // Answers without noting anything, since the hands may ask this merely to set the pick button.
    // UseOn does the noting.
    bool CanUseOn(const InteractableData& held, const InteractableData& target) const override {
        return Polish(&held) && target.nameToShow == "Cloth";
    }
    // Checks the pair again and returns false before noting, so the list holds uses the job really
    // took. The return value tells the caller whether the job handled the move.
    bool UseOn(InteractionHandler&, InteractableData& held, InteractableData& target) override {
        if (!CanUseOn(held, target)) return false;
        heard.push_back("on " + target.nameToShow);
        return true;
    }
    // The held object is a pointer here because a fixed thing can be used with nothing in hand.
    // The wording noted tells the two cases apart.
    bool UseInPlace(InteractionHandler&, InteractableData* held, InteractableData& fixed) override {
        if (fixed.nameToShow != "Stand") return false;
        heard.push_back(std::string("in place ") + (Polish(held) ? "with polish" : "empty-handed"));
        return true;
    }
    bool UseOnVehicle(InteractionHandler&, InteractableData& held, InteractableData&) override {
        if (!Polish(&held)) return false;
        heard.push_back("on the vehicle");
        return true;
    }
    // Null means the gaze rests on no target and is noted as "nothing", so looking away can be
    // checked like a look at a thing.
    void LookedAt(InteractionHandler&, InteractableData* target) override {
        looked.insert(target ? target->nameToShow : "nothing");
    }
    void PickedUp(InteractionHandler&, InteractableData& held) override { heard.push_back("picked " + held.nameToShow); }
    void Dropped(InteractionHandler&, InteractableData& held) override { heard.push_back("dropped " + held.nameToShow); }
};

}  // namespace

// A job that registers answers the hands where its business is, in the hands' own order; once it is gone
// the same moves do nothing of the job's.
TEST(InteractionHandler, ARegisteredJobAnswersTheHandsAndAnUnregisteredOneIsNotAsked) {
    // Both runs make the same moves in a fresh world. The job is declared after the fixture, so it
    // is destroyed, and if need be unregistered, while the world still exists.
    for (bool registered : {true, false}) {
        SCOPED_TRACE(registered ? "registered" : "not registered");
        Hands h;
        PolishJob job;
        job.Register();
        // The second run registers first and then removes the job, so it covers the removal itself
        // and not merely a job that was never added.
        if (!registered) job.Unregister();
        InteractableData* polish = h.Thing("Polish", InteractableType::Polish, HoldingPosition::Right, {3, 0, 0}, true);
        InteractableData* cloth = h.Thing("Cloth", InteractableType::Wheel, HoldingPosition::Middle, {0, 0, 3});
        InteractableData* stand = h.Thing("Stand", InteractableType::Board, HoldingPosition::None, {-3, 0, 3});
        InteractableData* car = h.Thing("Car", InteractableType::Vehicle, HoldingPosition::None, {3, 0, 3});
        // The panel starts hidden and serves as the sign of the board's own use: it opens when no
        // job claims the stand, and stays shut when one does.
        h.hub->chooseCompanyNamePanel = h.world.engine().CreateObject("Naming Panel");
        h.hub->chooseCompanyNamePanel->SetActive(false);

        h.Look(&polish->object());
        // The key acts on the current target, so the Look before it is needed: its step is what
        // lets the hands find the polish.
        h.world.TapKey(fw::KeyCode::E);
        ASSERT_EQ(h.hands->holdingInteractable.Get(), polish);
        h.Look(&cloth->object());
        // Only the job lets a carried polish be used on a carryable cloth.
        EXPECT_EQ(h.PickFlag(), registered);
        h.world.TapKey(fw::KeyCode::E);
        h.Look(&stand->object());
        h.world.TapKey(fw::KeyCode::E);
        // The job took the stand's use: the board's own naming panel stays shut.
        EXPECT_EQ(h.hub->chooseCompanyNamePanel->activeSelf(), !registered);
        h.Look(&car->object());
        h.world.TapKey(fw::KeyCode::E);
        // The polish is dropped while looking at the sky, with no target in view. The hand must
        // end up empty in both runs, since dropping does not depend on the job.
        h.Look(nullptr);
        h.world.TapKey(fw::KeyCode::G);
        EXPECT_EQ(h.hands->holdingInteractable.Get(), nullptr);

        // These stay empty for the unregistered run. The job object is still alive there, so a
        // stray call from the hands would show in its lists.
        std::vector<std::string> expected;
        std::set<std::string> looked;
        if (registered) {
            expected = {"picked Polish", "on Cloth", "in place with polish", "on the vehicle", "dropped Polish"};
            looked = {"Polish", "Cloth", "Stand", "Car", "nothing"};
        }
        EXPECT_EQ(job.heard, expected);
        EXPECT_EQ(job.looked, looked);
    }
}

// Each row of the table builds its own scene, puts something in the hand or leaves it empty, looks
// at one kind of target and compares the outline, both buttons and the name bar.
TEST(InteractionHandler, TheViewRayMarksTargetsAndSetsBothButtons) {
    // NoInteractable is a collider on the right layer without interactable data. Inert has the
    // data but is switched off. Usable can be carried, while Fixed has no holding position.
    enum class Hit { Nothing, NoInteractable, Inert, Usable, Fixed };
    enum class Held { Nothing, Tool, Patch };
    struct Case {
        Hit hit;
        Held held;
        bool targeted;  // the looked-at thing becomes the current target, outlined
        bool pick;
        bool drop;
    };
    // Drop follows the hand alone: it is on in the rows that hold something, even with nothing in
    // view. Pick depends on the pair: with a wrench in hand the wheel is still targeted but pick
    // is off, the basin keeps it on, and a patch turns it on for the wheel.
    const Case cases[] = {
        {Hit::Nothing, Held::Nothing, false, false, false},
        {Hit::NoInteractable, Held::Nothing, false, false, false},
        {Hit::Inert, Held::Nothing, false, false, false},
        {Hit::Usable, Held::Nothing, true, true, false},
        {Hit::Fixed, Held::Nothing, true, true, false},
        {Hit::Usable, Held::Tool, true, false, true},
        {Hit::Fixed, Held::Tool, true, true, true},
        {Hit::Usable, Held::Patch, true, true, true},  // the usable carryable here is a wheel
        {Hit::Nothing, Held::Tool, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hit " << int(c.hit) << " held " << int(c.held));
        Hands h;
        InteractableData* held = nullptr;
        if (c.held == Held::Tool)
            held = h.Thing("Wrench", InteractableType::Wrench, HoldingPosition::Right, {3, 0, 0}, true);
        if (c.held == Held::Patch)
            held = h.Thing("Patch", InteractableType::Patch, HoldingPosition::Right, {3, 0, 0}, true);
        if (held) {
            // Puts the tool in the hand directly, without the ray or the key. It stands at x = 3,
            // off to the side of the straight line to the target.
            h.hands->Interact(held);
            ASSERT_EQ(h.hands->holdingInteractable.Get(), held);
        }
        fw::Object* target = nullptr;
        InteractableData* data = nullptr;
        switch (c.hit) {
            case Hit::Nothing: break;
            case Hit::NoInteractable: {
                target = h.world.engine().CreateObject("Wall");
                // The wall shares the interaction layer, so the mask cannot be what rules it out.
                // What it lacks is the interactable data.
                target->layer = kLayer;
                target->transform.localPosition = {0, 0, 3};
                target->AddComponent<fw::BoxCollider>();
                break;
            }
            case Hit::Inert:
                data = h.Thing("Shelf", InteractableType::Wheel, HoldingPosition::Middle, {0, 0, 3});
                data->canBeInteractedWith = false;
                break;
            case Hit::Usable:
                data = h.Thing("Wheel", InteractableType::Wheel, HoldingPosition::Middle, {0, 0, 3});
                break;
            case Hit::Fixed:
                data = h.Thing("Basin", InteractableType::WaterBasin, HoldingPosition::None, {0, 0, 3});
                break;
        }
        // Without data the target keeps its value: the wall in one case, and null in the other,
        // which makes Look turn to the sky.
        if (data) target = &data->object();
        h.Look(target);
        h.world.Step();
        // The trailing test of data matters. When nothing was made, the current target and data
        // are both null and would compare equal, so a row that expects no target would read as
        // targeted.
        EXPECT_EQ(h.hands->currentInteractable.Get() == data && data, c.targeted);
        if (data) {
            EXPECT_EQ(Outlined(data), c.targeted);
        }
        EXPECT_EQ(h.PickFlag(), c.pick);
        EXPECT_EQ(h.DropFlag(), c.drop);
        // The name bar shows for any interactable looked at, inert or not.
        EXPECT_EQ(h.NameBarShown(), data != nullptr);
        if (data) {
            EXPECT_EQ(h.hub->itemNameText->text, data->nameToShow);
        }
    }
}

// The two things stand 3 and about 3.6 units from the eye, both within the reach of 5, and roughly
// 34 degrees apart, so the ray meets one at a time.
TEST(InteractionHandler, LookingAwayForgetsTheTargetAndAnInertHitKeepsIt) {
    Hands h;
    InteractableData* wheel = h.Thing("Wheel", InteractableType::Wheel, HoldingPosition::Middle, {0, 0, 3});
    InteractableData* crate = h.Thing("Crate", InteractableType::Parcel, HoldingPosition::Middle, {2, 0, 3});
    crate->canBeInteractedWith = false;
    h.Look(&wheel->object());
    ASSERT_EQ(h.hands->currentInteractable.Get(), wheel);
    h.Look(&crate->object());  // inert: the old target, its outline and the buttons stay as they were
    EXPECT_EQ(h.hands->currentInteractable.Get(), wheel);
    EXPECT_TRUE(Outlined(wheel));
    EXPECT_FALSE(Outlined(crate));
    EXPECT_TRUE(h.PickFlag());
    // Unlike the inert hit above, no hit at all clears the target, the outline, the name bar and
    // the pick button together.
    h.Look(nullptr);
    EXPECT_EQ(h.hands->currentInteractable.Get(), nullptr);
    EXPECT_FALSE(Outlined(wheel));
    EXPECT_FALSE(h.NameBarShown());
    EXPECT_FALSE(h.PickFlag());
}

TEST(InteractionHandler, APickedUpObjectSettlesIntoItsCarryPointInExactlyTheSettleTime) {
    Hands h;
    InteractableData* wheel = h.Thing("Wheel", InteractableType::Wheel, HoldingPosition::Middle, {0, 0, 3}, false, true);
    // Turned by 90 degrees so that the identity rotation checked at the end has to come from the
    // settling.
    wheel->object().transform.localRotation = fw::Quat::Euler(0, 90, 0);
    h.Look(&wheel->object());
    h.world.TapKey(fw::KeyCode::E);
    ASSERT_EQ(h.hands->holdingInteractable.Get(), wheel);
    fw::Object& o = wheel->object();
    EXPECT_EQ(o.transform.Parent(), &h.hands->carryOffsetMiddle->transform);
    // While carried, the collider is off and the body is kinematic, so physics does not pull the
    // wheel away from its parent. Dropping has to undo this, as the two drop tests check.
    EXPECT_FALSE(o.GetComponent<fw::Collider>()->enabled());
    EXPECT_TRUE(o.GetComponent<fw::Rigidbody>()->isKinematic);
    // The wheel starts at z = 3 and the carry point is at (0, -0.35, 0.7), so about 2.3 units are
    // left to travel when it is taken. A length above 0.1 shows it is not snapped there at once.
    EXPECT_GT(o.transform.localPosition.Length(), 0.1f);  // still on its way
    EXPECT_FALSE(h.PickFlag());
    EXPECT_TRUE(h.DropFlag());
    // Runs 0.02 s past the settle time. The comparisons below name no tolerance, so the motion
    // must end on the carry point and not just draw near to it.
    h.world.StepSeconds(InteractionHandler::kSettleSeconds + 0.02f, 60);
    EXPECT_EQ(o.transform.localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(o.transform.localRotation, fw::Quat::Identity());
}

TEST(InteractionHandler, ADroppedToolGoesBackToItsRackAndTheStepsToolIsUsableAgain) {
    Hands h;
    InteractableData* wrench = h.Thing("Wrench", InteractableType::Wrench, HoldingPosition::Right, {0, 0, 3}, true);
    InteractableData* patch = h.Thing("Patch", InteractableType::Patch, HoldingPosition::Right, {3, 0, 3}, true);
    // Switched off beforehand, so its being usable at the end must come from the drop and the
    // running task that asks for this kind.
    patch->canBeInteractedWith = false;
    // The running task asks for the patch.
    auto* task = h.world.engine().CreateObject("Fetch Patch")->AddComponent<FetchQuestTemplate>();
    task->interactableToFetch = InteractableType::Patch;
    h.quests->_activeQuest = task;
    h.Look(&wrench->object());
    h.world.TapKey(fw::KeyCode::E);
    ASSERT_EQ(h.hands->holdingInteractable.Get(), wrench);
    // Dropped right after being taken, with no time given to settle, so the way back to the rack
    // must not depend on a finished settle.
    h.world.TapKey(fw::KeyCode::G);
    EXPECT_EQ(h.hands->holdingInteractable.Get(), nullptr);
    EXPECT_EQ(wrench->object().transform.Parent(), &h.tools->transform);
    // The position is local to Tools, the parent checked just above, and equals the one stored in
    // the rack entry.
    EXPECT_EQ(wrench->object().transform.localPosition, (Vec3{0, 0, 3}));
    EXPECT_TRUE(wrench->object().GetComponent<fw::Collider>()->enabled());
    EXPECT_TRUE(patch->canBeInteractedWith);
    EXPECT_FALSE(h.DropFlag());
}

TEST(InteractionHandler, ADroppedWheelIsThrownAlongTheViewAndFalls) {
    Hands h;
    InteractableData* wheel = h.Thing("Wheel", InteractableType::Wheel, HoldingPosition::Middle, {0, 0, 3}, false, true);
    h.Look(&wheel->object());
    h.world.TapKey(fw::KeyCode::E);
    // Lets the wheel reach its carry point, so that the start position taken below is not read in
    // the middle of the settling.
    h.world.StepSeconds(0.5f, 60);
    h.view->transform.localRotation = fw::Quat::Identity();  // looking straight ahead, down +z
    h.world.Step();
    Vec3 start = wheel->object().transform.Position();
    // Calls the button's handler directly, where other tests tap G, so this drop goes through the
    // on-screen button's path.
    h.hands->OnDropButtonPressed();
    EXPECT_EQ(wheel->object().transform.Parent(), nullptr);
    EXPECT_FALSE(wheel->object().GetComponent<fw::Rigidbody>()->isKinematic);
    // The fixture makes no floor, so nothing stops the fall. Under ordinary gravity half a second
    // drops a body by about 1.2 units, well beyond the 0.3 asked for below.
    h.world.StepSeconds(0.5f, 60);
    Vec3 end = wheel->object().transform.Position();
    EXPECT_GT(end.z - start.z, 0.3f);  // thrown forward
    EXPECT_LT(end.y, start.y - 0.3f);  // and falling
}

TEST(InteractionHandler, TheLiftButtonWorksOnce) {
    Hands h;
    InteractableData* button = h.Thing("Lift Button", InteractableType::LiftButton, HoldingPosition::None, {0, 0, 3});
    fw::Object* liftObject = h.world.engine().CreateObject("Lift");
    auto* anims = liftObject->AddComponent<AnimationsDatabase>();
    (void)anims;
    h.Look(&button->object());
    h.world.TapKey(fw::KeyCode::E);
    EXPECT_FALSE(button->canBeInteractedWith);
    EXPECT_EQ(h.hands->holdingInteractable.Get(), nullptr);  // used where it stands
    EXPECT_TRUE(fw::Log::Contains("HitObject: Lift Button"));
    // The log keeps captured lines, so without clearing it the line from the first press would
    // still be found and the last check would fail.
    fw::Log::ClearCaptured();
    // The view has not moved and still points at the button. The missing log line comes from the
    // button being switched off by its first use.
    h.world.TapKey(fw::KeyCode::E);
    EXPECT_FALSE(fw::Log::Contains("HitObject: Lift Button"));
}

// Turning the sign always starts the day and opens the garage; it moves the running mission on only while
// the opening is at its sign step, which completes the opening, so a customer's job never loses a step to it.
TEST(InteractionHandler, TheSignOpensTheGarageAndAdvancesOnlyTheOpening) {
    for (bool openingRuns : {true, false}) {
        SCOPED_TRACE(openingRuns ? "during the opening" : "after the opening, cricket never played");
        Hands h;
        // Set before the day, shop and opening components are added, so whatever they read as they
        // start already matches this run.
        fw::Prefs::Current().SetInt("PlayedOpening", openingRuns ? 0 : 1);
        fw::Prefs::Current().SetInt("PlayedCricket", 0);
        fw::Object* managers = h.world.engine().CreateObject("Managers");
        auto* day = managers->AddComponent<DayNightCycleHandler>();
        auto* shop = managers->AddComponent<ShopStatusHandler>();
        managers->AddComponent<GameOpeningHandler>();
        // An opening record that counts openings of the garage.
        h.world.engine().BeginBuild();
        auto* tracker = managers->AddComponent<AchievementTracker>();
        OpeningAchievements opened;
        opened.achievementID = 4;
        opened.typeOfAchievement = AchievementType::OpeningBase;
        opened.checkOpenShop = true;
        opened.achievementFlag = 5;
        tracker->database.openingAchievements.push_back(opened);
        h.world.engine().EndBuild();
        InteractableData* sign = h.Thing("Close Sign", InteractableType::CloseSign, HoldingPosition::None, {0, 0, 3});
        shop->relatedInteractable = sign;
        h.world.Step();
        // A customer's mission of five tasks is at its second; the opening at its sign step (11 of 13 tasks).
        TasksListData entry;
        entry.taskType = openingRuns ? TaskType::OpeningMission : TaskType::ChangeEngineOil;
        // A zero-based index: 11 is the twelfth of 13 tasks, with one more behind it, and 1 is the
        // second of 5.
        const int at = openingRuns ? 11 : 1;
        // Every task sits on an object of its own, and the list holds pointers to the components,
        // which belong to the world.
        for (int i = 0; i < (openingRuns ? 13 : 5); ++i)
            entry.tasksList.emplace_back(
                h.world.engine().CreateObject("Task " + std::to_string(i))->AddComponent<PerformingQuestTemplate>());
        // The opening's list is the manager's own; the other kinds are entries of tasksList.
        if (openingRuns)
            h.quests->openingQuest = entry;
        else
            h.quests->tasksList.push_back(entry);
        h.quests->SetActiveTaskList(entry.taskType);
        h.quests->_currentTaskType = entry.taskType;
        h.quests->missionRunning = true;
        // Starts one short and lets the manager move on, 10 to 11 or 0 to 1, so the step is
        // entered by the manager's own path and not just written into the index. The assertion
        // guards this, since the checks further down mean nothing from another step.
        h.quests->_currentTaskIndex = at - 1;
        h.quests->MoveToNextTask(false);
        ASSERT_EQ(h.quests->_currentTaskIndex, at);

        h.Look(&sign->object());
        h.world.TapKey(fw::KeyCode::E);
        EXPECT_EQ(shop->garageStatus, ShopStatusHandler::GarageStatus::Open);
        EXPECT_FALSE(sign->canBeInteractedWith);  // no closing mid-day
        // Longer than one second, so even a countdown that goes down in whole seconds has moved.
        // The check is strict: a value still at 600 fails.
        h.world.StepSeconds(1.1f, 120);
        EXPECT_LT(day->remainingTime, 600.0f);  // the countdown runs
        if (openingRuns) {
            // The opening is complete, and its mission is over, unpaid: the first customer can come.
            EXPECT_EQ(fw::Prefs::Current().GetInt("PlayedOpening", 0), 1);
            EXPECT_FALSE(fw::Prefs::Current().HasKey("ActiveOpeningStep"));
            EXPECT_FALSE(h.quests->missionRunning);
            // Reported twice: by the sign while cricket was never played, and by the garage's turn.
            EXPECT_EQ(tracker->database.openingAchievements[0].GetProgress(), 2);
        } else {
            // Had the sign moved the customer's mission on, the index would be 2.
            EXPECT_EQ(h.quests->_currentTaskIndex, 1);
        }
    }
}

// A utility's price tag rises while it is looked at and settles when the gaze moves on.
TEST(InteractionHandler, APriceTagRisesWhileLookedAtAndSettlesAfter) {
    Hands h;
    InteractableData* utility = h.Thing("Car Lift For Sale", InteractableType::StuffToBuy, HoldingPosition::None, {0, 0, 3});
    // The animator sits on the rig and the test measures the child, so the height read below is
    // the tag's own local offset and not that of the object for sale.
    fw::Object* rig = h.world.engine().CreateObject("Price Tag");
    fw::Object* tag = h.world.engine().CreateObject("Tag", rig);
    auto* animator = rig->AddComponent<fw::Animator>();
    animator->controller = fw::AnimatorControllers::Load("workshop/price_tag_animator.json");
    // The handler sits on the same object as the interactable data and reaches the separate rig
    // through its animator field. The two trigger names must match those in the loaded controller.
    auto* price = utility->object().AddComponent<PriceAnimationHandler>();
    price->relatedAnimator = animator;
    price->playTrigger = "Raise";
    price->returnToIdleTrigger = "Lower";
    h.world.Step();
    h.Look(&utility->object());
    EXPECT_EQ(h.hands->priceAnimatingInteractable.Get(), utility);
    EXPECT_TRUE(fw::Log::Contains("PlayingAnimation"));
    // Half a second must be enough for the raise to finish, since the tag is expected within 0.01
    // of its full height of 0.3.
    h.world.StepSeconds(0.5f, 60);
    EXPECT_NEAR(tag->transform.localPosition.y, 0.3f, 0.01f);
    h.Look(nullptr);
    EXPECT_EQ(h.hands->priceAnimatingInteractable.Get(), nullptr);
    EXPECT_TRUE(fw::Log::Contains("StoppingAnimation"));
    // The tag has to come all the way back down. The cleared pointer and the log line above show
    // only that the lowering began.
    h.world.StepSeconds(0.5f, 60);
    EXPECT_NEAR(tag->transform.localPosition.y, 0.0f, 0.01f);
}

// Walls are not looked for, but the view does not pass through them: a tool behind one cannot be taken.
TEST(InteractionHandler, AWallBetweenTheEyeAndATargetHidesIt) {
    Hands h;
    InteractableData* wrench = h.Thing("Wrench", InteractableType::Wrench, HoldingPosition::Right, {0, 0, 3}, true);
    fw::Object* wall = h.world.engine().CreateObject("Wall");
    // The wall is centred halfway to the wrench and is 0.2 thick, so it spans about z = 1.4 to
    // 1.6, while the wrench's near face is at 2.8. Being 3 wide and high, it covers the whole line
    // of sight.
    wall->transform.localPosition = {0, 0, 1.5f};
    wall->transform.localScale = {3, 3, 0.2f};
    wall->AddComponent<fw::BoxCollider>();
    h.Look(&wrench->object());
    h.world.TapKey(fw::KeyCode::E);
    EXPECT_EQ(h.hands->currentInteractable.Get(), nullptr);
    EXPECT_EQ(h.hands->holdingInteractable.Get(), nullptr);
    fw::Destroy(wall);
    // Gives the hands a frame without the wall. The view is not aimed again, so the wrench being
    // taken now shows that the wall alone was in the way, not reach or direction.
    h.world.Step();
    h.world.TapKey(fw::KeyCode::E);
    EXPECT_EQ(h.hands->holdingInteractable.Get(), wrench);
}

// A card over the view (its dim catches the pointer) keeps the hands' keys and the name bar: E and G do
// nothing until it is gone. The prompt names the key and a verb that fits the target.
TEST(InteractionHandler, ADialogOnScreenTakesTheKeysAndTheNameBarShowsKeyAndVerb) {
    Hands h;
    // The fixture leaves the prompt label unset. This test adds it because it reads the prompt's
    // text.
    h.hub->itemPromptText = fw::UiFactory::CreateLabel(*h.hub->itemNameObject, "Prompt", "");
    InteractableData* wheel = h.Thing("Wheel", InteractableType::Wheel, HoldingPosition::Middle, {0, 0, 3}, false, true);
    fw::Object* card = fw::UiFactory::CreateObject(fw::UiFactory::CreateCanvas("Dialogs", 10)->object(), "Card");
    // Stretched over its canvas so that the dim inside covers the middle of the view too. The card
    // is hidden before the first Look, which leaves the keys free until it is shown.
    fw::RectTransform::Of(*card).SetStretch();
    fw::UiFactory::CreatePanel(*card, "Dim", fw::Color{0, 0, 0, 0.5f});
    card->SetActive(false);
    h.Look(&wheel->object());
    EXPECT_TRUE(h.NameBarShown());
    h.world.TapKey(fw::KeyCode::E);  // the last input a key: the prompt shows the keyboard's key
    EXPECT_EQ(h.hands->holdingInteractable.Get(), wheel);
    h.world.TapKey(fw::KeyCode::G);
    ASSERT_EQ(h.hands->holdingInteractable.Get(), nullptr);
    // Dropping has moved the wheel from where it stood, so the view must be aimed at its new place
    // before the prompt is read.
    h.Look(&wheel->object());
    EXPECT_EQ(h.hub->itemPromptText->text, "E Take");

    card->SetActive(true);
    for (fw::KeyCode k : {fw::KeyCode::E, fw::KeyCode::G}) {
        SCOPED_TRACE(fw::KeyName(k));
        h.world.TapKey(k);
        EXPECT_EQ(h.hands->holdingInteractable.Get(), nullptr);
        EXPECT_FALSE(h.NameBarShown());
    }
    card->SetActive(false);
    // The wheel has a body and goes on moving while the keys are tapped, so it has to be looked at
    // afresh once the card is gone.
    h.Look(&wheel->object());
    EXPECT_TRUE(h.NameBarShown());
    h.world.TapKey(fw::KeyCode::E);
    EXPECT_EQ(h.hands->holdingInteractable.Get(), wheel);
}

TEST(ActionPrompt, TheVerbFitsTheTarget) {
    Hands h;
    struct Case {
        InteractableType kind;
        HoldingPosition hold;
        const char* verb;
    };
    const Case cases[] = {
        {InteractableType::Person, HoldingPosition::None, "Talk"},
        {InteractableType::Vehicle, HoldingPosition::None, "Talk"},
        {InteractableType::Wrench, HoldingPosition::Right, "Take"},
        {InteractableType::LiftButton, HoldingPosition::None, "Use"},
        {InteractableType::CloseSign, HoldingPosition::None, "Open"},
        {InteractableType::StuffToBuy, HoldingPosition::None, "Buy"},
    };
    // The verb serves as the object's name, the trace label and the expected text. ActionVerb is
    // called directly on the data, so neither the ray nor the hands take part.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        InteractableData* d = h.Thing(c.verb, c.kind, c.hold, {0, 0, 3});
        EXPECT_EQ(ActionVerb(*d, nullptr), c.verb);
        // The things are all made at the same spot, so each is hidden before the next one appears.
        d->object().SetActive(false);
    }
    // Whatever the target, carrying something the verb is its use.
    InteractableData* wheel = h.Thing("Wheel", InteractableType::Wheel, HoldingPosition::Middle, {0, 0, 3});
    InteractableData* patch = h.Thing("Patch", InteractableType::Patch, HoldingPosition::Right, {0, 0, 4});
    // The target comes first and the carried object second. The same wheel gives "Take" with an
    // empty hand, as checked below, so the second argument alone changes the verb.
    EXPECT_EQ(ActionVerb(*wheel, patch), "Use");
    // On a touch screen the Use button is on screen: the prompt is the verb alone.
    fw::Input::BeginTouch(1, {5, 5});
    // Lets the input take in the touch before the prompt is asked for. The result then has no key
    // in front: "Take", where the keyboard gives "E Take".
    h.world.Step();
    EXPECT_EQ(ActionPrompt(*wheel, nullptr), "Take");
    // Input is reached through static calls and not through this fixture, so the touch is ended
    // here and not left open for a later test.
    fw::Input::EndTouch(1);
}
