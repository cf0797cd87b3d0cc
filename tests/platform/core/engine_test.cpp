// Lifecycle, frame order, activation and destruction of objects and components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/testing/test_world.h"

using namespace fw;

namespace {

// One log shared by every recorder below, so its order shows how callbacks of different objects
// and systems interleave. It outlives each test, which is why tests that read it clear it first.
std::vector<std::string> gEvents;

// Logs each lifecycle callback as "tag:Callback". The tag is assigned after AddComponent returns,
// so an Awake that runs inside AddComponent would log with an empty tag; tests either delay waking
// or throw those entries away with Take.
class Recorder : public Component {
public:
    std::string tag;
    // Silences only the three per-frame callbacks; Awake, Start, enabling, disabling and
    // destruction are logged regardless.
    bool recordFrames = true;
    void Awake() override { gEvents.push_back(tag + ":Awake"); }
    void OnEnable() override { gEvents.push_back(tag + ":OnEnable"); }
    void Start() override { gEvents.push_back(tag + ":Start"); }
    void Update() override {
        if (recordFrames) gEvents.push_back(tag + ":Update");
    }
    void LateUpdate() override {
        if (recordFrames) gEvents.push_back(tag + ":LateUpdate");
    }
    void FixedUpdate() override {
        if (recordFrames) gEvents.push_back(tag + ":FixedUpdate");
    }
    void OnDisable() override { gEvents.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { gEvents.push_back(tag + ":OnDestroy"); }
    void OnApplicationPause(bool p) override { gEvents.push_back(tag + (p ? ":Pause" : ":Resume")); }
    void OnApplicationQuit() override { gEvents.push_back(tag + ":Quit"); }
};

// Writes the engine's system phases into the same log, so a test can see where they fall between
// component callbacks.
class PhaseRecorder : public EngineSystem {
public:
    void OnFixedStep(float) override { gEvents.push_back("sys:Fixed"); }
    void OnTweens() override { gEvents.push_back("sys:Tweens"); }
    void OnAnimation() override { gEvents.push_back("sys:Animation"); }
    void OnEndOfFrame() override { gEvents.push_back("sys:EndOfFrame"); }
};

class RoutineRecorder : public Component {
public:
    // Waits before it logs, so starting the routine records nothing by itself. It never finishes
    // on its own; each later entry stands for one resumed frame.
    Routine EveryFrame() {
        for (;;) {
            co_await WaitFrame();
            gEvents.push_back("routine");
        }
    }
    void Tick() { gEvents.push_back("invoke"); }
};

// Adds the component first and names it afterwards, the same order in which scene builders wire
// fields.
Recorder* AddRecorder(Object* o, const std::string& tag) {
    auto* r = o->AddComponent<Recorder>();
    r->tag = tag;
    return r;
}

// Returns the log and empties it, so each expectation covers only what happened since the previous
// Take.
std::vector<std::string> Take() {
    auto out = gEvents;
    gEvents.clear();
    return out;
}

using Events = std::vector<std::string>;

}  // namespace

TEST(Lifecycle, SceneComponentsAllAwakeBeforeAnyStartsAndFrameOrderHolds) {
    TestWorld world;
    gEvents.clear();
    world.engine().AddSystem<PhaseRecorder>();
    world.engine().RegisterScene(1, "Order", [](Scene&) {
        // Builders wire fields after AddComponent, before any Awake runs.
        auto* a = CreateObject("a");
        AddRecorder(a, "a");
        auto* b = CreateObject("b");
        AddRecorder(b, "b");
    });
    world.engine().LoadSceneNow(1);
    // Loading wakes and enables each object in turn, a fully before b, and no Start runs until a
    // frame does.
    EXPECT_EQ(Take(), (Events{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

    // First frame: nothing has started, so fixed steps skip them; then starts, updates, late updates.
    world.engine().Frame(0.02f);
    // A frame of 0.02 s yields exactly one fixed step here. Both Starts come before either Update,
    // so an Update can rely on every other component having started.
    EXPECT_EQ(Take(), (Events{"sys:Fixed", "a:Start", "b:Start", "a:Update", "b:Update", "sys:Tweens",
                              "sys:Animation", "a:LateUpdate", "b:LateUpdate", "sys:EndOfFrame"}));

    auto* routines = world.engine().FindObject("a")->AddComponent<RoutineRecorder>();
    routines->StartRoutine(routines->EveryFrame());
    // A delay of zero does not call Tick on the spot; it fires during the next frame, after the
    // routines.
    routines->Invoke(&RoutineRecorder::Tick, 0.0f);
    Take();
    world.engine().Frame(0.02f);
    // Both components have started by now, so their FixedUpdate runs ahead of the systems' fixed
    // step. Routines and then invokes follow all Updates but precede tweens, animation and
    // LateUpdate.
    EXPECT_EQ(Take(), (Events{"a:FixedUpdate", "b:FixedUpdate", "sys:Fixed", "a:Update", "b:Update", "routine",
                              "invoke", "sys:Tweens", "sys:Animation", "a:LateUpdate", "b:LateUpdate",
                              "sys:EndOfFrame"}));
}

TEST(Lifecycle, ActivationCascadesFireEnableAndDisableExactlyAsFlagsChange) {
    TestWorld world;
    gEvents.clear();
    Engine& e = world.engine();
    Object* parent = e.CreateObject("parent");
    Object* child = e.CreateObject("child", parent);
    Object* grandchild = e.CreateObject("grandchild", child);
    for (auto [o, tag] : {std::pair{parent, "p"}, {child, "c"}, {grandchild, "g"}}) AddRecorder(o, tag)->recordFrames = false;
    // Gets the waking and Start entries out of the way, so that what follows records only the
    // activation changes.
    world.Step();
    Take();

    grandchild->SetActive(false);
    EXPECT_EQ(Take(), (Events{"g:OnDisable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Events{"p:OnDisable", "c:OnDisable"}));  // the grandchild was already off
    // The child's own flag stays true while its parent is off; that retained flag is what brings
    // it back when the parent returns.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    grandchild->SetActive(true);  // its parent chain is still off: nothing fires
    EXPECT_EQ(Take(), Events{});
    parent->SetActive(true);
    // The grandchild was switched on while its parents were off, so its OnEnable arrives only now.
    // The cascade runs from parent to child.
    EXPECT_EQ(Take(), (Events{"p:OnEnable", "c:OnEnable", "g:OnEnable"}));

    // Reparenting under an inactive object deactivates in the hierarchy.
    Object* off = e.CreateObject("off");
    // The new parent is switched off before the move, so the move itself is what disables the
    // child and grandchild.
    off->SetActive(false);
    child->transform.SetParent(off);
    EXPECT_EQ(Take(), (Events{"c:OnDisable", "g:OnDisable"}));

    // A disabled component still awakens with its object but gets no frames or Start until enabled.
    Object* late = e.CreateObject("late");
    // Switched off before the recorder is added, which holds back Awake until the object is
    // activated.
    late->SetActive(false);
    auto* r = AddRecorder(late, "l");
    r->recordFrames = false;
    r->SetEnabled(false);
    EXPECT_EQ(Take(), Events{});  // inactive object: no Awake yet
    late->SetActive(true);
    // Awake depends on the object being active, OnEnable also on the component being enabled, so
    // only the first fires.
    EXPECT_EQ(Take(), (Events{"l:Awake"}));
    world.Step(2);
    EXPECT_EQ(Take(), Events{});
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Events{"l:OnEnable", "l:Start"}));
    r->SetEnabled(false);
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Events{"l:OnDisable", "l:OnEnable"}));  // Start runs once only
}

namespace {
// Switches other components on and off from its own update.
class Switcher : public Component {
public:
    // Applied in order during one Update and then cleared, so a list affects a single frame. The
    // same component may appear several times.
    std::vector<std::pair<Component*, bool>> toggles;
    void Update() override {
        gEvents.push_back("s:Update");
        for (auto [c, on] : toggles) c->SetEnabled(on);
        toggles.clear();
    }
};
}  // namespace

TEST(Lifecycle, ComponentsSwitchedOffAndOnKeepTheirPlaceInTheFrameOrder) {
    TestWorld world;
    gEvents.clear();
    Engine& e = world.engine();
    Object* o = e.CreateObject("o");
    Recorder* a = AddRecorder(o, "a");
    auto* s = o->AddComponent<Switcher>();
    // The creation order is a, s, b: one recorder before the switcher and one after it, which lets
    // the test toggle a component on either side of the running one.
    Recorder* b = AddRecorder(e.CreateObject("b"), "b");
    world.Step();
    a->SetEnabled(false);
    b->SetEnabled(false);
    world.Step(3);
    Take();
    // Keeps only the Update entries, because switching components also logs OnEnable and
    // OnDisable, which do not matter here. It empties the whole log all the same.
    auto updates = [] {
        Events out;
        for (const std::string& ev : Take())
            if (ev.ends_with(":Update")) out.push_back(ev);
        return out;
    };

    // Back on between frames: in creation order, not after the ones that stayed on.
    a->SetEnabled(true);
    world.Step();
    // b is still off, and a returns ahead of s even though s kept running throughout.
    EXPECT_EQ(updates(), (Events{"a:Update", "s:Update"}));

    // Switched on during the update loop: one after the switcher runs in this same loop, one before it
    // waits for the next frame.
    s->toggles = {{b, true}};
    world.Step();
    EXPECT_EQ(updates(), (Events{"a:Update", "s:Update", "b:Update"}));
    s->toggles = {{a, false}, {a, true}, {b, false}};
    world.Step();
    // a had already run before s toggled it off and on, and it must not run a second time. b is
    // switched off before its turn, so it misses this frame.
    EXPECT_EQ(updates(), (Events{"a:Update", "s:Update"}));
    s->toggles = {{b, true}, {b, false}, {b, true}};
    world.Step();
    // On, off and on again still leaves a single place in the loop: b updates once, not twice.
    EXPECT_EQ(updates(), (Events{"a:Update", "s:Update", "b:Update"}));
    world.Step();
    // A further frame without toggles shows that the earlier switching left no duplicate or lost
    // entries behind.
    EXPECT_EQ(updates(), (Events{"a:Update", "s:Update", "b:Update"}));

    // Off for good when its object goes: nothing of it runs again, the others go on in order.
    o->SetActive(false);
    world.Step();
    EXPECT_EQ(updates(), (Events{"b:Update"}));
    o->SetActive(true);
    world.Step();
    // Reactivating the object puts both its components back in front of b, which had been running
    // alone.
    EXPECT_EQ(updates(), (Events{"a:Update", "s:Update", "b:Update"}));
}

namespace {
class Destroyer : public Component {
public:
    Object* victim = nullptr;
    void Update() override {
        if (victim) Destroy(victim);
        // Dropped at once, since the object is freed at the end of the frame and the pointer must
        // not be used in the next one.
        victim = nullptr;
    }
};
}  // namespace

TEST(Lifecycle, DestroyEmptiesReferencesAtOnceAndFreesAtEndOfFrame) {
    TestWorld world;
    gEvents.clear();
    Engine& e = world.engine();
    Object* root = e.CreateObject("root");
    Object* child = e.CreateObject("child", root);
    auto* rc = AddRecorder(child, "c");
    rc->recordFrames = false;
    // Refs turn false when their target is destroyed, whereas the raw pointers beside them keep
    // their value and say nothing about whether the object still lives.
    Ref<Object> rootRef(root), childRef(child);
    Ref<Recorder> compRef(rc);
    world.Step();
    Take();

    // Destroying the root takes its child and the child's component with it, so all three
    // references empty in the one call.
    e.Destroy(root);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(e.FindObject("child"), nullptr);
    EXPECT_EQ(Take(), Events{});  // callbacks wait for the end of the frame
    world.Step();
    EXPECT_EQ(Take(), (Events{"c:OnDisable", "c:OnDestroy"}));

    // Destroying a component later in the update list during this frame's updates skips its Update.
    Object* a = e.CreateObject("a");
    Object* b = e.CreateObject("b");
    auto* destroyer = a->AddComponent<Destroyer>();
    AddRecorder(b, "b")->recordFrames = false;
    world.Step();
    Take();
    destroyer->victim = b;
    world.Step();
    // The request comes from inside an Update, and its callbacks still run before that same frame
    // is over.
    EXPECT_EQ(Take(), (Events{"b:OnDisable", "b:OnDestroy"}));

    // Delayed destruction counts game time: a paused game keeps the object.
    Object* d = e.CreateObject("delayed");
    Ref<Object> dref(d);
    // Holds the time of the request, from which the one-second delay is measured, not the time of
    // the destruction.
    double destroyAt = e.time().time;
    e.Destroy(d, 1.0f);
    e.time().timeScale = 0;
    world.Step(120);
    EXPECT_TRUE(dref);
    e.time().timeScale = 1;
    // With time running again the object goes within 70 steps; the 120 paused ones before counted
    // for nothing.
    EXPECT_TRUE(world.StepUntil(70, [&] { return !dref; }));
    EXPECT_NEAR(e.time().time - destroyAt, 1.0, 0.02);
}

TEST(Lifecycle, StartingRoutineOnDestroyedOrInactiveObjectLogsAndDoesNothing) {
    TestWorld world;
    gEvents.clear();
    Object* o = world.engine().CreateObject("o");
    auto* r = o->AddComponent<RoutineRecorder>();
    o->SetActive(false);
    // First refusal: the object is alive but inactive. The returned handle tests false.
    EXPECT_FALSE(r->StartRoutine(r->EveryFrame()));
    o->SetActive(true);
    world.engine().Destroy(o);
    // Second refusal: the object is active but marked for destruction. Calling through `r` still
    // works because the memory is kept until the end of the frame.
    EXPECT_FALSE(r->StartRoutine(r->EveryFrame()));
    // Gives a wrongly accepted routine three frames in which to log something.
    world.Step(3);
    EXPECT_EQ(Take(), Events{});
    EXPECT_TRUE(Log::Contains("Routine couldn't be started because the object 'o' is inactive or destroyed",
                              LogLevel::Error));
}

TEST(Lifecycle, ApplicationPauseAndQuitReachActiveComponents) {
    TestWorld world;
    gEvents.clear();
    Object* on = world.engine().CreateObject("on");
    Object* off = world.engine().CreateObject("off");
    AddRecorder(on, "on")->recordFrames = false;
    AddRecorder(off, "off")->recordFrames = false;
    off->SetActive(false);
    // Discards the entries from waking and from switching `off` off.
    Take();
    world.engine().SetApplicationPaused(true);
    world.engine().SetApplicationPaused(false);
    world.engine().Quit();
    // No frame runs between the calls and this check, so pause, resume and quit reach components
    // immediately. The inactive object hears none of them.
    EXPECT_EQ(Take(), (Events{"on:Pause", "on:Resume", "on:Quit"}));
    EXPECT_TRUE(world.engine().QuitRequested());
}

TEST(Lifecycle, ComponentLookupOnObjectChildrenParentsAndScene) {
    TestWorld world;
    Engine& e = world.engine();
    Object* root = e.CreateObject("root");
    Object* mid = e.CreateObject("mid", root);
    Object* leaf = e.CreateObject("leaf", mid);
    auto* leafRec = AddRecorder(leaf, "leaf");
    auto* rootRec = AddRecorder(root, "root");
    // The search includes the starting object itself, so the root finds its own recorder and not
    // the leaf's. The upward search from the leaf below works the same way.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rootRec);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), leafRec);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), leafRec);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), rootRec);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    mid->SetActive(false);
    // Switching off mid hides the leaf's recorder too, though the leaf's own flag is untouched.
    // Passing true brings inactive ones back into the result.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(e.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(e.FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->transform.Find("mid/leaf"), &leaf->transform);
    // A plain name matches direct children only; deeper objects need the full path, as in
    // "mid/leaf".
    EXPECT_EQ(root->transform.Find("leaf"), nullptr);
}

namespace {
class Wheel : public Component {
public:
    bool isBike = false;
    // Counts Awake calls, which tells a prototype (0) from a live instance (exactly 1).
    int awakened = 0;
    void Awake() override { ++awakened; }
};
}  // namespace

TEST(Templates, InstantiateBuildsFreshWiredTreesAndPrototypesNeverRun) {
    TestWorld world;
    Engine& e = world.engine();
    const Template& bike = e.RegisterTemplate("Bike", [](Object& root) {
        root.AddComponent<Wheel>()->isBike = true;
        CreateObject("FrontWheel", &root)->AddComponent<Wheel>();
    });
    // The prototype lets code read a template's configured values without creating an instance. It
    // carries what the builder set but is never woken.
    const Wheel* proto = bike.PrototypeComponent<Wheel>();
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(proto->isBike);
    EXPECT_EQ(proto->awakened, 0);
    EXPECT_EQ(e.FindObjectsOfType<Wheel>(true).size(), 0u);  // prototypes are not in any scene

    Object* a = e.Instantiate(bike, Vec3{1, 2, 3}, Quat::Euler(0, 90, 0));
    // This overload takes a parent instead of a pose, so the second bike hangs under the first.
    Object* b = e.Instantiate(bike, a);
    EXPECT_EQ(a->transform.Position(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(a->GetComponent<Wheel>()->isBike);
    EXPECT_EQ(a->GetComponent<Wheel>()->awakened, 1);
    EXPECT_NE(a->transform.Find("FrontWheel"), nullptr);
    EXPECT_EQ(b->transform.Parent(), &a->transform);
    // Two bikes with two wheels each make 4; the prototype's own wheels are not counted.
    EXPECT_EQ(e.FindObjectsOfType<Wheel>().size(), 4u);
    // Registering a known name again returns the existing template, so the null builder is not
    // needed.
    EXPECT_EQ(&e.RegisterTemplate("Bike", nullptr), &bike);
}

TEST(Transforms, WorldAndLocalSpacesAgree) {
    TestWorld world;
    Engine& e = world.engine();
    Object* parent = e.CreateObject("parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localRotation = Quat::Euler(0, 90, 0);
    parent->transform.localScale = {2, 2, 2};
    Object* child = e.CreateObject("child", parent);
    child->transform.localPosition = {0, 0, 1};
    // +z of a parent turned 90 degrees about y points along +x; scale 2 doubles it.
    Vec3 p = child->transform.Position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Setting a world position has to undo the parent's move, turn and scale. The offset from the
    // parent is (0, 5, -4), which becomes the local position (2, 2.5, 0).
    child->transform.SetPosition({10, 5, -4});
    Vec3 back = child->transform.Position();
    EXPECT_NEAR(back.y, 5, 1e-4);
    EXPECT_NEAR(back.z, -4, 1e-4);
    // Reparenting keeps the world pose.
    Vec3 before = child->transform.Position();
    // A null parent detaches the child to the top level; the cast gives the null the type Object*.
    child->transform.SetParent(static_cast<Object*>(nullptr));
    EXPECT_NEAR(Vec3::Distance(child->transform.Position(), before), 0, 1e-4);
    // The parent's scale of 2 moves into the child's own scale, 1 * 2, or the child would shrink
    // on leaving.
    EXPECT_NEAR(child->transform.localScale.x, 2, 1e-4);
    // Look-at faces the target; Euler helpers round-trip.
    child->transform.SetPosition({0, 0, 0});
    child->transform.LookAt(Vec3{0, 0, -5});
    // Both vectors have length 1, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(Vec3::Dot(child->transform.Forward(), {0, 0, -1}), 1, 1e-4);
    Vec3 euler{30, 120, 10};
    Vec3 round = Quat::Euler(euler).EulerAngles();
    EXPECT_NEAR(round.x, 30, 1e-3);
    EXPECT_NEAR(round.y, 120, 1e-3);
    EXPECT_NEAR(round.z, 10, 1e-3);
    // Angles read back as positive values, so -90 returns as 270. Code comparing angles has to
    // allow for that.
    EXPECT_NEAR(Quat::Euler(0, -90, 0).EulerAngles().y, 270, 1e-3);
}
