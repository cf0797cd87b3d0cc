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
