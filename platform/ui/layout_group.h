#pragma once
// The base of automatic layouts for lists built at run time (achievements, shop entries): it places its
// active children each frame, inside its padding, and can resize itself to hold them (the content of a
// scroll view).
#include <vector>

#include "platform/ui/rect_transform.h"

namespace fw {

class LayoutGroup : public Component {
public:
    Insets padding;
    // Set this rectangle's height to what the children need (keep its pivot at the top so it grows down).
    bool fitContent = false;

    virtual void ApplyLayout() = 0;
    // Number of parents above; the UI system lays out deeper groups first so fitted children are measured.
    int Depth() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Active children, each given a rectangle if it had none.
    std::vector<RectTransform*> LayoutChildren() const;
    // Height of a child as it stands now, in canvas units.
    static float CurrentHeight(const RectTransform& child, const Rect& parentRect);
    void FitHeight(float height);
};

}  // namespace fw
