#pragma once
// Runs the interface each frame, right after the input moves to the new frame: lays out lists, routes the
// mouse, every finger and the bot's pointer to the topmost widget under them (canvas order, then hierarchy
// order), feeds the focused text field, and builds the list of what the renderer draws.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace fw {

class Canvas;
class Graphic;
class Image;
class Label;
class InputField;
class LayoutGroup;
class ScrollRect;
class Selectable;

// One thing to draw, in order. The renderer reads the rest (sprite, fill, text, alignment, caret) from the
// image or label itself.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set when the graphic is an image
    const Label* label = nullptr;  // set when it is a label
    const Canvas* canvas = nullptr;
    // On a world-space canvas `rect` lies on the canvas plane: map its corners with canvas->SurfaceToWorld.
    bool worldSpace = false;
    Rect rect{};          // screen pixels, origin lower-left (or canvas-plane units)
    Vec2 scale{1, 1};     // canvas units to rect units: font sizes are multiplied by scale.y
    Color color{};        // final: tint, widget state and canvas-group alpha folded in (alpha may be 0)
    bool clipped = false;
    Rect clip{};          // same units as rect
    int order = 0;        // draw in ascending order
    // The keyboard's focus: a frame drawn around `rect` in `color` (no graphic, image or label).
    bool focusRing = false;
};

struct UiHit {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

class UiSystem final : public EngineSystem {
public:
    // Presses that move this far (pixels) become drags for widgets that wait for one.
    static constexpr float kDragThreshold = 10;

    UiSystem();
    ~UiSystem() override;
    // The system of the running engine, or nullptr.
    static UiSystem* Current();

    void OnFrameBegin() override;
    void OnSceneUnloaded() override;

    // ---- Registration (canvases, layout groups and scroll views do this themselves when enabled)
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddLayout(LayoutGroup* layout);
    void RemoveLayout(LayoutGroup* layout);
    void AddScrollRect(ScrollRect* scroll);
    void RemoveScrollRect(ScrollRect* scroll);

    // Lays out every layout group (deepest first) and keeps scroll views in bounds. Runs every frame before
    // routing and whenever the draw list is built.
    void RefreshLayout();
    // Enabled root canvases in draw order: world-space ones, then screen canvases by sorting order.
    std::vector<Canvas*> RootCanvases() const;
    // The topmost graphic under a screen point that catches the pointer.
    UiHit Raycast(Vec2 screenPoint);
    // The nearest object from `from` up through its parents with an enabled component taking `kind`.
    static Object* FindHandler(Object* from, PointerEventKind kind);

    // ---- A pointer driven from code (the bot, tests): each call routes at once, like a finger.
    // Return whether the point is over the interface.
    bool PointerDown(int pointerId, Vec2 screenPoint);
    bool PointerMove(int pointerId, Vec2 screenPoint);
    bool PointerUp(int pointerId, Vec2 screenPoint);

    // ---- Queries for the rest of the game (the first-person look ignores pointers on the interface)
    bool IsPointerOverUi(int pointerId) const;
    bool AnyPointerOverUi() const;
    // A press of this pointer began over the interface and is still held.
    bool PressStartedOnUi(int pointerId) const;
    // A text field has the keyboard (or used it this frame): game keys should be ignored.
    bool IsTyping() const;
    InputField* FocusedField() const;
    // Gives the keyboard to a field (ending the edit of the previous one); nullptr takes it away.
    void SetFocus(InputField* field);

    // ---- Keyboard and pad navigation
    // A modal panel is up: the topmost full-screen graphic on a screen canvas that catches the pointer (a
    // card's dim, a conversation's backdrop). Returns the panel (the blocker's parent), or nullptr.
    Object* ModalPanel();
    bool ModalOpen() { return ModalPanel() != nullptr; }
    // Without a modal panel the keyboard drives the interface only while this says so (the game's menus),
    // or always when it is not set; with one it always does.
    std::function<bool()> navigationAllowed;
    // Something else takes the keys now (a control waiting for the key to bind): no navigation at all.
    static inline std::function<bool()> keysTakenElsewhere;
    // The widgets the keyboard can reach now, in reading order (top to bottom, then left to right).
    std::vector<Selectable*> NavigableWidgets();
    Selectable* NavigationFocus() const;
    void SetNavigationFocus(Selectable* s);
    // The focus frame shows while the last input was the keyboard or a pad.
    bool FocusShown() const;

    // ---- For the renderer and for debugging
    const std::vector<UiDrawItem>& BuildDrawList();
    // The visible widget tree, one object a line, with rectangles and widget state.
    std::string DumpTree();

private:
    struct Node {
        Object* object = nullptr;
        Canvas* canvas = nullptr;
        UiFrame frame{};
        Rect surfaceRect{};
        CanvasGroup::State group{};
        bool clipped = false;
        Rect clip{};
        int depth = 0;
        // Something in its subtree catches the pointer: only then can its pose and rectangle change a hit.
        bool hitRelevant = false;
    };
    struct GraphicEntry {
        Graphic* graphic = nullptr;
        size_t node = 0;
        Color tint{};  // of the nearest selectable on the path that targets it
        unsigned kind = 0;
    };
    struct TintEntry {
        const Graphic* target = nullptr;
        Color tint{};
    };
    struct CanvasRange {
        Canvas* canvas = nullptr;
        size_t firstGraphic = 0, endGraphic = 0;
        size_t firstNode = 0, endNode = 0;
    };
    struct PressState {
        bool pressed = false;
        bool onUi = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPosition{};
        Ref<Object> pressObject;
        Ref<Object> clickObject;
        Ref<Object> dragObject;
    };
    struct PointerState {
        bool hasPosition = false;
        Vec2 position{};
        bool overUi = false;
        std::vector<Ref<Object>> hovered;  // the object under the pointer and its parents
        PressState press[3];
    };

