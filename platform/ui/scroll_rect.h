#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging or the mouse wheel, kept within
// bounds, clipped to the viewport, and linked both ways to optional scroll bars.
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace fw {

class Scrollbar;

class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 30;  // canvas units per wheel notch
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UiEvent<Vec2> onValueChanged;  // the normalized position after the player or code moved the content

    // 0..1 per axis: x 0 shows the left edge of the content, y 1 shows its top. When the content fits in the
    // viewport along an axis it rests at the left / top and reads 0 / 1.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 n);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float n);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float n);

    RectTransform* ViewportRect() const;
    // Where the content is clipped, in the canvas surface's units (screen pixels on a screen canvas).
    Rect ClipRect() const;
    // Keeps the content in bounds and the scroll bars in step after the content changed size; the UI system
    // calls it every frame after layout.
    void Refresh();

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The content's position after moving by `local` canvas units (along the enabled axes), kept in bounds.
    void MoveContent(Vec2 local, bool notify);
    void SetContentPosition(Vec2 anchored, bool notify);
    void ClampContent();
    void UpdateScrollbars();
    void HookScrollbars();
    Vec2 ContentParentScale() const;
    bool GetRects(Rect& view, Rect& cont) const;

    Ref<Scrollbar> hookedHorizontal_;
    Ref<Scrollbar> hookedVertical_;
    ListenerId horizontalListener_ = 0;
    ListenerId verticalListener_ = 0;
    bool dragging_ = false;
    Vec2 dragStartSurface_{};
    Vec2 dragStartContent_{};
};

}  // namespace fw
