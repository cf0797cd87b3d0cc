/*
 * Sets a text and moves its object from a remembered start position to a target, restarting from
 * that same position on each call.
 */
#include "game/core/addition_animation.h"

#include "platform/core/log.h"
#include "platform/tween/tweens.h"

namespace ferrowind {

// Only the first successful capture counts, so a later call during a rise cannot take a halfway
// position as the start.
void AdditionAnimation::CaptureOriginalPosition() {
    if (captured_) return;
    if (fw::Object* o = textObjectToMove.Get()) {
        originalPosition = o->transform.Position();
        captured_ = true;
    }
}

void AdditionAnimation::ApplyText(const std::string& newText) {
    if (fw::Label* label = textToChange.Get()) label->text = newText;
}

void AdditionAnimation::MoveUpwards(std::function<void()> actionOnComplete) {
    // Called in the frame the object appeared, before Start: its position now is the original one.
    CaptureOriginalPosition();
    fw::Object* o = textObjectToMove.Get();
    fw::Object* target = moveTarget.Get();
    if (!o || !target) {
        fw::Log::Warning("AdditionAnimation: nothing to move or nowhere to move it; the text stays put");
        // The action still runs, so a caller waiting on it can go on.
        if (actionOnComplete) actionOnComplete();
        return;
    }
    // This comes before the reset, because finishing the old rise moves the text to its end point.
    moveTween_.Kill(true);
    o->transform.SetPosition(originalPosition);
    moveTween_ = fw::Tweens::Move(o, target->transform.Position(), moveDuration);
    if (actionOnComplete) moveTween_.OnComplete(std::move(actionOnComplete));
}

}  // namespace ferrowind
