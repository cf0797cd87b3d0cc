// The boot scene's loader: it starts loading the named scene in the background before its first frame.
#include "game/core/loader_script.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {

// Registers a boot scene at index 0, whose builder creates a loader carrying the name under test,
// and a workshop scene holding one marker object. The name is captured by value and set inside the
// builder, since the loader does not exist until scene 0 is loaded. Both tests load scene 0 and
// then step frames: a registered name must end in the workshop, a bad one in a logged error with
// the boot scene still active.
void RegisterScenes(fw::Engine& engine, const std::string& sceneToLoad) {
    engine.RegisterScene(0, "Boot", [sceneToLoad](fw::Scene&) {
        fw::CreateObject("Loader")->AddComponent<LoaderScript>()->sceneToLoad = sceneToLoad;
    });
    engine.RegisterScene(1, "Workshop", [](fw::Scene&) { fw::CreateObject("Garage"); });
}

}  // namespace

TEST(LoaderScript, LoadsTheNamedSceneInTheBackground) {
    fw::TestWorld world;
    fw::Engine& engine = world.engine();
    RegisterScenes(engine, "Workshop");
    engine.LoadSceneNow(0);
    auto* loader = engine.FindObjectOfType<LoaderScript>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->loadOperation, nullptr);  // not before its first frame
    world.Step();
    ASSERT_NE(loader->loadOperation, nullptr);
    // The operation gets its own pointer because the loader disappears with the boot scene, and
    // isDone is read after that.
    const fw::SceneLoadOperation* op = loader->loadOperation;
    EXPECT_EQ(op->sceneName, "Workshop");
    EXPECT_EQ(engine.ActiveScene()->name(), "Boot");  // in the background: the boot scene goes on meanwhile
    ASSERT_TRUE(world.StepUntil(600, [&] { return engine.ActiveScene()->name() == "Workshop"; }));
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine.FindObject("Garage"), nullptr);
    EXPECT_EQ(engine.FindObject("Loader"), nullptr);
}

TEST(LoaderScript, AMissingOrUnknownSceneIsLoggedAndTheBootSceneStays) {
    struct Case {
        const char* sceneToLoad;
        const char* logged;
    };
    const Case cases[] = {
        {"", "LoaderScript: no scene to load is set; set sceneToLoad to a registered scene's name"},
        {"Cricket", "Scene 'Cricket' couldn't be loaded because it is not registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneToLoad);
        fw::TestWorld world;
        RegisterScenes(world.engine(), c.sceneToLoad);
        world.engine().LoadSceneNow(0);
        world.Step(30);
        EXPECT_TRUE(fw::Log::Contains(c.logged, fw::LogLevel::Error));
        EXPECT_EQ(world.engine().ActiveScene()->name(), "Boot");
        // Nothing may stay pending after 30 frames, or a refused name could still switch scenes
        // later.
        EXPECT_FALSE(world.engine().SceneLoadPending());
    }
}
