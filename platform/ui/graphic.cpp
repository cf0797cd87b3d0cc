#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"

namespace fw {

Rect Graphic::ScreenRect() const { return ComputeUiFrame(object()).SurfaceRect(); }

Canvas* Graphic::canvas() const { return Canvas::RootOf(object()); }

float Graphic::GroupAlpha() const { return CanvasGroup::StateFor(object()).alpha; }

Color Graphic::StateTint() const {
    // A selectable tints its own object's graphic, or one it was pointed at further down (a toggle's box).
    for (const Object* o = &object(); o; o = o->transform.Parent() ? &o->transform.Parent()->object() : nullptr)
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->enabled() && s->TargetGraphic() == this) return s->CurrentTint();
    return Color::White();
}

Color Graphic::FinalColor() const {
    Color t = StateTint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * GroupAlpha()};
}

}  // namespace fw
