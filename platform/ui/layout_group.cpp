/*
 * Registers enabled layouts with the current UI system and gives concrete layouts the helpers to
 * collect children, measure them and resize the group itself.
 */
#include "platform/ui/layout_group.h"

#include "platform/ui/ui_system.h"

namespace fw {

int LayoutGroup::Depth() const {
    int d = 0;
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) ++d;
    return d;
}

void LayoutGroup::OnEnable() {
    if (auto* ui = UiSystem::Current()) ui->AddLayout(this);
}

void LayoutGroup::OnDisable() {
    if (auto* ui = UiSystem::Current()) ui->RemoveLayout(this);
}

// The result follows sibling order. RectTransform::Of adds a rectangle where one is missing, so
// this const call can still change the children.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform().Children()) {
        Object& o = c->object();
        if (o.IsDestroyed() || !o.activeSelf()) continue;
        out.push_back(&RectTransform::Of(o));
    }
    return out;
}

float LayoutGroup::CurrentHeight(const RectTransform& child, const Rect& parentRect) {
    return child.RectIn(parentRect).height;
}

void LayoutGroup::FitHeight(float height) {
    if (RectTransform* own = GetComponent<RectTransform>()) own->SetHeight(height);
}

}  // namespace fw
