#pragma once
// A bar with a handle whose position (value 0..1) and length (size 0..1) show and set how far a scroll view
// is scrolled; pressing the track jumps the handle there, dragging moves it.
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace fw {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
public:
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    // Driven: its anchors cover the handle's share of its parent, the track.
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    bool HandlesPointer(PointerEventKind kind) const override;
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void Start() override;

private:
    void UpdateVisuals();
    // Where the pointer is along the track, 0..1 from the track's start; false when it cannot tell.
    bool TrackPosition(Vec2 screenPoint, float& t) const;
    void DragTo(float t);
    float value_ = 0;
    float size_ = 0.2f;
    float grabOffset_ = 0;  // pointer position minus handle start, along the track
};

}  // namespace fw
