// Trigger enter, stay and exit: the sequence while a body passes through, every way of leaving (moving out,
// disabling, destroying, deactivating), changes made from inside the callbacks, and who receives them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/testing/test_world.h"
#include "tests/platform/physics/physics_test_support.h"

using namespace fw;
using namespace fw::testing;

namespace {

struct Event {
    std::string receiver;
    std::string kind;
    std::string other;
    uint64_t frame = 0;
};
std::vector<Event> gEvents;

// Records every trigger callback its object gets; optional reactions run inside them.
class TriggerLog : public Component {
public:
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& o) override {
        Add("enter", o);
        if (onEnter) onEnter(o);
    }
    void OnTriggerStay(Collider& o) override { Add("stay", o); }
    void OnTriggerExit(Collider& o) override { Add("exit", o); }

private:
    void Add(const char* kind, Collider& o) {
        gEvents.push_back({object().name, kind, o.object().name, Time::FrameCount()});
    }
};

int Count(const std::string& receiver, const std::string& kind) {
    int n = 0;
    for (const Event& e : gEvents) n += e.receiver == receiver && e.kind == kind;
    return n;
}

std::vector<std::string> KindsFor(const std::string& receiver) {
    std::vector<std::string> out;
    for (const Event& e : gEvents)
        if (e.receiver == receiver && (out.empty() || out.back() != e.kind)) out.push_back(e.kind);
    return out;
}

Object* MakeZone() {
    Object* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zone->AddComponent<TriggerLog>();
    return zone;
}

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override { gEvents.clear(); }
    void TearDown() override { gEvents.clear(); }
    TestWorld world;
};

TEST_F(TriggerTest, PassingThroughGivesEnterStaysThenExitOnBothSides) {
    MakeZone();
    Object* ball = MakeBall("Ball", {0, 0, -3}, 0.25f, true);
    ball->AddComponent<TriggerLog>();
    float enterZ = 0, exitZ = 0;
    int stepsInside = 0;
    for (int frame = 0; frame < 200 && ball->transform.localPosition.z < 3; ++frame) {
        double fixedBefore = world.engine().time().fixedTime;
        world.Step();
        bool inside = Count("Zone", "enter") == 1 && Count("Zone", "exit") == 0;
        if (inside) stepsInside += int((world.engine().time().fixedTime - fixedBefore) / 0.02 + 0.5);
        if (Count("Zone", "enter") == 1 && enterZ == 0) enterZ = ball->transform.localPosition.z;
        if (Count("Zone", "exit") == 1 && exitZ == 0) exitZ = ball->transform.localPosition.z;
        ball->transform.localPosition.z += 0.05f;
    }
    ASSERT_GE(ball->transform.localPosition.z, 3);
    EXPECT_EQ(KindsFor("Zone"), (std::vector<std::string>{"enter", "stay", "exit"}));
    EXPECT_EQ(KindsFor("Ball"), (std::vector<std::string>{"enter", "stay", "exit"}));
    EXPECT_EQ(Count("Zone", "enter"), 1);
    EXPECT_EQ(Count("Zone", "exit"), 1);
    EXPECT_EQ(Count("Ball", "enter"), 1);
    EXPECT_EQ(Count("Ball", "exit"), 1);
    // One stay per fixed step after the enter, until the exit.
    EXPECT_NEAR(Count("Zone", "stay"), stepsInside, 2);
    EXPECT_GT(Count("Zone", "stay"), 30);
    for (const Event& e : gEvents) EXPECT_EQ(e.other, e.receiver == "Zone" ? "Ball" : "Zone");
    // The ball (radius 0.25) meets the zone's faces at z = -1.25 and leaves it at z = 1.25, give or take a
    // step.
    EXPECT_NEAR(enterZ, -1.25f, 0.15f);
    EXPECT_NEAR(exitZ, 1.25f, 0.15f);
}

