/*
 * Lays out the interface, routes input to it and lists what to draw. The canvases' object trees
 * are flattened into nodes_, graphics_ and ranges_ in drawing order; hit tests read these
 * backwards, the draw list and the text dump forwards. EnsureNodes rebuilds them when a watched
 * value, the hierarchy or a registration changed, while drawing and dumping rebuild each time. A
 * pointer event climbs from the object hit to the nearest one handling that kind, with press, drag
 * and hover state kept per pointer in pointers_. Handlers may change or destroy objects, so
 * targets are kept as Ref.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/input/input_events.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace fw {

namespace {
// Not owned. The system constructed last takes the place, and it is null when that one is gone, so
// callers have to test it.
UiSystem* gCurrent = nullptr;

// Null for an object without a parent, which is what ends the upward walks.
Object* ParentOf(const Object* o) {
    return o->transform.Parent() ? &o->transform.Parent()->object() : nullptr;
}

// Rectangles that do not meet give size zero instead of a negative one: spans 0 to 10 and 20 to 30
// give x 20 and width max(0, 10 - 20) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Adding an item twice leaves a single entry, so repeated registration is harmless to the loops
// over the list.
template <class T>
void AddRef(std::vector<Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.Get() == item) return;
    list.push_back(Ref<T>(item));
}

// Also sweeps out references whose object has died since, so the lists do not gather dead entries.
template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}
}  // namespace

UiSystem::UiSystem() {
    gCurrent = this;
    // Each engine starts at the layouts' own size; the game applies the player's setting.
    Canvas::SetInterfaceScale(1);
}

UiSystem::~UiSystem() {
    // A system destroyed after a newer one was built must leave the newer one in place.
    if (gCurrent == this) gCurrent = nullptr;
}

UiSystem* UiSystem::Current() { return gCurrent; }

// The counter rises on each add or remove, even when the list stays the same; EnsureNodes compares
// it with the value at the last build, so a registration costs at most one extra rebuild.
void UiSystem::AddCanvas(Canvas* canvas) { AddRef(canvases_, canvas); ++registrations_; }
void UiSystem::RemoveCanvas(Canvas* canvas) { RemoveRef(canvases_, canvas); ++registrations_; }
void UiSystem::AddLayout(LayoutGroup* layout) { AddRef(layouts_, layout); ++registrations_; }
void UiSystem::RemoveLayout(LayoutGroup* layout) { RemoveRef(layouts_, layout); ++registrations_; }
void UiSystem::AddScrollRect(ScrollRect* scroll) { AddRef(scrollRects_, scroll); ++registrations_; }
void UiSystem::RemoveScrollRect(ScrollRect* scroll) { RemoveRef(scrollRects_, scroll); ++registrations_; }

// ================================================================ frame

void UiSystem::OnFrameBegin() {
    // Layout comes first so that this frame's input is tested against rectangles already in their
    // new places.
    RefreshLayout();
    ProcessMouse();
    ProcessTouches();
    // Must run before ProcessNavigation, which stands back when typedThisFrame_ is set; otherwise
    // the Enter that a text field consumed could also press a widget.
    ProcessKeyboard();
    ProcessNavigation();
}

void UiSystem::OnSceneUnloaded() {
    // The old scene's widgets are gone; fingers still down start afresh on the new scene.
    pointers_.clear();
    // No Up, Exit or deactivation is sent for the dropped state, as its targets went with the
    // scene.
    focused_.Reset();
    navFocus_.Reset();
    navScope_.Reset();
    // The callback was set for the old scene and may hold on to its objects; without one,
    // navigation is allowed.
    navigationAllowed = nullptr;
    // Together with the invalid mouse key this forces a fresh tree and a fresh hit test, even for
    // a mouse that has not moved.
    nodesBuilt_ = false;
    mouseKey_.valid = false;
}

void UiSystem::RefreshLayout() {
    std::vector<LayoutGroup*> groups;
    for (auto& r : layouts_)
        if (LayoutGroup* g = r.Get(); g && g->isActiveAndEnabled()) groups.push_back(g);
    // Deepest groups first: an outer list can only place its entries correctly once the inner
    // lists have settled their own sizes.
    std::stable_sort(groups.begin(), groups.end(),
                     [](LayoutGroup* a, LayoutGroup* b) { return a->Depth() > b->Depth(); });
    for (LayoutGroup* g : groups) g->ApplyLayout();
    // Scroll views follow the layouts because their content may just have been resized. The copy
    // keeps the loop intact if a Refresh registers or removes a scroll view.
    std::vector<Ref<ScrollRect>> scrolls = scrollRects_;
    for (auto& r : scrolls)
        if (ScrollRect* s = r.Get(); s && s->isActiveAndEnabled()) s->Refresh();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    // Back to front: world canvases before screen ones, then rising sorting order, then age. A
    // world canvas of order 10 with screen canvases of order 5 and 0 comes out as world, 0, 5.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        bool wa = a->renderMode == CanvasRenderMode::WorldSpace, wb = b->renderMode == CanvasRenderMode::WorldSpace;
        if (wa != wb) return wa;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

// ================================================================ the tree as drawn

namespace {
// Where watched values go: written down after a build, or compared with what was written down.
struct WatchWriter {
    std::vector<uint64_t>& out;
    void Put(uint64_t v) { out.push_back(v); }
};
// Clears same on a differing or surplus value but keeps counting, so the caller can tell from at
// when there were fewer values than before.
struct WatchComparer {
    const std::vector<uint64_t>& was;
    size_t at = 0;
    bool same = true;
    void Put(uint64_t v) {
        same = same && at < was.size() && was[at] == v;
        ++at;
    }
};
// Compares bit patterns, not numbers: a NaN equals itself and cannot force a rebuild each frame,
// while 0 and -0 differ and cost one rebuild. The memcpy reads the bits without breaking aliasing
// rules.
template <class Sink>
void Put(Sink& out, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    out.Put(bits);
}
template <class Sink>
void Put(Sink& out, Vec2 v) {
    Put(out, v.x);
    Put(out, v.y);
}
template <class Sink>
void Put(Sink& out, Vec3 v) {
    Put(out, v.x);
    Put(out, v.y);
    Put(out, v.z);
}
template <class Sink>
void Put(Sink& out, Quat q) {
    Put(out, q.x);
    Put(out, q.y);
    Put(out, q.z);
    Put(out, q.w);
}
template <class Sink>
void Put(Sink& out, const Rect& r) {
    Put(out, r.x);
    Put(out, r.y);
    Put(out, r.width);
    Put(out, r.height);
}
}  // namespace

void UiSystem::CollectNodes() {
    nodes_.clear();
    graphics_.clear();
    ranges_.clear();
    watchedComponents_.clear();
    for (Canvas* c : RootCanvases()) {
        CanvasRange range;
        range.canvas = c;
        range.firstGraphic = graphics_.size();
        range.firstNode = nodes_.size();
        // Visit trims the tint and kind buffers on its way out, but clipObjects_ just grows during
        // a walk, so it has to be emptied for each canvas.
        clipObjects_.clear();
        tintPath_.clear();
        kindScratch_.clear();
        Object& root = c->object();
        // A root canvas can hang below ordinary objects; canvas groups up there still fade or
        // block it, so their folded state is the starting point.
        Object* above = ParentOf(&root);
        Visit(root, c, c->RootFrame(), true, above ? CanvasGroup::StateFor(*above) : CanvasGroup::State{}, false, {},
              0);
        range.endGraphic = graphics_.size();
        range.endNode = nodes_.size();
        ranges_.push_back(range);
    }
    // Recorded after the walk, because Watch reads the ranges, nodes and components that the walk
    // has just listed.
    watchedValues_.clear();
    WatchWriter writer{watchedValues_};
    Watch(writer);
    builtRevision_ = engine_ ? engine_->HierarchyRevision() : 0;
    builtRegistrations_ = registrations_;
    nodesBuilt_ = true;
    // Part of the mouse key: a rebuild makes ProcessMouse test again even under a still pointer.
    ++nodeBuilds_;
}


// Feeds both the writer and the comparer, so values come in the same order when stored and when
// checked. Anything new that can move a rectangle or change a hit must be added here, or
// EnsureNodes will keep an outdated tree.
template <class Sink>
void UiSystem::Watch(Sink& out) const {
    if (engine_) Put(out, engine_->ScreenSize());
    for (const auto& r : canvases_) {
        const Canvas* c = r.Get();
        // The address goes in even when null, so a canvas that vanished or was replaced shows as a
        // difference.
        out.Put(uint64_t(reinterpret_cast<uintptr_t>(c)));
        if (!c) continue;
        out.Put(uint64_t(c->sortingOrder));
        out.Put(uint64_t(c->renderMode));
        UiFrame f = c->RootFrame();
        Put(out, f.rect);
        Put(out, f.offset);
        Put(out, f.scale);
    }
    // Groups above a root canvas fold into its tree.
    for (const CanvasRange& range : ranges_) {
        const Object* above = ParentOf(&range.canvas->object());
        if (!above) continue;
        CanvasGroup::State g = CanvasGroup::StateFor(*above);
        Put(out, g.alpha);
        // The two flags share one value: interactable in bit 0, blocksRaycasts in bit 1, so both
        // on gives 3.
        out.Put(uint64_t(g.interactable) | uint64_t(g.blocksRaycasts) << 1);
    }
    for (const Node& n : nodes_) {
        // A root canvas's own pose places its surface, not the rectangles on it (a hit on a world canvas
        // follows its pose anyway).
        if (n.depth == 0 || !n.hitRelevant) continue;
        // Local values are enough: the ancestors of a catching object on the canvas are hit
        // relevant as well, so a move higher up is noticed at the ancestor itself.
        const Transform& t = n.object->transform;
        Put(out, t.localPosition);
        Put(out, t.localRotation);
        Put(out, t.localScale);
    }
    // The static casts rely on the bits KindOf set after a successful dynamic_cast. A bit cleared
    // by Visit drops that part from the watch.
    for (const auto& [c, kind] : watchedComponents_) {
        if (kind & kRect) {
            auto* rt = static_cast<const RectTransform*>(c);
            Put(out, rt->anchorMin);
            Put(out, rt->anchorMax);
            Put(out, rt->pivot);
            Put(out, rt->anchoredPosition);
            Put(out, rt->sizeDelta);
        }
        if (kind & kGraphic) out.Put(static_cast<const Graphic*>(c)->raycastTarget);
        if (kind & kGroup) {
            auto* g = static_cast<const CanvasGroup*>(c);
            Put(out, g->alpha);
            out.Put(uint64_t(g->interactable) | uint64_t(g->blocksRaycasts) << 1 | uint64_t(g->ignoreParentGroups) << 2);
        }
        if (kind & kScroll) {
            auto* scroll = const_cast<ScrollRect*>(static_cast<const ScrollRect*>(c));
            // Which object clips is decided by this pointer, so swapping the viewport has to count
            // as a change.
            out.Put(uint64_t(reinterpret_cast<uintptr_t>(scroll->ViewportRect())));
        }
    }
}

void UiSystem::EnsureNodes() {
    // The two counters are cheap and tested first; the value by value comparison runs only when
    // they agree. Without an engine there is no revision to trust, so the tree is rebuilt on each
    // call.
    if (nodesBuilt_ && engine_ && engine_->HierarchyRevision() == builtRevision_ &&
        registrations_ == builtRegistrations_) {
        WatchComparer compare{watchedValues_};
        Watch(compare);
        // Both conditions are needed: same misses a sequence that merely ended early, the count
        // catches it.
        if (compare.same && compare.at == watchedValues_.size()) return;
    }
    CollectNodes();
}

// Poses of world canvases are left out of Watch because moving one does not alter the rectangles
// on its surface. They do alter what lies under a screen point, so the mouse key keeps them
// separately.
void UiSystem::AppendWorldPoses(std::vector<uint64_t>& values) const {
    WatchWriter out{values};
    bool any = false;
    for (const CanvasRange& r : ranges_) {
        if (r.canvas->renderMode != CanvasRenderMode::WorldSpace) continue;
        any = true;
        const Transform& t = r.canvas->transform();
        Put(out, t.Position());
        Put(out, t.Rotation());
        Put(out, t.LossyScale());
        Put(out, r.canvas->worldUnitsPerPixel);
        out.Put(r.canvas->faceCamera);
    }
    // With no world canvas on show nothing is appended, so a moving camera does not cause mouse
    // hit tests.
    if (!any) return;
    const Camera* cam = Camera::Main();
    // The address makes a switch to another camera count, even one with the same pose.
    out.Put(uint64_t(reinterpret_cast<uintptr_t>(cam)));
    if (!cam) return;
    Put(out, cam->transform().Position());
    Put(out, cam->transform().Rotation());
    Put(out, cam->fieldOfView);
    Put(out, cam->nearClipPlane);
}

unsigned UiSystem::KindOf(const Component& c) {
    // Each concrete type goes through the dynamic casts once and is then looked up by its
    // type_info address. Should one type have two such addresses, it is merely classified twice
    // with the same result.
    static std::unordered_map<const std::type_info*, unsigned> kinds;
    const std::type_info* type = &typeid(c);
    auto it = kinds.find(type);
    if (it != kinds.end()) return it->second;
    // Bits add up: an Image that is also a Graphic carries both, which lets later code pick the
    // cast it needs.
    unsigned k = 0;
    if (dynamic_cast<const RectTransform*>(&c)) k |= kRect;
    if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
    if (dynamic_cast<const Selectable*>(&c)) k |= kSelectable;
    if (dynamic_cast<const CanvasGroup*>(&c)) k |= kGroup;
    if (dynamic_cast<const ScrollRect*>(&c)) k |= kScroll;
    if (dynamic_cast<const RectMask*>(&c)) k |= kMask;
    if (dynamic_cast<const Image*>(&c)) k |= kImage;
    if (dynamic_cast<const Label*>(&c)) k |= kLabel;
    kinds.emplace(type, k);
    return k;
}

bool UiSystem::Visit(Object& o, Canvas* canvas, const UiFrame& parentFrame, bool isRoot,
                     CanvasGroup::State parentGroup, bool clipped, Rect clip, int depth) {
    // Walks depth first, adding a parent before its children, which makes nodes_ and graphics_ run
    // in drawing order. An inactive object hides its whole subtree. The return value says whether
    // something in the subtree catches the pointer.
    if (o.IsDestroyed() || !o.activeInHierarchy()) return false;
    // One pass over the components for everything that shapes this node and its subtree. Walking backwards
    // leaves the first selectable of the object nearest the end of the tint path, so it wins as it would
    // walking up from a graphic.
    const auto& comps = o.Components();
    // Kinds of this object's components, kept at the end of a shared buffer while its subtree is walked.
    const size_t kindBase = kindScratch_.size();
    // Destroyed components get kind 0 instead of being left out, so index i means the same
    // component in both lists and the loops below pass over it.
    for (auto& up : comps) kindScratch_.push_back(up->IsDestroyed() ? 0u : KindOf(*up));
    auto kindAt = [&](size_t i) { return kindScratch_[kindBase + i]; };
    const size_t watchBase = watchedComponents_.size();
    for (size_t i = 0; i < comps.size(); ++i)
        if (unsigned k = kindAt(i) & (kRect | kGraphic | kGroup | kScroll)) watchedComponents_.push_back({comps[i].get(), k});
    const RectTransform* rect = nullptr;
    CanvasGroup::State group = parentGroup;
    // Remembers the length of the tint path, so that this object's selectables stop applying once
    // its subtree is done.
    size_t tintMark = tintPath_.size();
    bool masked = false;
    bool anyGraphic = false;
    for (size_t i = comps.size(); i-- > 0;) {
        Component* c = comps[i].get();
        unsigned k = kindAt(i);
        if (k & kRect) rect = static_cast<const RectTransform*>(c);
        if (k & kGraphic) anyGraphic = true;
        if (k & kMask) masked = masked || c->enabled();
        if (k & kScroll) {
            auto* scroll = static_cast<ScrollRect*>(c);
            // The viewport is usually further down, so it is only noted here and recognised by the
            // clipping test when the walk reaches it.
            if (scroll->isActiveAndEnabled())
                if (RectTransform* v = scroll->ViewportRect()) clipObjects_.push_back(&v->object());
        }
    }
    // Groups fold in component order.
    for (size_t i = 0; i < comps.size(); ++i)
        if (kindAt(i) & kGroup) group = CanvasGroup::Combine(group, *static_cast<CanvasGroup*>(comps[i].get()));
    // A separate pass after the groups are folded, because the tint depends on whether the final
    // group state is interactable.
    for (size_t i = comps.size(); i-- > 0;) {
        Component* c = comps[i].get();
        if (!(kindAt(i) & kSelectable)) continue;
        auto* sel = static_cast<Selectable*>(c);
        if (sel->enabled())
            if (Graphic* target = sel->TargetGraphic()) tintPath_.push_back({target, sel->TintGiven(group.interactable)});
    }

    Node n;
    n.object = &o;
    n.canvas = canvas;
    // A root canvas brings its finished frame; other objects derive theirs from the parent's
    // frame, their rectangle and their transform.
    n.frame = isRoot ? parentFrame : ChildFrame(parentFrame, rect, o.transform);
    n.surfaceRect = n.frame.SurfaceRect();
    n.group = group;
    n.clipped = clipped;
    n.clip = clip;
    n.depth = depth;
    // An index is kept and not a reference, since visiting the children grows nodes_ and may move
    // its storage.
    size_t index = nodes_.size();
    nodes_.push_back(n);
    // Marks the end of this object's own entries before the children append theirs, so that the
    // trimming at the end touches no others.
    const size_t watchEnd = watchedComponents_.size();
    bool catches = false;
    if (anyGraphic) {
        for (size_t ci = 0; ci < comps.size(); ++ci) {
            Component* c = comps[ci].get();
            if (!(kindAt(ci) & kGraphic)) continue;
            auto* g = static_cast<Graphic*>(c);
            if (!g->isActiveAndEnabled()) continue;
            Color tint = Color::White();
            // Searched from the end so the nearest selectable wins over one further up. A graphic
            // nobody targets stays white, which leaves its colour unchanged when multiplied.
            for (size_t i = tintPath_.size(); i-- > 0;)
                if (tintPath_[i].target == g) {
                    tint = tintPath_[i].tint;
                    break;
                }
            graphics_.push_back({g, index, tint, kindAt(ci)});
            catches = catches || g->raycastTarget;
        }
    }
    // Decided after this node was stored: a mask or viewport clips its children, while its own
    // graphic keeps the clip it inherited.
    bool clipsChildren = masked || std::find(clipObjects_.begin(), clipObjects_.end(), &o) != clipObjects_.end();
    if (clipsChildren) {
        // Nested clips narrow each other: a list inside a masked panel shows only where both
        // overlap.
        clip = clipped ? Intersect(clip, n.surfaceRect) : n.surfaceRect;
        clipped = true;
    }
    for (Transform* t : o.transform.Children()) {
        Object& child = t->object();
        if (child.IsDestroyed() || !child.activeInHierarchy()) continue;
        // The call stands left of the || on purpose. With the operands swapped, the first catching
        // child would short-circuit the rest, and its later siblings would go missing from the
        // tree.
        catches = Visit(child, canvas, n.frame, false, n.group, clipped, clip, depth + 1) || catches;
    }
    tintPath_.resize(tintMark);
    kindScratch_.resize(kindBase);
    // Nothing here catches the pointer: its rectangles and groups cannot change a hit (its graphics'
    // raycast flags are still watched, so one that starts catching rebuilds the list).
    nodes_[index].hitRelevant = catches;
    if (!catches)
        for (size_t i = watchBase; i < watchEnd; ++i) watchedComponents_[i].second &= ~unsigned(kRect | kGroup);
    return catches;
}

UiHit UiSystem::HitInRange(const CanvasRange& range, Vec2 surface) const {
    // From the last drawn graphic back, so the topmost one wins. The point has to be in the
    // canvas's surface coordinates, as the rectangles are. Alpha plays no part: a faded group
    // still catches while blocksRaycasts is on.
    for (size_t i = range.endGraphic; i-- > range.firstGraphic;) {
        const GraphicEntry& e = graphics_[i];
        const Node& n = nodes_[e.node];
        if (!e.graphic->raycastTarget || !n.group.blocksRaycasts) continue;
        if (!n.surfaceRect.Contains(surface)) continue;
        if (n.clipped && !n.clip.Contains(surface)) continue;
        return {e.graphic, n.object, range.canvas};
    }
    return {};
}

UiHit UiSystem::Raycast(Vec2 screenPoint) {
    // Brings the tree up to date first; RaycastBuilt alone is for callers that have just done so.
    EnsureNodes();
    return RaycastBuilt(screenPoint);
}

UiHit UiSystem::RaycastBuilt(Vec2 screenPoint) const {
    // Screen canvases lie over the world, the highest sorting order on top.
    for (size_t i = ranges_.size(); i-- > 0;) {
        const CanvasRange& r = ranges_[i];
        if (r.canvas->renderMode == CanvasRenderMode::WorldSpace) continue;
        if (UiHit hit = HitInRange(r, screenPoint)) return hit;
    }
    // World-space canvases: the nearest along the camera ray first.
    struct WorldHit {
        float distance;
        size_t range;
        Vec2 surface;
    };
    std::vector<WorldHit> world;
    for (size_t i = 0; i < ranges_.size(); ++i) {
        const CanvasRange& r = ranges_[i];
        if (r.canvas->renderMode != CanvasRenderMode::WorldSpace) continue;
        Vec2 s;
        float d = 0;
        // Canvases the camera ray misses drop out here.
        if (r.canvas->ScreenToSurface(screenPoint, s, &d)) world.push_back({d, i, s});
    }
    std::stable_sort(world.begin(), world.end(), [](const WorldHit& a, const WorldHit& b) { return a.distance < b.distance; });
    // A canvas in front with no catching graphic at that spot lets the ray go on to the next one
    // behind.
    for (const WorldHit& w : world)
        if (UiHit hit = HitInRange(ranges_[w.range], w.surface)) return hit;
    return {};
}

// ================================================================ routing

Object* UiSystem::FindHandler(Object* from, PointerEventKind kind) {
    // Kinds are searched separately, so one hit can lead to different objects: for a button in a
    // scroll view, Down and Click can stop at the button while Drag climbs on to the scroll view.
    for (Object* o = from; o; o = ParentOf(o)) {
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && h->HandlesPointer(kind)) return o;
        }
    }
    return nullptr;
}

void UiSystem::Send(Object* target, PointerEventKind kind, const PointerEvent& e) {
    // Unlike FindHandler this does not climb: the target's own handlers for this kind are called
    // in component order, not just the first.
    if (!target || target->IsDestroyed()) return;
    // Handlers may add components or switch objects off; work from references taken before the first call.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->Components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(Ref<Component>(c.get()));
    for (auto& r : handlers) {
        Component* c = r.Get();
        // Tested again before each call, since an earlier handler may have destroyed or disabled
        // this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (!h->HandlesPointer(kind)) continue;
        switch (kind) {
            case PointerEventKind::Enter: h->OnPointerEnter(e); break;
            case PointerEventKind::Exit: h->OnPointerExit(e); break;
            case PointerEventKind::Down: h->OnPointerDown(e); break;
            case PointerEventKind::Up: h->OnPointerUp(e); break;
            case PointerEventKind::Click: h->OnPointerClick(e); break;
            case PointerEventKind::BeginDrag: h->OnBeginDrag(e); break;
            case PointerEventKind::Drag: h->OnDrag(e); break;
            case PointerEventKind::EndDrag: h->OnEndDrag(e); break;
            case PointerEventKind::Scroll: h->OnScroll(e); break;
        }
    }
}

bool UiSystem::WaitsForDragThreshold(Object* target) {
    // One enabled drag handler that opts out is enough to make the whole object start dragging on
    // the first movement.
    for (auto& c : target->Components()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (h && c->isActiveAndEnabled() && h->HandlesPointer(PointerEventKind::Drag) && !h->UsesDragThreshold())
            return false;
    }
    return true;
}

PointerEvent UiSystem::MakeEvent(int pointerId, PointerState& p, Vec2 position, const UiHit& hit) {
    PointerEvent e;
    e.pointerId = pointerId;
    e.position = position;
    // A pointer seen for the first time gets no delta, so a finger landing at 300,200 does not
    // report a jump from the origin. The call also stores the position, so a second call for the
    // same point yields zero.
    e.delta = p.hasPosition ? position - p.position : Vec2{};
    e.hitObject = hit.object;
    p.hasPosition = true;
    p.position = position;
    return e;
}

void UiSystem::UpdateHover(PointerState& p, Object* hit, const PointerEvent& e) {
    std::vector<Object*> now;
    // The hover list is the whole chain from the hit object to its root. Going from a slider's
    // handle to its track sends Exit to the handle and its slide area and Enter to the track,
    // while the slider itself stays hovered.
    for (Object* o = hit; o; o = ParentOf(o)) now.push_back(o);
    std::vector<Object*> before;
    for (auto& r : p.hovered)
        if (Object* o = r.Get()) before.push_back(o);
    // The new state is stored before handlers run, so one that asks whether the pointer is over
    // the interface gets the current answer.
    p.hovered.clear();
    for (Object* o : now) p.hovered.push_back(Ref<Object>(o));
    p.overUi = hit != nullptr;
    auto contains = [](const std::vector<Object*>& v, Object* o) { return std::find(v.begin(), v.end(), o) != v.end(); };
    // Handlers may destroy what the other list holds; references guard the second loop.
    std::vector<Ref<Object>> entering;
    for (Object* o : now)
        if (!contains(before, o)) entering.push_back(Ref<Object>(o));
    for (Object* o : before)
        if (!contains(now, o)) Send(o, PointerEventKind::Exit, e);
    for (auto& r : entering)
        if (Object* o = r.Get()) Send(o, PointerEventKind::Enter, e);
}

void UiSystem::Press(PointerState& p, int button, const UiHit& hit, PointerEvent e) {
    // A button still marked as held lost its release somewhere; finishing that press first means
    // its widget gets an Up before the new Down.
    if (p.press[button].pressed) Release(p, button, e);
    PressState& s = p.press[button];
    s = PressState{};
    s.pressed = true;
    // True for a hit even when nothing handles it, so a press on a plain panel still counts as one
    // on the interface.
    s.onUi = bool(hit);
    s.eligibleForClick = true;
    s.pressPosition = e.position;
    e.button = button;
    e.pressPosition = e.position;
    Object* down = hit.object ? FindHandler(hit.object, PointerEventKind::Down) : nullptr;
    s.pressObject = down;
    s.clickObject = hit.object ? FindHandler(hit.object, PointerEventKind::Click) : nullptr;
    s.dragObject = hit.object ? FindHandler(hit.object, PointerEventKind::Drag) : nullptr;
    // A press anywhere but on the field being edited ends that edit.
    if (InputField* f = focused_.Get(); f && down != &f->object()) f->DeactivateInputField();
    // Sent last, once the press is fully recorded, because the handler can cause further routing.
    if (down) Send(down, PointerEventKind::Down, e);
}

void UiSystem::Move(PointerState& p, int button, PointerEvent e) {
    PressState& s = p.press[button];
    Object* drag = s.dragObject.Get();
    // Movement matters only to a held press that found a drag handler; hover is dealt with
    // separately.
    if (!s.pressed || !drag) return;
    e.button = button;
    e.pressPosition = s.pressPosition;
    bool moving = e.delta.x != 0 || e.delta.y != 0;
    if (!s.dragging) {
        // The distance is measured from where the press began and not from the last position, so
        // slow movement adds up and still starts a drag.
        bool start = WaitsForDragThreshold(drag) ? Vec2::Distance(e.position, s.pressPosition) >= kDragThreshold
                                                 : moving;
        if (!start) return;
        s.dragging = true;
        // A drag taken over by a scroll view around the pressed widget releases that widget without a click.
        if (Object* pressed = s.pressObject.Get(); pressed && pressed != drag) {
            // Forgetting the pressed object keeps Release from sending it a second Up. A widget
            // that handles its own drag skips this branch and can still be clicked afterwards.
            s.pressObject.Reset();
            s.eligibleForClick = false;
            Send(pressed, PointerEventKind::Up, e);
        }
        Send(drag, PointerEventKind::BeginDrag, e);
    }
    // The move that starts a drag also delivers its first Drag, so that distance is not lost.
    if (moving) Send(drag, PointerEventKind::Drag, e);
}

void UiSystem::Release(PointerState& p, int button, PointerEvent e) {
    // Work on a copy so that a handler pressing again starts from a clean state.
    PressState s = p.press[button];
    p.press[button] = PressState{};
    if (!s.pressed) return;
    e.button = button;
    e.pressPosition = s.pressPosition;
    // Tested afresh, because the tree may have changed since the press.
    UiHit hit = Raycast(e.position);
    e.hitObject = hit.object;
    // The order is Up, Click, EndDrag, each target being looked up just before its event as an
    // earlier handler may have destroyed it.
    if (Object* o = s.pressObject.Get()) Send(o, PointerEventKind::Up, e);
    Object* click = hit.object ? FindHandler(hit.object, PointerEventKind::Click) : nullptr;
    // A click needs the same handler under press and release: pressing one button and letting go
    // over another gives the first its Up and neither a Click.
    if (s.eligibleForClick && click && click == s.clickObject.Get()) Send(click, PointerEventKind::Click, e);
    if (s.dragging)
        if (Object* d = s.dragObject.Get()) Send(d, PointerEventKind::EndDrag, e);
}

void UiSystem::ProcessMouse() {
    PointerState& p = pointers_[kMousePointerId];
    Vec2 pos = Input::MousePosition();
    bool buttons = false;
    for (int b = 0; b < 3; ++b) buttons = buttons || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b);
    float wheel = Input::MouseScroll();
    // A still pointer over a tree that did not change hits what it hit last frame: nothing to route.
    EnsureNodes();
    poseScratch_.clear();
    AppendWorldPoses(poseScratch_);
    // The shortcut applies when no button changed, the wheel is still, and position, tree build
    // and world poses all match the last test.
    if (!buttons && wheel == 0 && mouseKey_.valid && p.hasPosition && mouseKey_.position == pos &&
        mouseKey_.nodeBuilds == nodeBuilds_ && mouseKey_.worldPoses == poseScratch_)
        return;
    ++mouseHitTests_;
    UiHit hit = RaycastBuilt(pos);
    mouseKey_.valid = true;
    mouseKey_.position = pos;
    // Taken before any handler runs: if one changes the tree, the next build gets another number
    // and the mouse is tested again.
    mouseKey_.nodeBuilds = nodeBuilds_;
    // Swapping instead of copying hands the old buffer back for reuse next frame.
    mouseKey_.worldPoses.swap(poseScratch_);
    PointerEvent e = MakeEvent(kMousePointerId, p, pos, hit);
    UpdateHover(p, hit.object, e);
    // Presses, then moves, then releases, so a button that went down and up within one frame still
    // makes a full click.
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonDown(b)) Press(p, b, hit, e);
    for (int b = 0; b < 3; ++b)
        if (p.press[b].pressed) Move(p, b, e);
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonUp(b)) Release(p, b, e);
    if (wheel != 0) {
        // The handlers above may have opened or closed something, so the wheel goes to what is
        // under the pointer now.
        UiHit over = Raycast(pos);
        if (Object* t = over.object ? FindHandler(over.object, PointerEventKind::Scroll) : nullptr) {
            e.scrollDelta = wheel;
            e.hitObject = over.object;
            Send(t, PointerEventKind::Scroll, e);
        }
    }
}

void UiSystem::FingerDown(int id, Vec2 position) {
    PointerState& p = pointers_[id];
    UiHit hit = Raycast(position);
    PointerEvent e = MakeEvent(id, p, position, hit);
    UpdateHover(p, hit.object, e);
    // A finger acts as button 0, so widgets treat it like the first mouse button.
    Press(p, 0, hit, e);
}

void UiSystem::FingerMove(int id, Vec2 position) {
    PointerState& p = pointers_[id];
    UiHit hit = Raycast(position);
    PointerEvent e = MakeEvent(id, p, position, hit);
    UpdateHover(p, hit.object, e);
    Move(p, 0, e);
}

void UiSystem::FingerUp(int id, Vec2 position) {
    // Delivers the last stretch of movement first, so a drag ends at the point where the finger
    // left. The release event below then carries no delta.
    FingerMove(id, position);
    PointerState& p = pointers_[id];
    PointerEvent e;
    e.pointerId = id;
    e.position = position;
    Release(p, 0, e);
    // A lifted finger hovers over nothing.
    UpdateHover(p, nullptr, e);
}

void UiSystem::ProcessTouches() {
    std::vector<Touch> touches = Input::Touches();
    std::vector<int> seen;
    for (const Touch& t : touches) {
        seen.push_back(t.fingerId);
        // An unknown finger is pressed first whatever its phase, so the code below finds a press
        // to move or end.
        bool known = pointers_.count(t.fingerId) != 0;
        // A tap that began and ended between two frames arrives as an ended touch only.
        if (!known || t.phase == TouchPhase::Began) FingerDown(t.fingerId, t.position);
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) FingerMove(t.fingerId, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The system took a cancelled finger away (a call, a gesture): it lets go without clicking.
            if (t.phase == TouchPhase::Canceled)
                for (PressState& s : pointers_[t.fingerId].press) s.eligibleForClick = false;
            FingerUp(t.fingerId, t.position);
            // Forgotten once lifted, so a later touch with the same id starts without an old
            // position or hover.
            pointers_.erase(t.fingerId);
        }
    }
    // Fingers that vanished without ending (input reset) are lifted where they were.
    std::vector<int> gone;
    for (auto& [id, p] : pointers_)
        if (id >= 0 && std::find(seen.begin(), seen.end(), id) == seen.end()) gone.push_back(id);
    // Collected beforehand, since erasing from the map while walking it would break the loop.
    // Negative ids are not fingers and stay.
    for (int id : gone) {
        FingerUp(id, pointers_[id].position);
        pointers_.erase(id);
    }
}

void UiSystem::ProcessKeyboard() {
    typedThisFrame_ = false;
    InputField* f = focused_.Get();
    if (!f) return;
    // A field that was hidden or switched off while being edited gives the keyboard back.
    if (!f->isActiveAndEnabled() || !f->IsInteractable()) {
        f->DeactivateInputField();
        return;
    }
    // Set before the keys are handled: if Return ends the edit and clears the focus, IsTyping
    // still holds for this frame and navigation ignores the same key.
    typedThisFrame_ = true;
    f->ProcessKeyboard(Input::TypedText(), Input::GetKeyDown(KeyCode::Backspace), Input::GetKeyDown(KeyCode::Return));
}

bool UiSystem::PointerDown(int pointerId, Vec2 screenPoint) {
    // Noted before routing, so the press is reported ahead of anything its handlers go on to do.
    InputTap::Note(InputEvent::Make(InputEvent::Kind::PointerDown, pointerId, 0, screenPoint));
    FingerDown(pointerId, screenPoint);
    return pointers_[pointerId].overUi;
}

bool UiSystem::PointerMove(int pointerId, Vec2 screenPoint) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::PointerMove, pointerId, 0, screenPoint));
    FingerMove(pointerId, screenPoint);
    return pointers_[pointerId].overUi;
}

bool UiSystem::PointerUp(int pointerId, Vec2 screenPoint) {
    InputTap::Note(InputEvent::Make(InputEvent::Kind::PointerUp, pointerId, 0, screenPoint));
    FingerMove(pointerId, screenPoint);
    // Read between the move and the lift, because FingerUp clears the hover and the answer would
    // then be false.
    bool over = pointers_[pointerId].overUi;
    FingerUp(pointerId, screenPoint);
    return over;
}

// ================================================================ queries

bool UiSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.overUi;
}

bool UiSystem::AnyPointerOverUi() const {
    // The bot's pointer does not count here; asking for its id directly still works.
    for (auto& [id, p] : pointers_)
        if (p.overUi && id != kBotPointerId) return true;
    return false;
}

bool UiSystem::PressStartedOnUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    // Goes by where the press began: a drag that started on a panel and left it still counts until
    // release.
    for (const PressState& s : it->second.press)
        if (s.pressed && s.onUi) return true;
    return false;
}

bool UiSystem::IsTyping() const { return typedThisFrame_ || bool(focused_); }

InputField* UiSystem::FocusedField() const { return focused_.Get(); }

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    // Stored before the old field is told to stop, so that field is no longer the focus when it
    // deactivates. Passing the current field again changes nothing.
    focused_ = field;
    if (old && old != field) old->DeactivateInputField();
}

// ================================================================ drawing and debugging

const std::vector<UiDrawItem>& UiSystem::BuildDrawList() {
    RefreshLayout();
    // Rebuilt without asking EnsureNodes, since colours and tints are not among the watched values
    // and would otherwise show late.
    CollectNodes();
    drawList_.clear();
    int order = 0;
    for (const CanvasRange& r : ranges_) {
        for (size_t i = r.firstGraphic; i < r.endGraphic; ++i) {
            const GraphicEntry& e = graphics_[i];
            const Node& n = nodes_[e.node];
            UiDrawItem item;
            item.graphic = e.graphic;
            item.image = (e.kind & kImage) ? static_cast<const Image*>(e.graphic) : nullptr;
            item.label = (e.kind & kLabel) ? static_cast<const Label*>(e.graphic) : nullptr;
            item.canvas = r.canvas;
            item.worldSpace = r.canvas->renderMode == CanvasRenderMode::WorldSpace;
            item.rect = n.surfaceRect;
            // The absolute value keeps the scale positive for mirrored frames.
            item.scale = {std::fabs(n.frame.scale.x), std::fabs(n.frame.scale.y)};
            Color c = e.graphic->color, t = e.tint;
            // Tint multiplies each channel and group alpha the opacity alone: an opaque graphic
            // with tint alpha 0.5 in a group at 0.5 ends at 0.25.
            item.color = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * n.group.alpha};
            item.clipped = n.clipped;
            item.clip = n.clip;
            item.order = order++;
            drawList_.push_back(item);
        }
    }
    if (Selectable* f = navFocus_.Get(); f && FocusShown() && f->isActiveAndEnabled()) {
        // Over everything, around the focused widget's rectangle.
        for (const Node& n : nodes_)
            if (n.object == &f->object() && n.canvas->renderMode != CanvasRenderMode::WorldSpace) {
                // Takes the next order number after all the graphics. The search stops at the
                // first match, so there is at most one ring.
                UiDrawItem ring;
                ring.focusRing = true;
                ring.canvas = n.canvas;
                ring.rect = n.surfaceRect;
                ring.scale = {std::fabs(n.frame.scale.x), std::fabs(n.frame.scale.y)};
                ring.color = Color::Rgb(70, 160, 255);
                ring.order = order++;
                drawList_.push_back(ring);
                break;
            }
    }
    // The list is a member reused by the next call, so the reference shows new contents after
    // that.
    return drawList_;
}

namespace {
// Takes four numbers whatever the format uses; printf ignores surplus arguments, so callers fill
// up with zeros. Text beyond 95 characters is cut off.
std::string Fmt(const char* format, double a, double b, double c, double d) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), format, a, b, c, d);
    return buf;
}

std::string Describe(const Object& o) {
    std::string out;
    for (auto& comp : o.Components()) {
        Component* c = comp.get();
        if (c->IsDestroyed()) continue;
        std::string part;
        // Tests run from specific to general: Selectable and PointerHandler stand last because
        // they can match the widgets named above them too.
        if (auto* img = dynamic_cast<Image*>(c)) {
            part = "Image";
            if (!img->sprite.empty()) part += " '" + img->sprite + "'";
            if (img->ClampedFill() < 1) part += Fmt(" fill=%.2f", img->ClampedFill(), 0, 0, 0);
        } else if (auto* l = dynamic_cast<Label*>(c)) {
            part = "Label \"" + l->text + "\"";
        } else if (auto* f = dynamic_cast<InputField*>(c)) {
            part = "InputField \"" + f->text() + "\"" + (f->isFocused() ? " focused" : "");
        } else if (auto* d = dynamic_cast<Dropdown*>(c)) {
            part = "Dropdown " + std::to_string(d->value()) + (d->IsExpanded() ? " open" : "");
        } else if (auto* s = dynamic_cast<Slider*>(c)) {
            part = Fmt("Slider %.3g", s->value(), 0, 0, 0);
        } else if (auto* sb = dynamic_cast<Scrollbar*>(c)) {
            part = Fmt("Scrollbar %.2f size %.2f", sb->value(), sb->size(), 0, 0);
        } else if (auto* t = dynamic_cast<Toggle*>(c)) {
            part = std::string("Toggle ") + (t->isOn() ? "on" : "off");
        } else if (dynamic_cast<Button*>(c)) {
            part = "Button";
        } else if (dynamic_cast<ScrollRect*>(c)) {
            part = "ScrollRect";
        } else if (auto* sel = dynamic_cast<Selectable*>(c)) {
            (void)sel;
            part = "Selectable";
        } else if (dynamic_cast<PointerHandler*>(c)) {
            part = "PointerHandler";
        }
        if (auto* sel = dynamic_cast<Selectable*>(c); sel && !sel->IsInteractable()) part += " (not interactable)";
        // Components of other kinds, such as a bare rectangle, leave no trace in the dump.
        if (part.empty()) continue;
        if (!c->enabled()) part += " (disabled)";
        out += (out.empty() ? "" : " | ") + part;
    }
    return out;
}
}  // namespace

std::string UiSystem::DumpTree() {
    // The same two steps as for drawing, so the text shows the rectangles a draw list made now
    // would have.
    RefreshLayout();
    CollectNodes();
    std::ostringstream out;
    for (const CanvasRange& r : ranges_) {
        const Canvas* c = r.canvas;
        out << "Canvas '" << c->name() << "' "
            << (c->renderMode == CanvasRenderMode::WorldSpace ? "world-space" : "screen")
            << " order " << c->sortingOrder << Fmt(" scale %.3g\n", c->ScaleFactor(), 0, 0, 0);
        // Runs over nodes and not graphics, so active containers without a picture are listed too.
        for (size_t i = r.firstNode; i < r.endNode; ++i) {
            const Node& n = nodes_[i];
            // Two spaces a level, one level in from the canvas line: the root object at depth 0
            // gets 2, an object at depth 3 gets 8.
            out << std::string(size_t(n.depth + 1) * 2, ' ') << n.object->name
                << Fmt(" [%.0f,%.0f %.0fx%.0f]", n.surfaceRect.x, n.surfaceRect.y, n.surfaceRect.width,
                       n.surfaceRect.height);
            if (n.group.alpha < 1) out << Fmt(" alpha %.2f", n.group.alpha, 0, 0, 0);
            if (!n.group.blocksRaycasts) out << " lets taps through";
            if (n.clipped) out << " clipped";
            std::string what = Describe(*n.object);
            if (!what.empty()) out << "  " << what;
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace fw
