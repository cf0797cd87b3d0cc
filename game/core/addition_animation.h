#pragma once
// A reward text ("+50") that shows its amount and rises from where it stands to a target point.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"

namespace ferrowind {

class AdditionAnimation : public fw::Component {
public:
    fw::Ref<fw::Object> textObjectToMove;
    fw::Ref<fw::Label> textToChange;
    fw::Ref<fw::Object> moveTarget;
    fw::Vec3 originalPosition{};  // the moving object's world position before the first frame
    float moveDuration = 1;

    void ApplyText(const std::string& newText);
    // Starts the rise again from the original position; the action runs when it arrives. A rise still
    // under way is finished at once first, so its own action is not lost.
    void MoveUpwards(std::function<void()> actionOnComplete);

protected:
    void Start() override { CaptureOriginalPosition(); }

private:
    void CaptureOriginalPosition();
    bool captured_ = false;
    fw::Tween moveTween_;
};

}  // namespace ferrowind
