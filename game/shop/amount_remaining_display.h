#pragma once
// A supply's stock gauge beside its station: "stock / capacity" and a fill bar, grown into view when the
// player comes near and shrunk away when he walks off.
#include "game/core/vocabulary.h"
#include "platform/core/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ferrowind {

class AmountRemainingDisplay final : public fw::Component {
public:
    fw::Ref<fw::Label> amountRemainingText;  // optional
    fw::Ref<fw::Image> fillImage;            // optional
    InteractableType shopInteractableType = InteractableType::Patch;
    float visibleDistance = 5;
    fw::Ref<fw::Object> playerTransform;     // taken from the hub's player before the first frame
    float scaleDuration = 0.25f;
    fw::Ease scaleEase = fw::Ease::OutBack;
    bool isVisible = false;
    fw::Tween scaleTween;

    // Writes the stock over the capacity and the fill (left as it was for a capacity of 0).
    void UpdateUI();
    // Grows or shrinks the gauge as the player crosses the visible distance.
    void HandleVisibility();
    void ShowCanvas();
    void HideCanvas();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace ferrowind
