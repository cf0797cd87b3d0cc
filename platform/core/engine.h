#pragma once
// The engine: owns the scenes, the objects, the clocks and the engine systems, and runs frames.
//
// One frame, in this order (Frame() is the only place that runs it):
//   1. Time: advance real time by the given delta (clamped to maximumDeltaTime) and game time by it
//      times the time scale.
//   2. Frame begin: systems read input and route pointer events to the interface.
//   3. Fixed steps, as many as the accumulated game time holds: FixedUpdate of every live component,
//      then each system's fixed step (the physics step with its trigger and collision callbacks).
//   4. Starts: Start of every live component that has not started yet.
//   5. Updates: Update of every live, started component; then systems' per-frame work (navigation).
//   6. Routines and delayed calls that are due this frame.
//   7. Tweens.
//   8. Animation (which may fire animation events).
//   9. Late updates: LateUpdate of every live component; then systems' late work (audio, cameras).
//  10. End of frame: pending destroys (OnDisable, OnDestroy, freeing), the pending scene load, then the
//      systems' end-of-frame work (stored settings are flushed here).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace fw {

// A piece of the engine layer that takes part in the frame (physics, navigation, tweens, animation,
// audio, interface, stored settings). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnUpdate() {}
    virtual void OnTweens() {}
    virtual void OnAnimation() {}
    virtual void OnLateUpdate() {}
    virtual void OnEndOfFrame() {}
    // After the old scene's objects were destroyed and before the new scene is built.
    virtual void OnSceneUnloaded() {}
    // Once the new scene is built and awake.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}

