#pragma once
// The parts of the garage bought with coins (the main area and the wash bay): which are open, what they
// cost, and opening them — shutters slide up, blocking objects go, the area's own objects appear. The open
// state is stored under each area's name and put back at every start.
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/ui/label.h"

namespace ferrowind {

struct AreaUnlockData {
    AreaType areaType = AreaType::MainArea;
    bool isAreaUnlocked = false;
    int unlockCost = 0;
    fw::Ref<fw::Label> relatedPriceText;
    std::vector<fw::Ref<fw::Object>> relatedObjects;
    std::vector<fw::Ref<fw::Object>> objectsToEnableOnUnlock;
};

class AreaUnlockHandler : public fw::Component {
public:
    static inline fw::Ref<AreaUnlockHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;
    std::vector<AreaUnlockData> areaUnlockData;

    void FetchAreaData();
    bool GetAreaUnlockStatus(AreaType areaType) const;
    int GetAreaUnlockCost(AreaType areaType) const;
    void UnlockArea(AreaType areaType);

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
    void Start() override { FetchAreaData(); }
};

// On an area's board: the area the board sells.
class UnlockableAreaHandler : public fw::Component {
public:
    AreaType linkedArea = AreaType::MainArea;
};

}  // namespace ferrowind