    // What an interface component is, worked out once per concrete type: the tree walk runs every frame and
    // dynamic casts would dominate it.
    enum Kind : unsigned {
        kRect = 1, kGraphic = 2, kSelectable = 4, kGroup = 8, kScroll = 16, kMask = 32, kImage = 64, kLabel = 128
    };
    static unsigned KindOf(const Component& c);

    // Builds the node list from the tree (the draw list always does; hit tests only when it changed).
    void CollectNodes();
    // Makes sure the node list matches the tree for hit tests: rebuilt only when the tree's shape or a value
    // a hit depends on changed (canvases, the screen, raycast targets, and the positions, rectangles and
    // groups on the way to a graphic that catches the pointer). A badge or a panel that catches nothing may
    // move, pulse or slide without a rebuild; the draw list is always built afresh.
    void EnsureNodes();
    // Raycast on the node list as it stands.
    UiHit RaycastBuilt(Vec2 screenPoint) const;
    // Hands the values the node list was worked out from to a sink, in a fixed order.
    template <class Sink>
    void Watch(Sink& out) const;
    // The main camera's and the world-space canvases' poses: a hit on a world canvas depends on them.
    void AppendWorldPoses(std::vector<uint64_t>& out) const;
    // `frame` is the parent's frame, or the canvas's own for the root. Returns whether the subtree holds a
    // graphic that catches the pointer.
    bool Visit(Object& o, Canvas* canvas, const UiFrame& frame, bool isRoot, CanvasGroup::State parentGroup,
               bool clipped, Rect clip, int depth);
    UiHit HitInRange(const CanvasRange& range, Vec2 surfacePoint) const;

    PointerEvent MakeEvent(int pointerId, PointerState& p, Vec2 position, const UiHit& hit);
    void UpdateHover(PointerState& p, Object* hit, const PointerEvent& e);
    void Press(PointerState& p, int button, const UiHit& hit, PointerEvent e);
    void Move(PointerState& p, int button, PointerEvent e);
    void Release(PointerState& p, int button, PointerEvent e);
    static void Send(Object* target, PointerEventKind kind, const PointerEvent& e);
    static bool WaitsForDragThreshold(Object* dragTarget);

    void ProcessMouse();
    void ProcessTouches();
    void ProcessKeyboard();
    void ProcessNavigation();
    // The navigation's scope: the modal panel, or every screen canvas (nullptr) when allowed; false when the
    // keyboard does not drive the interface now.
    bool NavigationScope(Object*& scope);
    std::vector<Selectable*> NavigableIn(Object* scope);
    static void PressWidget(Selectable& s);
    void FingerDown(int id, Vec2 position);
    void FingerMove(int id, Vec2 position);
    void FingerUp(int id, Vec2 position);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<LayoutGroup>> layouts_;
    std::vector<Ref<ScrollRect>> scrollRects_;
    std::map<int, PointerState> pointers_;
    Ref<InputField> focused_;
    bool typedThisFrame_ = false;
    Ref<Selectable> navFocus_;
    Ref<Object> navScope_;  // the panel the focus was last placed on

    std::vector<Node> nodes_;
    std::vector<GraphicEntry> graphics_;
    std::vector<CanvasRange> ranges_;
    std::vector<const Object*> clipObjects_;
    std::vector<TintEntry> tintPath_;
    std::vector<unsigned> kindScratch_;  // selectables' tints on the path being walked, nearest last
    std::vector<UiDrawItem> drawList_;

    // The node list's cache: the tree revision and the watched values it was built from, and a count of
    // rebuilds, so the mouse can tell that nothing under a still pointer changed.
    std::vector<std::pair<const Component*, unsigned>> watchedComponents_;
    std::vector<uint64_t> watchedValues_;
    uint64_t builtRevision_ = 0;
    uint64_t registrations_ = 0;  // canvases, layouts and scroll views coming and going
    uint64_t builtRegistrations_ = 0;
    bool nodesBuilt_ = false;
    uint64_t nodeBuilds_ = 0;
    // What the last mouse hit test saw.
    struct MouseHitKey {
        bool valid = false;
        Vec2 position{};
        uint64_t nodeBuilds = 0;
        std::vector<uint64_t> worldPoses;
    };
    MouseHitKey mouseKey_;
    std::vector<uint64_t> poseScratch_;

public:
    // How many times the node list was built (tests and benchmarks read it).
    uint64_t NodeBuildCount() const { return nodeBuilds_; }
    // How many mouse hit tests ran (the rest were skipped: nothing under a still pointer changed).
    uint64_t MouseHitTestCount() const { return mouseHitTests_; }

private:
    uint64_t mouseHitTests_ = 0;
};

}  // namespace fw
