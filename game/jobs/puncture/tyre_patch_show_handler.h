#pragma once
// The shelf of spare tyre patches: shows as many of its patch objects as there are patches in stock.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class TyrePatchShowHandler : public fw::Component {
public:
    static inline fw::Ref<TyrePatchShowHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    // The spare patches in the order they are filled.
    std::vector<fw::Ref<fw::Object>> tyrePatches;

    // How long after the start the shelf first reads the stock, in real seconds.
    static constexpr float kFirstShowDelay = 0.5f;

    // Shows the first n spare patches, n being the patch stock (none for an empty or unknown stock).
    void UpdateTyrePatches();

protected:
    void Awake() override;
    void Start() override;

private:
    fw::Routine ShowAfterLoad();
};

}  // namespace ferrowind
