/*
 * Runs the game world frame by frame: it advances the clocks, calls component callbacks in a fixed
 * order and controls how objects are created, activated and freed. Scenes own objects and objects
 * own components, while the frame lists and the start and awake queues hold raw pointers.
 * Destruction therefore has two stages: marking kills references at once, and FlushDestroys later
 * runs the callbacks, clears those lists and frees the memory. LoadScene and LoadSceneAsync record
 * a request that the end of a frame carries out. Routines and delayed calls are tied to a
 * component and stop when it dies.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "platform/core/log.h"

namespace fw {

namespace {
// Set by the constructor and cleared by the destructor, so it is null whenever no engine is alive.
Engine* gCurrent = nullptr;
}

void InstallDefaultSystems(Engine& engine);  // platform/engine_systems.cpp

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", file, line, condition, message);
    std::abort();
}

Engine& Engine::Current() {
    ENGINE_ASSERT(gCurrent, "no engine is running: create an Engine (or a TestWorld) first");
    return *gCurrent;
}
Engine* Engine::CurrentOrNull() { return gCurrent; }

Engine::Engine() {
    ENGINE_ASSERT(!gCurrent, "a second Engine was created while one is alive: destroy the first");
    gCurrent = this;
    // Points into this engine, which is why the destructor must clear it together with gCurrent.
    gLiveTime = &time_;
    // Build index -1 marks a scene that did not come from the registry; ReloadScene does nothing
    // while such a scene is active.
    active_ = std::make_unique<Scene>("Untitled", -1);
    persistent_ = std::make_unique<Scene>("Persistent", -1);
    prototypes_ = std::make_unique<Scene>("Prototypes", -1);
    // Comes last, so the systems are installed when Current() already answers and the three scenes
    // exist.
    InstallDefaultSystems(*this);
}

Engine::~Engine() {
    // Objects go before the systems they registered with.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // OnDestroy handlers may create new objects, so the sweep repeats until the scene is
        // empty. The limit of 64 keeps a handler that creates an object every time from hanging
        // the shutdown.
        for (int guard = 0; guard < 64 && !s->objects_.empty(); ++guard) {
            for (Object* root : s->RootObjects()) {
                MarkDestroyed(*root);
                // Queued so that OnDisable and OnDestroy run and components leave the registries they joined.
                pendingDestroy_.push_back(root);
            }
            FlushDestroys();
        }
    }
    // An entry holds only a bare coroutine handle, so clearing the list would leak the frames;
    // they are destroyed by hand first.
    for (auto& r : routines_)
        if (r->root) r->root.destroy();
    routines_.clear();
    invokes_.clear();
    templates_.clear();
    prototypes_.reset();
    active_.reset();
    persistent_.reset();
    systems_.clear();
    gCurrent = nullptr;
    gLiveTime = nullptr;
}

// ================================================================ the frame

void Engine::Frame(float realDelta) {
    FW_DEV_ASSERT(!inFrame_, "Frame() was called from inside a frame");
    inFrame_ = true;
    // 1. Time.
    if (!(realDelta >= 0)) realDelta = 0;
    // Negative and NaN deltas were turned into 0 just above. The cap applies to both clocks: with
    // a maximum of 0.1, a stall of 2 seconds moves unscaled time by 0.1 only, which also limits
    // how many fixed steps the frame must catch up on.
    realDelta = std::min(realDelta, time_.maximumDeltaTime);
    time_.frameCount++;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    // Holding game time stops the scaled clock while the unscaled one goes on. With a time scale
    // of 0.5, a real delta of 0.02 gives a game delta of 0.01.
    time_.deltaTime = time_.gameTimeHeld ? 0.0f : realDelta * time_.timeScale;
    time_.time += time_.deltaTime;

    // 2. Frame begin: input and pointer routing.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();

    // 3. Fixed steps.
    RunFixedSteps();

    // 4. Starts.
    RunStarts();

    // 5. Updates.
    RunList(updateList_, [](Component* c) { c->Update(); });
    // The system loops go by index and read the size again each time, so a system added during a
    // callback does not invalidate the loop.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnUpdate();

    // 6. Routines and delayed calls.
    RunRoutines();
    RunInvokes();

    // 7. Tweens. 8. Animation.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnTweens();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAnimation();

    // 9. Late updates.
    RunList(lateList_, [](Component* c) { c->LateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();

    // 10. End of frame.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].object) {
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
        } else if (delayedDestroys_[i].due <= time_.time) {
            // The entry leaves the list before Destroy is called, and the object is then freed by
            // the flush below in this same frame. The due time is in game time, so the countdown
            // stops while game time is held.
            Object* o = delayedDestroys_[i].object.Get();
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
            Destroy(o);
        } else {
            ++i;
        }
    }
    // Frees what the frame destroyed before a scene load starts, so the load begins with an empty
    // destroy queue.
    FlushDestroys();
    if (asyncLoad_) {
        // One end of frame reports progress; the next one activates the scene.
        if (++asyncFramesSeen_ >= 2 && asyncLoad_->allowSceneActivation) {
            // Cleared before the load so that code run by the new scene can request another async
            // load. The operation itself stays allocated, because LoadSceneAsync removes only
            // finished or refused ones and isDone is set after the load.
            SceneLoadOperation* op = asyncLoad_;
            asyncLoad_ = nullptr;
            PerformSceneLoad(asyncLoadIndex_);
            op->progress = 1;
            op->isDone = true;
        } else {
            // A request made during the updates of frame 10 gets here at the end of frame 10 and
            // loads at the end of frame 11. While allowSceneActivation is false, progress stays at
            // 0.9 and the load keeps waiting.
            asyncLoad_->progress = 0.9f;
        }
    } else if (pendingLoad_ >= 0) {
        // A plain load is looked at only when no async load is outstanding. The index is cleared
        // first, so a LoadScene call made while the new scene is being built is kept for the next
        // frame instead of being wiped.
        int index = pendingLoad_;
        pendingLoad_ = -1;
        PerformSceneLoad(index);
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
    inFrame_ = false;
}

// Spends game time in equal steps and carries the rest over. With a step of 0.02 and a frame delta
// of 0.05, two steps run and 0.01 stays in the accumulator for the next frame.
void Engine::RunFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    const float step = time_.fixedDeltaTime;
    // A step of zero would never use up the accumulator, and the loop below would not end.
    if (step <= 0) return;
    float savedDelta = time_.deltaTime;
    // The small tolerance lets a step run when rounding leaves the accumulator a hair short of it.
    // That can push the accumulator slightly below zero, which the clamp after the loop removes.
    while (time_.fixedAccumulator + 1e-7 >= step) {
        time_.fixedAccumulator -= step;
        time_.inFixedStep = true;
        // Code that reads deltaTime during a fixed step sees the step length; the frame's own
        // delta is put back after each step.
        time_.deltaTime = step;
        time_.fixedTime += step;
        RunList(fixedList_, [](Component* c) { c->FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(step);
        time_.inFixedStep = false;
        time_.deltaTime = savedDelta;
    }
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

// Calls each started component in the list. Disabling or destroying a component does not touch the
// list; this pass finds such entries and drops them.
template <class Call>
void Engine::RunList(FrameList& list, Call call) {
    // Components enabled by a call are put in their place at once: one after the running entry is called
    // in this loop, one before it waits for the next (as if it had never left the list). Components added
    // by a call come last and are kept (they have not started, so they are not called yet).
    list.running = true;
    bool dropped = false;
    // The cursor lives in the list and not in a local variable because Enlist has to shift it when
    // it inserts during the pass.
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        Component* c = list.entries[list.cursor].component;
        if (!c) continue;
        // The slot is emptied and not erased, so the indexes stay valid until the pass ends.
        // Clearing the member flag lets Enlist add the component again when it is next enabled.
        if (c->destroyed_ || !(c->*list.wants) || !c->enableFired_) {
            c->*list.member = false;
            list.entries[list.cursor].component = nullptr;
            dropped = true;
            continue;
        }
        if (c->started_) call(c);
    }
    list.running = false;
    if (dropped) std::erase_if(list.entries, [](const FrameList::Entry& e) { return !e.component; });
}

// Keeps the entries sorted by listOrder_, the order of registration, so a component that is
// enabled again returns to its old place and not to the end.
void Engine::Enlist(FrameList& list, Component* c) {
    // A component disabled and enabled again between two passes still has its entry, and the
    // member flag prevents a second one.
    if (c->*list.member || !(c->*list.wants)) return;
    c->*list.member = true;
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), c->listOrder_,
                               [](const FrameList::Entry& e, uint64_t order) { return e.order < order; });
    size_t index = size_t(at - list.entries.begin());
    list.entries.insert(at, {c->listOrder_, c});
    // An insert at or before the cursor pushes the running entry one place on, so the cursor
    // follows it. With orders 1, 3, 5 and 3 running at index 1, order 2 goes in at index 1 and the
    // cursor moves to 2. Order 4 would go in after the cursor and be reached in this pass.
    if (list.running && index <= list.cursor) ++list.cursor;
}

void Engine::Enlist(Component* c) {
    Enlist(updateList_, c);
    Enlist(lateList_, c);
    Enlist(fixedList_, c);
}

void Engine::RunStarts() {
    // Components that become live during a Start start in this same phase.
    for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
        std::vector<Component*> queue;
        // Start may queue more components, so the batch is swapped out and the new ones form the
        // next round. Whatever is left after 64 rounds waits for the next frame.
        queue.swap(startQueue_);
        for (Component* c : queue) {
            // Cleared before the checks, so a component skipped here because it is disabled can be
            // queued again later.
            c->startQueued_ = false;
            if (c->destroyed_ || c->started_) continue;
            if (!c->enableFired_) continue;  // disabled again: it is queued when it is enabled
            // Set before the call, so enabling the component again from inside its own Start does
            // not queue a second Start.
            c->started_ = true;
            c->Start();
        }
    }
}

// ================================================================ objects

Object* Engine::NewObject(std::string name, Scene* scene, Object* parent, bool prototype) {
    auto owned = std::unique_ptr<Object>(new Object());
    Object* o = owned.get();
    // References reach the object through this handle; MarkDestroyed invalidates it, and they stop
    // resolving even though the memory is still there.
    uint32_t index = HandleTable::Acquire(static_cast<Object*>(o));
    o->handle_ = {index, HandleTable::Generation(index)};
    o->name = std::move(name);
    o->engine_ = this;
    o->prototype_ = prototype;
    // A child lives in its parent's scene, whatever scene was passed in.
    if (parent) scene = parent->scene_;
    o->scene_ = scene;
    // The scene's flat list owns the object, children included; the parent and child links are
    // plain pointers.
    scene->objects_.push_back(std::move(owned));
    if (parent) {
        o->transform.parent_ = &parent->transform;
        parent->transform.children_.push_back(&o->transform);
        // Under an inactive parent the new object starts inactive, so its components do not awaken
        // until ActivationChanged reaches them.
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    ++hierarchyRevision_;
    return o;
}

Object* Engine::CreateObject(std::string name, Object* parent) {
    if (parent && parent->IsDestroyed()) {
        Log::Warning("CreateObject: the parent of '" + name + "' is destroyed; creating it at the root");
        // An object created under a destroyed parent would be freed along with it at the next
        // flush.
        parent = nullptr;
    }
    return NewObject(std::move(name), parent ? parent->scene_ : active_.get(), parent,
                     parent && parent->prototype_);
}

void Engine::RegisterComponent(Component* c) {
    components_.push_back(c);
    c->listOrder_ = ++componentCount_;
    // During a build or an awake flush, Awake is postponed until the tree is complete. Otherwise
    // it runs right here, unless the object is inactive, in which case ActivationChanged awakens
    // it later.
    if (buildDepth_ > 0 || flushingAwake_) {
        c->awakePending_ = true;
        pendingAwake_.push_back(c);
        if (buildDepth_ == 0) return;  // the running flush picks it up
        return;
    }
    if (c->object_->activeInHierarchy_) AwakenComponent(c);
}

void Engine::AwakenComponent(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // Set before the call so that Awake runs once, even if the handler changes the activation of
    // its own object.
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed or disabled the component or switched its object off. It may also
    // have switched the object off and on, in which case ActivationChanged has already sent
    // OnEnable.
    if (c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_ || c->enableFired_) return;
    c->enableFired_ = true;
    Enlist(c);
    c->OnEnable();
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    ENGINE_ASSERT(buildDepth_ > 0, "EndBuild() without BeginBuild()");
    // Builds nest, and only the outermost one flushes. An Instantiate called from an Awake during
    // the flush returns here, so its components awaken later in the running loop, after
    // Instantiate has returned.
    if (--buildDepth_ > 0 || flushingAwake_) return;
    flushingAwake_ = true;
    // Goes by index because handlers may append to the list while it is walked.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        c->awakePending_ = false;
        // Components on inactive objects are passed over; with awakePending_ now false,
        // ActivationChanged can awaken them when the object is switched on.
        if (!c->destroyed_ && c->object_->activeInHierarchy_) AwakenComponent(c);
    }
    pendingAwake_.clear();
    flushingAwake_ = false;
}

Object* Engine::Instantiate(const Template& t, Object* parent) {
    BeginBuild();
    Object* root = CreateObject(t.name(), parent);
    t.build_(*root);
    EndBuild();
    return root;
}

Object* Engine::Instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent) {
    BeginBuild();
    Object* root = CreateObject(t.name(), parent);
    t.build_(*root);
    // Placed before EndBuild; outside any other build or flush, Awake and OnEnable therefore see
    // the final position and rotation.
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    EndBuild();
    return root;
}

const Template& Engine::RegisterTemplate(const std::string& name, TemplateBuilder build) {
    auto it = templates_.find(name);
    // The first registration of a name wins, and a later builder under the same name is ignored.
    // The returned reference survives further registrations, because the map holds the template
    // through a pointer.
    if (it != templates_.end()) return *it->second;
    auto t = std::make_unique<Template>(name, std::move(build));
    t->engine_ = this;
    const Template& ref = *t;
    templates_.emplace(name, std::move(t));
    return ref;
}

const Template* Engine::FindTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

void Engine::BuildPrototype(const Template& t) {
    Object* root = NewObject(t.name(), prototypes_.get(), nullptr, true);
    // Builders run on the prototype as on a normal object, but an inactive root makes its children
    // inactive too, so none of their components awaken.
    root->activeSelf_ = false;
    root->activeInHierarchy_ = false;
    // Set before the build runs, so a builder that asks for this template's prototype gets the
    // unfinished root and does not start another build.
    t.prototype_ = root;
    t.build_(*root);
}

const Object& Template::Prototype() const {
    if (!prototype_) engine_->BuildPrototype(*this);
    return *prototype_;
}

// Updates the flags over the whole subtree before any handler runs, and collects only the objects
// whose state really changed, parents before children. A child switched off by its own flag stays
// inactive when its parent is switched on.
void Engine::RefreshHierarchyActive(Object& o, bool parentActive, std::vector<Object*>& changed) {
    bool now = parentActive && o.activeSelf_ && !o.destroyed_;
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        changed.push_back(&o);
    }
    for (Transform* c : o.transform.children_) RefreshHierarchyActive(*c->owner_, now, changed);
}

void Engine::ActivationChanged(Object& root) {
    if (root.prototype_) return;
    ++hierarchyRevision_;
    bool parentActive = !root.transform.parent_ || root.transform.parent_->owner_->activeInHierarchy_;
    std::vector<Object*> changed;
    RefreshHierarchyActive(root, parentActive, changed);
    for (Object* o : changed) {
        // Handlers may change the hierarchy again; act on the state as it is now.
        if (o->activeInHierarchy_) {
            for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
                Component* c = o->components_[i].get();
                // A component with a pending Awake is left to the EndBuild flush, which awakens it
                // once the build is complete.
                if (c->destroyed_ || c->awakePending_) continue;
                if (!c->awoken_) {
                    // This also sends OnEnable and queues the Start; the branch below is for
                    // components that are awake and only need enabling again.
                    AwakenComponent(c);
                } else if (c->enabled_ && !c->enableFired_) {
                    c->enableFired_ = true;
                    Enlist(c);
                    c->OnEnable();
                    if (!c->started_ && !c->startQueued_) {
                        c->startQueued_ = true;
                        startQueue_.push_back(c);
                    }
                }
            }
        } else {
            for (size_t i = 0; i < o->components_.size() && !o->activeInHierarchy_; ++i) {
                Component* c = o->components_[i].get();
                // Deactivation ends the component's routines for good, and enabling it again does
                // not bring them back. Its delayed calls are not cancelled here and go on running.
                StopRoutinesOf(c);
                if (c->enableFired_) {
                    c->enableFired_ = false;
                    c->OnDisable();
                }
            }
        }
    }
}

void Engine::MarkDestroyed(Object& o) {
    if (o.destroyed_) return;
    ++hierarchyRevision_;
    o.destroyed_ = true;
    // From here on references to the object and its components read as dead, while raw pointers
    // stay valid until FlushDestroys frees the memory.
    HandleTable::Invalidate(o.handle_.index);
    for (auto& c : o.components_) {
        c->destroyed_ = true;
        HandleTable::Invalidate(c->handle_.index);
    }
    for (Transform* child : o.transform.children_) MarkDestroyed(*child->owner_);
}

void Engine::Destroy(Object* object, float delay) {
    if (!object || object->destroyed_ || object->prototype_) return;
    if (delay > 0) {
        // Holds a reference, so if the object dies earlier the entry just reads as empty and Frame
        // drops it.
        delayedDestroys_.push_back({Ref<Object>(object), time_.time + delay});
        return;
    }
    MarkDestroyed(*object);
    pendingDestroy_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    ++hierarchyRevision_;
    component->destroyed_ = true;
    HandleTable::Invalidate(component->handle_.index);
    // A lone component is destroyed through its object's pending list too.
    pendingDestroy_.push_back(component->object_);
}

namespace {
// Lists a parent before its children, so callbacks in FlushDestroys reach the parent's components
// first.
void CollectSubtree(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform.Children()) CollectSubtree(c->object(), out);
}
}  // namespace

void Engine::FlushDestroys() {
    // Handlers may destroy more objects, which are queued for another round. Anything left after
    // 64 rounds waits for the next flush.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy_);
        // Keep only the topmost destroyed objects, plus objects that only lose components.
        std::vector<Object*> roots;
        std::vector<Object*> componentOnly;
        std::unordered_set<Object*> seen;
        for (Object* o : batch) {
            if (!seen.insert(o).second) continue;
            // An object that is queued but not marked is here because Destroy was called on one of
            // its components; the object itself lives on.
            if (!o->destroyed_) {
                componentOnly.push_back(o);
                continue;
            }
            bool ancestorDestroyed = false;
            // Destroying a child and then its parent in one frame queues both. The child is
            // skipped here because the parent's subtree already contains it.
            for (Transform* p = o->transform.parent_; p; p = p->parent_)
                if (p->owner_->destroyed_) ancestorDestroyed = true;
            if (!ancestorDestroyed) roots.push_back(o);
        }
        // Callbacks first, while everything is still in place.
        std::vector<Object*> dying;
        for (Object* r : roots) CollectSubtree(*r, dying);
        std::vector<Component*> dyingComponents;
        for (Object* o : dying)
            for (auto& c : o->components_) dyingComponents.push_back(c.get());
        for (Object* o : componentOnly)
            for (auto& c : o->components_)
                if (c->destroyed_) dyingComponents.push_back(c.get());
        // All OnDisable calls of the batch come before the first OnDestroy. The flag is cleared
        // before the call so that OnDisable is sent once.
        for (Component* c : dyingComponents) {
            if (c->enableFired_) {
                c->enableFired_ = false;
                c->OnDisable();
            }
        }
        for (Component* c : dyingComponents) {
            StopRoutinesOf(c);
            CancelInvokes(c, nullptr);
            // A component that never awoke gets no OnDestroy, so the two calls stay paired.
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
        // Unlink from the engine's lists before freeing.
        std::unordered_set<Component*> dead(dyingComponents.begin(), dyingComponents.end());
        auto isDead = [&](Component* c) { return dead.count(c) != 0; };
        // From here to the end of the round no handlers run; every list that holds raw component
        // pointers must be cleaned before the owners are erased.
        std::erase_if(components_, isDead);
        for (FrameList* list : {&updateList_, &lateList_, &fixedList_})
            std::erase_if(list->entries, [&](const FrameList::Entry& e) { return isDead(e.component); });
        std::erase_if(startQueue_, isDead);
        std::erase_if(pendingAwake_, isDead);
        for (Object* o : componentOnly)
            std::erase_if(o->components_, [&](const std::unique_ptr<Component>& c) { return dead.count(c.get()); });
        // Detach the roots and free their trees.
        std::unordered_set<Object*> deadObjects(dying.begin(), dying.end());
        for (Object* r : roots) {
            // Only a root can have a surviving parent that still points to it; the links inside
            // its tree vanish with the tree.
            if (r->transform.parent_) {
                auto& sib = r->transform.parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), &r->transform), sib.end());
                r->transform.parent_ = nullptr;
            }
        }
        for (Scene* s : {active_.get(), persistent_.get()}) {
            if (!s) continue;
            std::erase_if(s->objects_, [&](const std::unique_ptr<Object>& o) { return deadObjects.count(o.get()); });
        }
    }
}

void Engine::DontDestroyOnLoad(Object* object) {
    if (!object || object->destroyed_) return;
    if (object->transform.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name + "' has a parent");
        return;
    }
    // A scene load empties only the active scene, so objects in the persistent one survive it.
    MoveToScene(*object, persistent_.get());
}

void Engine::MoveToScene(Object& o, Scene* scene) {
    if (!o.scene_ || o.scene_ == scene) return;
    std::vector<Object*> tree;
    CollectSubtree(o, tree);
    for (Object* t : tree) {
        Scene* from = t->scene_;
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [&](const std::unique_ptr<Object>& p) { return p.get() == t; });
        if (it == from->objects_.end()) continue;
        // Ownership moves but the object keeps its address, so raw pointers and references to it
        // stay valid.
        scene->objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        t->scene_ = scene;
    }
}

// Returns a separate list, so callers may destroy objects while walking it. Objects already marked
// but not yet freed are included.
std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->transform.Parent()) out.push_back(o.get());
    return out;
}

std::vector<Object*> Engine::AllObjects(bool includeInactive) const {
    std::vector<Object*> out;
    for (Scene* s : {active_.get(), persistent_.get()})
        for (auto& o : s->objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_)) out.push_back(o.get());
    return out;
}

// Finds active objects only, the active scene before the persistent one, and returns the first
// match. Every call builds the full object list, so it is costly to use each frame.
Object* Engine::FindObject(const std::string& name) const {
    for (Object* o : AllObjects(false))
        if (o->name == name) return o;
    return nullptr;
}

Object* Engine::FindWithTag(const std::string& tag) const {
    for (Object* o : AllObjects(false))
        if (o->tag == tag) return o;
    return nullptr;
}

std::vector<Object*> Engine::FindObjectsWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (Object* o : AllObjects(false))
        if (o->tag == tag) out.push_back(o);
    return out;
}

// ================================================================ scenes

void Engine::RegisterScene(int buildIndex, const std::string& name, SceneBuilder build) {
    for (auto& e : sceneRegistry_)
        if (e.index == buildIndex || e.name == name) {
            // A match on either the index or the name replaces the whole entry.
            e = {buildIndex, name, std::move(build)};
            return;
        }
    sceneRegistry_.push_back({buildIndex, name, std::move(build)});
}

const Engine::SceneEntry* Engine::FindSceneEntry(int index) const {
    for (auto& e : sceneRegistry_)
        if (e.index == index) return &e;
    return nullptr;
}
const Engine::SceneEntry* Engine::FindSceneEntry(const std::string& name) const {
    for (auto& e : sceneRegistry_)
        if (e.name == name) return &e;
    return nullptr;
}
bool Engine::HasScene(int buildIndex) const { return FindSceneEntry(buildIndex) != nullptr; }
bool Engine::HasScene(const std::string& name) const { return FindSceneEntry(name) != nullptr; }

void Engine::LoadScene(int buildIndex) {
    if (!FindSceneEntry(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not registered");
        return;
    }
    // Only records the request. Both LoadScene forms share this slot, so the last call before the
    // load wins.
    pendingLoad_ = buildIndex;
}

void Engine::LoadScene(const std::string& name) {
    const SceneEntry* e = FindSceneEntry(name);
    if (!e) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    pendingLoad_ = e->index;
}

SceneLoadOperation& Engine::LoadSceneAsync(const std::string& name) {
    // Finished and refused operations are freed here, so a reference returned earlier may be dead
    // after the next LoadSceneAsync call.
    std::erase_if(asyncOps_, [](const std::unique_ptr<SceneLoadOperation>& op) { return op->isDone || op->refused; });
    asyncOps_.push_back(std::make_unique<SceneLoadOperation>());
    SceneLoadOperation& op = *asyncOps_.back();
    op.sceneName = name;
    const SceneEntry* e = FindSceneEntry(name);
    if (!e) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        // The caller still gets an operation to look at; isDone is not set on a refused one, so
        // waiting code must check refused as well.
        op.refused = true;
        return op;
    }
    if (asyncLoad_) {
        Log::Warning("Scene '" + name + "' couldn't be loaded because the scene '" + asyncLoad_->sceneName +
                     "' is still loading");
        op.refused = true;
        return op;
    }
    asyncLoad_ = &op;
    asyncLoadIndex_ = e->index;
    asyncFramesSeen_ = 0;
    return op;
}

void Engine::ReloadScene() {
    if (active_ && active_->buildIndex_ >= 0) LoadScene(active_->buildIndex_);
}

void Engine::LoadSceneNow(int buildIndex) {
    FW_DEV_ASSERT(!inFrame_, "LoadSceneNow() was called from inside a frame: use LoadScene() or LoadSceneAsync(), "
                             "which load at the end of the frame");
    if (!FindSceneEntry(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not registered");
        return;
    }
    // Unloading flushes only if the active scene holds objects, so earlier destroys in the
    // persistent scene are finished here.
    FlushDestroys();
    PerformSceneLoad(buildIndex);
}

void Engine::UnloadActiveScene() {
    for (int guard = 0; guard < 64 && !active_->objects_.empty(); ++guard) {
        // Every root is marked before any handler runs, so no handler can reach an object of the
        // old scene through a reference. The outer loop repeats for objects that handlers create
        // during the unload.
        for (Object* root : active_->RootObjects()) MarkDestroyed(*root);
        for (Object* root : active_->RootObjects()) pendingDestroy_.push_back(root);
        FlushDestroys();
    }
}

void Engine::PerformSceneLoad(int index) {
    const SceneEntry* e = FindSceneEntry(index);
    if (!e) return;
    // Copied because the entry lies in the registry's vector, and a handler or builder that
    // registers a scene could move or replace it.
    SceneBuilder build = e->build;
    std::string name = e->name;
    UnloadActiveScene();
    // Delayed destroys of the old scene's objects are gone with them.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloaded();
    // Swapped in before the build, because CreateObject puts objects without a parent into the
    // active scene.
    active_ = std::make_unique<Scene>(name, index);
    BeginBuild();
    build(*active_);
    EndBuild();
    // By now Awake and OnEnable have run for the new scene's active objects, unless an outer build
    // or flush holds them back, while their Start waits for the next RunStarts.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded(*active_);
}

// ================================================================ application

void Engine::SetApplicationPaused(bool paused) {
    // Works on a snapshot of references, since a handler may add or destroy components. The test
    // looks at the object's activation and not at enabled_, so disabled components on active
    // objects are told too.
    std::vector<Ref<Component>> targets(components_.begin(), components_.end());
    for (auto& r : targets)
        if (Component* c = r.Get(); c && c->awoken_ && c->object_->activeInHierarchy_) c->OnApplicationPause(paused);
}

void Engine::SetApplicationFocus(bool focused) {
    std::vector<Ref<Component>> targets(components_.begin(), components_.end());
    for (auto& r : targets)
        if (Component* c = r.Get(); c && c->awoken_ && c->object_->activeInHierarchy_) c->OnApplicationFocus(focused);
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set first, so a handler that calls Quit again returns at once and the notice goes out only
    // once.
    quitRequested_ = true;
    std::vector<Ref<Component>> targets(components_.begin(), components_.end());
    for (auto& r : targets)
        if (Component* c = r.Get(); c && c->awoken_ && c->object_->activeInHierarchy_) c->OnApplicationQuit();
}

// ================================================================ routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = Ref<Component>(&owner);
    entry->ownerRaw = &owner;
    // The entry takes over the coroutine frame, and from now on the engine must destroy it
    // explicitly.
    entry->root = routine.Release();
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    // The first stretch runs at once, up to its first wait.
    uint64_t saved = runningRoutine_;
    // Calls nest when a routine starts another one, so the outer id is saved and put back after
    // the inner one suspends.
    runningRoutine_ = e->id;
    e->root.resume();
    runningRoutine_ = saved;
    RoutineHandle h{e->id};
    if (e->root.done() || e->stopped) {
        // Find it again: the routine may have started others and moved the list.
        for (auto it = routines_.begin(); it != routines_.end(); ++it)
            if ((*it)->id == h.id) {
                (*it)->root.destroy();
                (*it)->root = {};
                (*it)->stopped = true;
                break;
            }
    }
    return h;
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : routines_) {
        if (e->id != handle.id || e->stopped) continue;
        // The entry stays in the list, since RunRoutines may be walking it, and is erased at the
        // end of that pass.
        e->stopped = true;
        // The running routine is destroyed once it suspends.
        if (e->id != runningRoutine_ && e->root) {
            e->root.destroy();
            e->root = {};
        }
        return;
    }
}

void Engine::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_) {
        // Compares the raw pointer because the owner's reference is already dead when
        // FlushDestroys calls this.
        if (e->ownerRaw != owner || e->stopped) continue;
        e->stopped = true;
        if (e->id != runningRoutine_ && e->root) {
            e->root.destroy();
            e->root = {};
        }
    }
}

size_t Engine::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e->stopped && e->root && !e->root.done()) ++n;
    return n;
}

namespace {
bool WaitOver(const RoutineWait& w, const TimeState& t) {
    // A wait stamped with the current frame cannot end in it. One stamped with frame 10 is first
    // tested in frame 11, so even a wait of zero seconds lasts until the next frame.
    if (t.frameCount <= w.frame && w.kind != RoutineWait::Kind::None) return false;
    // Game seconds stand still while game time is held, but real seconds go on. A condition wait
    // without a condition counts as over.
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::Frame: return true;
        case RoutineWait::Kind::GameSeconds: return t.time + 1e-9 >= w.until;
        case RoutineWait::Kind::RealSeconds: return t.unscaledTime + 1e-9 >= w.until;
        case RoutineWait::Kind::Until: return !w.condition || w.condition();
        case RoutineWait::Kind::While: return !w.condition || !w.condition();
    }
    return true;
}
}  // namespace

void Engine::ResumeEntry(RoutineEntry& e) {
    // A routine may be waiting for a nested one, so the chain is followed to the innermost
    // routine, the one that holds the actual wait.
    Routine::Handle leaf = e.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    RoutineWait& w = leaf.promise().wait;
    if (!WaitOver(w, time_)) return;
    // The wait must be reset before resuming: the resumed code may store its next wait in the same
    // place, or finish and take the promise with it.
    w.kind = RoutineWait::Kind::None;
    if (w.condition) w.condition = nullptr;
    uint64_t saved = runningRoutine_;
    runningRoutine_ = e.id;
    leaf.resume();
    runningRoutine_ = saved;
}

void Engine::RunRoutines() {
    // A routine started during this pass is appended and visited too, but its wait from this frame
    // holds it until the next one.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || !e->root) continue;
        if (!e->owner) {
            // Its component was destroyed this frame; the frame is freed with it.
            continue;
        }
        ResumeEntry(*e);
        e = routines_[i].get();
        // A routine that stopped itself was only marked while it ran; now that it has suspended,
        // its frame can be destroyed.
        if (e->root && (e->root.done() || e->stopped)) {
            e->root.destroy();
            e->root = {};
            e->stopped = true;
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped && !e->root; });
}

// ================================================================ delayed calls

void Engine::ScheduleInvoke(Component& owner, const InvokeKey& key, std::function<void()> fn, float delay,
                            float rate) {
    InvokeEntry e;
    e.seq = nextInvokeSeq_++;
    e.owner = Ref<Component>(&owner);
    e.ownerRaw = &owner;
    e.key = key;
    e.fn = std::move(fn);
    // A negative delay counts as zero, so the call is due at the next RunInvokes. A rate of zero
    // or less makes it a single call.
    e.due = time_.time + std::max(0.0f, delay);
    e.rate = rate;
    invokes_.push_back(std::move(e));
}

void Engine::CancelInvokes(const Component* owner, const InvokeKey* key) {
    // Entries are marked and not erased because RunInvokes may be holding indexes into the list. A
    // null key cancels all of the owner's calls.
    for (auto& e : invokes_)
        if (e.ownerRaw == owner && (!key || e.key == *key)) e.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const InvokeKey* key) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.ownerRaw == owner && e.owner && (!key || e.key == *key)) return true;
    return false;
}

void Engine::RunInvokes() {
    // Calls scheduled while this runs wait for the next frame.
    const size_t n = invokes_.size();
    // Holds indexes and not pointers, since a call may schedule others and make the vector
    // reallocate.
    std::vector<size_t> due;
    for (size_t i = 0; i < n; ++i) {
        auto& e = invokes_[i];
        if (e.cancelled) continue;
        if (!e.owner) {
            e.cancelled = true;
            continue;
        }
        if (e.due <= time_.time + 1e-9) due.push_back(i);
    }
    // Runs the calls in order of due time; calls due at the same moment keep the order in which
    // they were scheduled.
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return invokes_[a].due < invokes_[b].due; });
    for (size_t i : due) {
        // Checked again because an earlier call in this pass may have cancelled this one or
        // destroyed its owner.
        if (invokes_[i].cancelled || !invokes_[i].owner) continue;
        // Copied out so that the function stays alive if the list reallocates while it runs.
        std::function<void()> fn = invokes_[i].fn;
        if (invokes_[i].rate > 0) {
            invokes_[i].due += invokes_[i].rate;
            // Repeats keep to their grid: due at 1.0 with a rate of 0.5 and run at 1.1, the next
            // is 1.5. After a jump to 3.0, 1.5 is already past, so the next becomes 3.5; missed
            // calls are dropped, not made up for.
            if (invokes_[i].due <= time_.time) invokes_[i].due = time_.time + invokes_[i].rate;
        } else {
            // Marked before the call, so inside its own function a single call no longer counts as
            // scheduled for IsInvoking.
            invokes_[i].cancelled = true;
        }
        fn();
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

}  // namespace fw
