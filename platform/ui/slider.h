#pragma once
// A value between a minimum and a maximum that the player sets by pressing or dragging along the bar; it
// moves its fill and handle rectangles to match.
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace fw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Driven: the fill spans the anchors from the start to the value, the handle sits at the value. The
    // handle's parent (else the fill's parent, else the slider) is the track the pointer is measured along.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    // Always within the current bounds (and whole when asked), even after the bounds changed.
    float value() const { return Sanitize(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    bool HandlesPointer(PointerEventKind kind) const override;
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void Start() override;

private:
    float Sanitize(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPoint);
    float value_ = 0;
};

}  // namespace fw
