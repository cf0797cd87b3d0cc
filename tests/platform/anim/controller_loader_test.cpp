/*
 * Checks that animator controllers written as JSON load into something an Animator can play, and
 * that broken ones are refused with a useful message. A good file goes through ControllerLoader
 * and is then played frame by frame in an engine. Broken texts go to Parse directly, where the
 * error must name both the source and the faulty place. The last test goes through the
 * AnimatorControllers library, which keeps loaded controllers by file and by name and reports
 * failures to the log.
 */
#include "platform/anim/controller_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/animation_events.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controllers.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using namespace fw;

constexpr float kLoaderFrame = 1.0f / 60.0f;

// Down is the default although Up is listed first, so a loader that just took the first state
// would be caught. Up runs a 2 s clip at speed 2 and so lasts 1 s; key and event times inside it
// are clip time. A trigger condition has no comparison, while the other parameters need one.
const char* kLift = R"({
  "name": "TestLift",
  "parameters": [ {"name": "Raise", "type": "trigger"},
                  {"name": "Loaded", "type": "bool", "default": true},
                  {"name": "Speed", "type": "float", "default": 1.0},
                  {"name": "Floor", "type": "int", "default": 0} ],
  "defaultState": "Down",
  "states": [
    {"name": "Up", "speed": 2.0,
     "clip": {"name": "lift_up", "length": 2.0,
              "events": [{"time": 2.0, "function": "LiftArrived", "int": 1}],
              "tracks": [{"path": "Platform", "property": "position",
                          "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 1.8, 0]}]}]}},
    {"name": "Down", "clip": {"length": 1.0, "loop": true}}
  ],
  "transitions": [
    {"from": "Down", "to": "Up", "conditions": [{"parameter": "Raise"}, {"parameter": "Speed", "greater": 0.5}]},
    {"from": "Up", "to": "Down", "exitTime": 1.0, "duration": 0.25,
     "conditions": [{"parameter": "Floor", "notEquals": 3}]},
    {"anyState": true, "to": "Down", "conditions": [{"parameter": "Loaded", "equals": false}]}
  ]
})";

// A directory for the files of one test, removed with the object. It takes its name from the
// running test, so it can only be made inside one.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("fw_anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and test name give the same path again, so files left by a run that broke
        // off are cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // Replaces a file of the same name. The temporary stream closes at the end of its statement,
    // so the text is on disk before the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

TEST(ControllerLoader, LoadedControllerDrivesAnAnimator) {
    TempDir dir;
    // Declared before the engine so that it outlives the animator, which points at the controller
    // held in this result.
    ControllerLoadResult loaded = ControllerLoader::LoadFile(dir.Write("lift.json", kLift));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const AnimatorController& c = *loaded.controller;
    EXPECT_EQ(c.name, "TestLift");
    EXPECT_EQ(c.states()[size_t(c.defaultState())].name, "Down");

    Engine engine;
    Object* lift = engine.CreateObject("lift");
    Object* platform = engine.CreateObject("Platform", lift);
    auto* animator = lift->AddComponent<Animator>();
    animator->controller = &c;
    int arrivedFloor = -1;
    AnimationEvents::Bind(animator, "LiftArrived", [&](const AnimationEvent& e) { arrivedFloor = e.intParameter; });
    // Defaults from the file must be readable before the first frame. Speed's 1.0 also already
    // meets "greater than 0.5", so the Raise trigger alone is enough to start the lift.
    EXPECT_TRUE(animator->GetBool("Loaded"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);

    animator->SetTrigger("Raise");
    engine.Frame(kLoaderFrame);
    ASSERT_EQ(animator->CurrentStateName(), "Up");
    // The state plays at twice the clip's speed: halfway after half a second.
    for (int i = 0; i < 30; ++i) engine.Frame(kLoaderFrame);
    // 30 frames at speed 2 are 1 s of clip time, half of the 2 s rise to 1.8.
    EXPECT_NEAR(platform->transform.localPosition.y, 0.9f, 0.05f);
    // 62 frames make about 2.07 s of clip time, just past the end. Floor is 0 and so not 3, which
    // lets the exit through. The event exactly at the end must still arrive although the state is
    // left there, and the name is already Down without waiting out the transition's duration.
    for (int i = 0; i < 32; ++i) engine.Frame(kLoaderFrame);
    EXPECT_EQ(arrivedFloor, 1);
    EXPECT_EQ(animator->CurrentStateName(), "Down");

    // Up has only just begun, so its exit time cannot be what ends it; Down after one frame has to
    // come from the any-state transition.
    animator->Play("Up");
    animator->SetBool("Loaded", false);
    engine.Frame(kLoaderFrame);
    EXPECT_EQ(animator->CurrentStateName(), "Down");
}

TEST(ControllerLoader, BadFilesSayWhatIsWrongAndWhere) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // part of the error
    };
    // Wraps a states array in an otherwise valid document that declares Go and Speed. `rest` is
    // pasted in behind the array, so it has to bring its own leading comma.
    auto withStates = [](const std::string& states, const std::string& rest = "") {
        return R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Speed", "type": "float"}],
                   "states": )" + states + rest + "}";
    };
    // Two valid states, so that the fault in a transition case is the only one in the text.
    const std::string two = R"([{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}}])";
    // One fault per text, paired with the part of the message that identifies it. Many of the
    // expected parts include the path to the member, such as states[1].name, with indexes counted
    // from 0.
    const Case cases[] = {
        {"not JSON", "{\"states\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "expected an object, got an array"},
        {"no states", R"({"name": "x"})", "states: missing"},
        {"empty states", R"({"states": []})", "at least one state"},
        {"clip without length", withStates(R"([{"name": "A", "clip": {}}])"), "states[0].clip.length: missing"},
        {"negative length", withStates(R"([{"name": "A", "clip": {"length": -1}}])"), "must not be negative"},
        {"length is text", withStates(R"([{"name": "A", "clip": {"length": "1"}}])"), "expected a number, got a string"},
        {"duplicate state", withStates(R"([{"name": "A", "clip": {"length": 1}}, {"name": "A", "clip": {"length": 1}}])"),
         "states[1].name: 'A' is used by two states"},
        {"event past the end", withStates(R"([{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "function": "F"}]}}])"),
         "states[0].clip.events[0].time: must lie within the clip"},
        {"typo in a member", withStates(two, R"(, "transitions": [{"from": "A", "to": "B", "exitTme": 1}])"),
         "transitions[0].exitTme: unknown member"},
        {"unknown state", withStates(two, R"(, "transitions": [{"from": "A", "to": "C", "exitTime": 1}])"),
         "transitions[0].to: 'C' is not one of the states"},
        {"undeclared parameter", withStates(two, R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Run"}]}])"),
         "'Run' is not declared"},
        {"trigger compared", withStates(two, R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "equals": true}]}])"),
         "a trigger takes no comparison"},
        {"float equality", withStates(two, R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Speed", "equals": 1}]}])"),
         "a float takes \"greater\" or \"less\""},
        {"never-ending transition", withStates(two, R"(, "transitions": [{"from": "A", "to": "B"}])"),
         "needs at least one condition or an \"exitTime\""},
        {"from and anyState", withStates(two, R"(, "transitions": [{"from": "A", "anyState": true, "to": "B", "exitTime": 1}])"),
         "not both"},
        {"bad parameter type", R"({"parameters": [{"name": "P", "type": "double"}], "states": [{"name": "A", "clip": {"length": 1}}]})",
         "parameters[0].type: 'double' is not one of trigger, bool, float, int"},
        {"int default not whole", R"({"parameters": [{"name": "P", "type": "int", "default": 1.5}], "states": [{"name": "A", "clip": {"length": 1}}]})",
         "parameters[0].default: expected a whole number"},
        {"short vector", withStates(R"([{"name": "A", "clip": {"length": 1, "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]}}])"),
         "keys[0].value: expected an array of three numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument only names the source for messages; no file is read.
        ControllerLoadResult r = ControllerLoader::Parse(c.text, "bad.json");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(ControllerLoader, LibraryLoadsAFileOnceAndRefusesABadOne) {
    TempDir dir;
    Log::SetConsole(false);
    Log::StartCapture();
    Log::ClearCaptured();
    const AnimatorController* first = AnimatorControllers::Load(dir.Write("lift.json", kLift));
    // The same path now holds garbage. Getting the first pointer back shows that the library did
    // not parse the file again.
    const AnimatorController* again = AnimatorControllers::Load(dir.Write("lift.json", "garbage"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(again, first);
    // Found under the name inside the JSON, not under the file name lift.json.
    EXPECT_EQ(AnimatorControllers::Get("TestLift"), first);

    EXPECT_EQ(AnimatorControllers::Load(dir.Write("broken.json", R"({"states": 3})")), nullptr);
    // other.json is written only to learn the directory; absent.json does not exist there.
    EXPECT_EQ(AnimatorControllers::Load(dir.Write("other.json", "").parent_path() / "absent.json"), nullptr);
    // Matches lines at Error level only, so the same text logged as a warning would not count.
    auto logged = [](const std::string& part) {
        for (const LogLine& l : Log::Captured())
            if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("broken.json: states: expected an array"));
    EXPECT_TRUE(logged("absent.json: cannot be opened"));
    Log::StopCapture();
    Log::SetConsole(true);
}

}  // namespace
