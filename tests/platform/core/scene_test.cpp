// Scene loading: the old scene goes before the new one is built, persistent managers survive and remove
// their second copies, and scene-bound managers re-register in a reloaded scene.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/testing/test_world.h"

using namespace fw;

namespace {

int gLiveSceneObjectsWhenBuilt = -1;
int gOldDestroyedBeforeBuild = 0;
int gOldDestroyed = 0;

// Lives across scene loads; a copy made by a reloaded scene removes itself.
class PersistentManager : public Component {
public:
    static inline Ref<PersistentManager> instance;
    int loads = 0;
    void Awake() override {
        if (instance) {
            Destroy(&object());
            return;
        }
        instance = this;
        DontDestroyOnLoad(&object());
    }
};

// Lives and dies with its scene; registers only if none is set yet.
class SceneManager : public Component {
public:
    static inline Ref<SceneManager> instance;
    void Awake() override {
        if (!instance) instance = this;
    }
    void OnDestroy() override { ++gOldDestroyed; }
};

void BuildWorkshop(Scene&) {
    gLiveSceneObjectsWhenBuilt = int(Engine::Current().ActiveScene()->ObjectCount());
    gOldDestroyedBeforeBuild = gOldDestroyed;
    CreateObject("Ads")->AddComponent<PersistentManager>();
    CreateObject("Hub")->AddComponent<SceneManager>();
    CreateObject("Floor");
}

}  // namespace

TEST(Scenes, ReloadKeepsPersistentAndRenewsSceneManagers) {
    TestWorld world;
    Engine& e = world.engine();
    PersistentManager::instance.Reset();
    SceneManager::instance.Reset();
    e.RegisterScene(0, "Boot", [](Scene&) { CreateObject("BootObject"); });
    e.RegisterScene(1, "Workshop", BuildWorkshop);
    e.LoadSceneNow(1);
    PersistentManager* ads = PersistentManager::instance.Get();
    SceneManager* hub = SceneManager::instance.Get();
    ASSERT_TRUE(ads && hub);
    EXPECT_TRUE(ads->object().IsPersistent());
    world.Step();

    gOldDestroyed = 0;
    e.ReloadScene();
    EXPECT_EQ(SceneManager::instance.Get(), hub);  // loading waits for the end of the frame
    world.Step();
    EXPECT_EQ(gOldDestroyedBeforeBuild, 1);      // the old hub was destroyed before the new scene was built
    EXPECT_EQ(gLiveSceneObjectsWhenBuilt, 0);
    EXPECT_EQ(PersistentManager::instance.Get(), ads);
    ASSERT_TRUE(SceneManager::instance);
    EXPECT_NE(SceneManager::instance->object().name, "");
    EXPECT_EQ(e.FindObjectsOfType<SceneManager>().size(), 1u);
    world.Step();  // the second copy of the persistent manager removed itself
    EXPECT_EQ(e.FindObjectsOfType<PersistentManager>().size(), 1u);
    EXPECT_EQ(e.ActiveScene()->buildIndex(), 1);

    // Loading by name in the background: progress, then done at the end of a later frame.
    SceneLoadOperation& op = e.LoadSceneAsync("Boot");
    world.Step();
    EXPECT_FALSE(op.isDone);
    EXPECT_NEAR(op.progress, 0.9f, 1e-6);
    world.Step();
    EXPECT_TRUE(op.isDone);
    EXPECT_EQ(e.ActiveScene()->name(), "Boot");
    EXPECT_NE(e.FindObject("BootObject"), nullptr);
    EXPECT_EQ(e.FindObject("Hub"), nullptr);
    EXPECT_FALSE(SceneManager::instance);
    EXPECT_TRUE(PersistentManager::instance);

    e.LoadScene(42);
    EXPECT_TRUE(Log::Contains("Scene with build index 42 couldn't be loaded because it is not registered"));
}

TEST(Scenes, ManagersRebuildAcrossEngineRestarts) {
    // Static instances of a torn-down engine read empty, so a fresh engine registers its own.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        TestWorld world;
        world.engine().RegisterScene(1, "Workshop", BuildWorkshop);
        EXPECT_FALSE(PersistentManager::instance);
        EXPECT_FALSE(SceneManager::instance);
        world.engine().LoadSceneNow(1);
        EXPECT_TRUE(PersistentManager::instance);
        EXPECT_TRUE(SceneManager::instance);
    }
}

TEST(Scenes, ASecondBackgroundLoadWhileOneRunsIsRefusedAndTheFirstStillCompletes) {
    TestWorld world;
    Engine& e = world.engine();
    e.RegisterScene(0, "Boot", [](Scene&) { CreateObject("BootObject"); });
    e.RegisterScene(1, "Workshop", [](Scene&) { CreateObject("Hub"); });
    e.RegisterScene(2, "Cricket", [](Scene&) { CreateObject("Pitch"); });
    e.LoadSceneNow(0);

    SceneLoadOperation& first = e.LoadSceneAsync("Workshop");
    world.Step();
    SceneLoadOperation& second = e.LoadSceneAsync("Cricket");
    EXPECT_TRUE(second.refused);
    EXPECT_FALSE(second.isDone);
    EXPECT_TRUE(Log::Contains("Scene 'Cricket' couldn't be loaded because the scene 'Workshop' is still loading",
                              LogLevel::Warning));
    EXPECT_FALSE(first.refused);
    world.Step();
    EXPECT_TRUE(first.isDone) << "the load under way completes and says so";
    EXPECT_FLOAT_EQ(first.progress, 1);
    EXPECT_EQ(e.ActiveScene()->name(), "Workshop");
    world.Step(3);
    EXPECT_EQ(e.ActiveScene()->name(), "Workshop") << "the refused load never happens";
    EXPECT_FALSE(e.SceneLoadPending());

    // Finished and refused operations are let go at the next request; only the new one is kept.
    EXPECT_EQ(e.KeptLoadOperationCount(), 2u);
    SceneLoadOperation& third = e.LoadSceneAsync("Cricket");
    EXPECT_EQ(e.KeptLoadOperationCount(), 1u);
    EXPECT_TRUE(world.StepUntil(10, [&] { return third.isDone; }));
    EXPECT_EQ(e.ActiveScene()->name(), "Cricket");
    // An unknown name is refused too, and never counts as under way.
    EXPECT_TRUE(e.LoadSceneAsync("Nowhere").refused);
    EXPECT_FALSE(e.SceneLoadPending());
    for (int i = 0; i < 50; ++i) e.LoadSceneAsync("Nowhere");
    EXPECT_EQ(e.KeptLoadOperationCount(), 1u) << "refused requests do not pile up";
}

#if FW_DEV_CHECKS_ON
TEST(ScenesDeathTest, LoadSceneNowInsideAFrameAndAnEmptyReferenceStopTheProgramNamingTheFix) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestWorld world;
            world.engine().RegisterScene(0, "Boot", [](Scene&) {});
            struct Loader : Component {
                void Update() override { engine().LoadSceneNow(0); }
            };
            world.engine().LoadSceneNow(0);
            CreateObject("Loader")->AddComponent<Loader>();
            world.Step(2);
        },
        "LoadSceneNow\\(\\) was called from inside a frame");
    EXPECT_DEATH(
        {
            Ref<Object> empty;
            (void)empty->name;
        },
        "a reference that is empty");
}
#endif