TEST(TriggerLeave, EveryWayOfLeavingGivesOneExit) {
    struct Case {
        const char* label;
        std::function<void(Object* ball)> leave;
        bool ballHearsExit;  // whether the ball's own components are still there to hear it
    };
    const Case cases[] = {
        {"moved out",
         [](Object* b) {
             b->transform.localPosition = {0, 0, 5};
         },
         true},
        {"collider disabled", [](Object* b) { b->GetComponent<SphereCollider>()->SetEnabled(false); }, true},
        {"collider destroyed", [](Object* b) { Destroy(b->GetComponent<SphereCollider>()); }, true},
        {"object destroyed", [](Object* b) { Destroy(b); }, false},
        {"object deactivated", [](Object* b) { b->SetActive(false); }, false},
        {"parent deactivated", [](Object* b) { b->transform.Parent()->object().SetActive(false); }, false},
        {"body disabled, ball now static", [](Object* b) { b->GetComponent<Rigidbody>()->SetEnabled(false); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        gEvents.clear();
        TestWorld world;
        MakeZone();
        Object* holder = CreateObject("Holder");
        Object* ball = MakeBall("Ball", {0, 0, 0}, 0.25f, true);
        ball->transform.SetParent(holder);
        ball->AddComponent<TriggerLog>();
        ASSERT_TRUE(world.StepUntil(10, [] { return Count("Zone", "enter") == 1; }));
        world.Step(2);
        c.leave(ball);
        world.Step(3);
        EXPECT_EQ(Count("Zone", "exit"), 1);
        EXPECT_EQ(Count("Ball", "exit"), c.ballHearsExit ? 1 : 0);
        EXPECT_EQ(Count("Zone", "enter"), 1);
        EXPECT_EQ(world.engine().GetSystem<PhysicsWorld>()->TriggerPairCount(), 0);
        // Nothing fires after the exit.
        size_t settled = gEvents.size();
        world.Step(5);
        EXPECT_EQ(gEvents.size(), settled);
    }
}

TEST_F(TriggerTest, ExitComesInTheFrameOfLeavingAndReenablingEntersAgain) {
    MakeZone();
    Object* ball = MakeBall("Ball", {0, 0, 0}, 0.25f, true);
    ASSERT_TRUE(world.StepUntil(10, [] { return Count("Zone", "enter") == 1; }));
    auto* sphere = ball->GetComponent<SphereCollider>();
    sphere->SetEnabled(false);
    // Disabling takes the collider out of the world at once, exit included.
    EXPECT_EQ(Count("Zone", "exit"), 1);
    EXPECT_FALSE(sphere->InWorld());
    world.Step(3);
    EXPECT_EQ(Count("Zone", "enter"), 1);
    sphere->SetEnabled(true);
    ASSERT_TRUE(world.StepUntil(10, [] { return Count("Zone", "enter") == 2; }));
    EXPECT_EQ(Count("Zone", "exit"), 1);
}

TEST_F(TriggerTest, CallbacksMayDestroyAndDisableWhatTheyTouch) {
    Object* zone = MakeZone();
    // The zone swallows whatever enters it, and switches itself off after the second.
    int swallowed = 0;
    zone->GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
        Destroy(&other.object());
        if (++swallowed == 2) zone->GetComponent<BoxCollider>()->SetEnabled(false);
    };
    Object* a = MakeBall("A", {0, 0, 0}, 0.25f, true);
    Object* b = MakeBall("B", {0.5f, 0, 0}, 0.25f, true);
    a->AddComponent<TriggerLog>();
    b->AddComponent<TriggerLog>();
    Ref<Object> refA(a), refB(b);
    world.Step(5);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    EXPECT_EQ(Count("Zone", "enter"), 2);
    EXPECT_EQ(Count("Zone", "exit"), 2);
    EXPECT_EQ(world.engine().GetSystem<PhysicsWorld>()->TriggerPairCount(), 0);
    // A newcomer finds the zone switched off.
    MakeBall("C", {0, 0, 0}, 0.25f, true);
    world.Step(5);
    EXPECT_EQ(Count("Zone", "enter"), 2);
}

TEST_F(TriggerTest, WhoTakesPartAndWhoHears) {
    MakeZone();
    // A static collider in a static trigger: no body on either side, no events.
    MakeBox("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<TriggerLog>();
    // A body whose collider sits on a child: the body's object hears it as well as the child's.
    Object* cart = CreateObject("Cart");
    cart->AddComponent<Rigidbody>()->isKinematic = true;
    cart->AddComponent<TriggerLog>();
    Object* wheel = CreateObject("Wheel", cart);
    wheel->transform.localPosition = {0, 0, 0.5f};
    wheel->AddComponent<SphereCollider>()->radius = 0.2f;
    wheel->AddComponent<TriggerLog>();
    // A trigger carried by a body reports the static wall it is pushed into.
    Object* probe = CreateObject("Probe");
    probe->transform.localPosition = {5, 0, 0};
    probe->AddComponent<Rigidbody>()->isKinematic = true;
    auto* sensor = probe->AddComponent<SphereCollider>();
    sensor->isTrigger = true;
    sensor->radius = 0.3f;
    probe->AddComponent<TriggerLog>();
    MakeBox("Wall", {5, 0, 0.2f}, {2, 2, 0.1f})->AddComponent<TriggerLog>();
    world.Step(10);

    EXPECT_EQ(Count("Crate", "enter"), 0);
    EXPECT_EQ(Count("Zone", "enter"), 1);  // the wheel only
    EXPECT_EQ(Count("Wheel", "enter"), 1);
    EXPECT_EQ(Count("Cart", "enter"), 1);
    EXPECT_EQ(Count("Probe", "enter"), 1);
    EXPECT_EQ(Count("Wall", "enter"), 1);
    for (const Event& e : gEvents) {
        if (e.receiver == "Cart" || e.receiver == "Wheel") {
            EXPECT_EQ(e.other, "Zone");
        } else if (e.receiver == "Probe") {
            EXPECT_EQ(e.other, "Wall");
        }
    }
}

TEST_F(TriggerTest, FallingBodyEntersTriggerOnTheFloorAndStaysWhileAsleep) {
    MakeFloor();
    Object* pad = MakeBox("Pad", {0, 0.25f, 0}, {2, 0.5f, 2}, 0, true);
    pad->AddComponent<TriggerLog>();
    Object* crate = MakeBox("Crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    auto* rb = crate->AddComponent<Rigidbody>();
    ASSERT_TRUE(world.StepUntil(120, [] { return Count("Pad", "enter") == 1; }));
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return rb->IsSleeping(); }));
    int stays = Count("Pad", "stay");
    world.Step(30);
    EXPECT_GT(Count("Pad", "stay"), stays);
    EXPECT_EQ(Count("Pad", "exit"), 0);
    EXPECT_NEAR(crate->transform.Position().y, 0.25f, 0.02f);
}

}  // namespace