protected:
    Engine* engine_ = nullptr;
    friend class Engine;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine. There is one at a time; creating a second while one lives is a mistake.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame in which realDelta seconds of real time passed.
    void Frame(float realDelta);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // ---- Objects
    // A new object in the active scene, or under parent (in the parent's scene).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    Object* Instantiate(const Template& t, Object* parent = nullptr);
    Object* Instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr);
    // Destroys the object and its children at the end of this frame, or after a delay in game time.
    // References read empty from this call on.
    void Destroy(Object* object, float delay = 0);
    void Destroy(Component* component);
    // Moves a root object (and its children) into the set that survives scene loads.
    void DontDestroyOnLoad(Object* object);
    // Code-defined builders, kept for the engine's lifetime. Registering a name again returns the first.
    const Template& RegisterTemplate(const std::string& name, TemplateBuilder build);
    const Template* FindTemplate(const std::string& name) const;

    // Everything created between BeginBuild and EndBuild awakens together when the outermost build ends,
    // so builders can wire fields before any Awake runs. Scene loads and Instantiate use it.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }

    // ---- Lookup across the active scene and the persistent set
    Object* FindObject(const std::string& name) const;            // active objects only
    Object* FindWithTag(const std::string& tag) const;            // active objects only
    std::vector<Object*> FindObjectsWithTag(const std::string& tag) const;
    std::vector<Object*> AllObjects(bool includeInactive) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Object* o : AllObjects(includeInactive))
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Object* o : AllObjects(includeInactive))
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // ---- Scenes
    void RegisterScene(int buildIndex, const std::string& name, SceneBuilder build);
    bool HasScene(int buildIndex) const;
    bool HasScene(const std::string& name) const;
    // Loads at the end of the frame: the old scene's objects are destroyed (persistent ones kept)
    // before any object of the new scene is created.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    // Loads in the background: the operation reports progress and completes at the end of a later frame.
    // One load runs at a time: asked again while one is under way, the new one is refused (logged, marked
    // `refused`) and the running one goes on to completion. Operations that finished before the call are
    // let go, so a caller reads its operation until it asks for the next load.
    SceneLoadOperation& LoadSceneAsync(const std::string& name);
    size_t KeptLoadOperationCount() const { return asyncOps_.size(); }
    void ReloadScene();
    // Loads immediately, outside the frame loop (start-up and tests); inside a frame it is a programmer's
    // mistake (use LoadScene or LoadSceneAsync).
    void LoadSceneNow(int buildIndex);
    bool InFrame() const { return inFrame_; }
    Scene* ActiveScene() const { return active_.get(); }
    Scene& PersistentScene() { return *persistent_; }
    bool SceneLoadPending() const { return pendingLoad_ >= 0 || asyncLoad_ != nullptr; }

    // ---- Systems
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        s->engine_ = this;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // ---- Application and screen
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    // Sends OnApplicationQuit to every component and asks the front end to stop.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // Asks the front end to start the game again as a fresh launch: it tears this engine down (every
    // object, persistent or not, and every static instance goes with it) and boots a new one.
    void RequestRestart() { restartRequested_ = true; }
    bool RestartRequested() const { return restartRequested_; }
    Vec2 ScreenSize() const { return screenSize_; }
    // Counts changes of the object tree's shape: objects made, destroyed, switched on or off, moved to another
    // parent or place among their siblings, and components added, enabled, disabled or destroyed. Whoever
    // caches something worked out from the tree compares it to tell whether to work it out again.
    uint64_t HierarchyRevision() const { return hierarchyRevision_; }
    void HierarchyChanged() { ++hierarchyRevision_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    // ---- Routines and delayed calls (used through Component)
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    size_t RunningRoutineCount() const;
    void ScheduleInvoke(Component& owner, const InvokeKey& key, std::function<void()> fn, float delay,
                        float rate);
    void CancelInvokes(const Component* owner, const InvokeKey* key);
    bool IsInvoking(const Component* owner, const InvokeKey* key) const;

    size_t LiveComponentCount() const { return components_.size(); }

private:
    uint64_t hierarchyRevision_ = 0;
    friend class Component;
    friend class Object;
    friend class Transform;
    friend class Template;

    struct RoutineEntry {
        uint64_t id = 0;
        Ref<Component> owner;
        const Component* ownerRaw = nullptr;
        Routine::Handle root{};
        bool stopped = false;
    };
    struct InvokeEntry {
        uint64_t seq = 0;
        Ref<Component> owner;
        const Component* ownerRaw = nullptr;
        InvokeKey key;
        std::function<void()> fn;
        double due = 0;
        float rate = -1;
        bool cancelled = false;
    };
    struct SceneEntry {
        int index = -1;
        std::string name;
        SceneBuilder build;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        double due = 0;
    };

    Object* NewObject(std::string name, Scene* scene, Object* parent, bool prototype);
    void RegisterComponent(Component* c);
    void AwakenComponent(Component* c);
    void ActivationChanged(Object& root);
    void RefreshHierarchyActive(Object& o, bool parentActive, std::vector<Object*>& changed);
    void MarkDestroyed(Object& o);
    void DestroyNow(Object& o);
    void FlushDestroys();
    void RunFixedSteps();
    void RunStarts();
    void RunRoutines();
    void RunInvokes();
    void ResumeEntry(RoutineEntry& e);
    void PerformSceneLoad(int index);
    void UnloadActiveScene();
    void MoveToScene(Object& o, Scene* scene);
    // The components that may want one per-frame call, in creation order. Only live components (enabled on
    // an active object) are on it: enabling one puts it back in its place, and the loop drops those it finds
    // switched off, destroyed, or no longer wanting the call (their base Update, LateUpdate or FixedUpdate
    // ran once).
    struct FrameList {
        struct Entry {
            uint64_t order = 0;
            Component* component = nullptr;  // nullptr: dropped during the running loop
        };
        bool Component::*wants = nullptr;
        bool Component::*member = nullptr;
        std::vector<Entry> entries;
        bool running = false;
        size_t cursor = 0;  // the entry the running loop is at
    };
    // Puts a component that just became live on the lists that do not hold it yet.
    void Enlist(Component* c);
    static void Enlist(FrameList& list, Component* c);
    template <class Call>
    void RunList(FrameList& list, Call call);
    void BuildPrototype(const Template& t);
    const SceneEntry* FindSceneEntry(int index) const;
    const SceneEntry* FindSceneEntry(const std::string& name) const;

    TimeState time_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> prototypes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Component*> components_;      // every registered component, in creation order
    FrameList updateList_{&Component::wantsUpdate_, &Component::inUpdateList_, {}};
    FrameList lateList_{&Component::wantsLateUpdate_, &Component::inLateList_, {}};
    FrameList fixedList_{&Component::wantsFixedUpdate_, &Component::inFixedList_, {}};
    uint64_t componentCount_ = 0;  // components ever registered: the next one's list order
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingAwake_;
    std::vector<Object*> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<SceneEntry> sceneRegistry_;
    std::map<std::string, std::unique_ptr<Template>> templates_;
    std::vector<std::unique_ptr<SceneLoadOperation>> asyncOps_;  // kept so callers' references stay valid
    SceneLoadOperation* asyncLoad_ = nullptr;
    int asyncLoadIndex_ = -1;
    int asyncFramesSeen_ = 0;
    bool inFrame_ = false;
    bool flushingAwake_ = false;
    int pendingLoad_ = -1;
    int buildDepth_ = 0;
    uint64_t nextRoutineId_ = 1;
    uint64_t nextInvokeSeq_ = 1;
    uint64_t runningRoutine_ = 0;
    bool quitRequested_ = false;
    bool restartRequested_ = false;
    Vec2 screenSize_{1280, 720};
};

// Shorthands for game code, acting on the current engine.
inline Object* CreateObject(std::string name, Object* parent = nullptr) {
    return Engine::Current().CreateObject(std::move(name), parent);
}
inline Object* Instantiate(const Template& t, Object* parent = nullptr) {
    return Engine::Current().Instantiate(t, parent);
}
inline Object* Instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr) {
    return Engine::Current().Instantiate(t, position, rotation, parent);
}
inline void Destroy(Object* object, float delay = 0) { Engine::Current().Destroy(object, delay); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }
inline void DontDestroyOnLoad(Object* object) { Engine::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

// Asserts a programmer's mistake, naming the fix.
#define ENGINE_ASSERT(cond, message)                                                              \
    do {                                                                                          \
        if (!(cond)) ::fw::AssertFailed(#cond, message, __FILE__, __LINE__);                      \
    } while (0)
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace fw
