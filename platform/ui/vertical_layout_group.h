#pragma once
// Stacks its children from the top down, each at its own height, spaced apart, stretched to the width
// between the padding unless told not to.
#include "platform/ui/layout_group.h"

namespace fw {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = true;

    void ApplyLayout() override;
};

}  // namespace fw
