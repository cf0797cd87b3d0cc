#pragma once
// The garage's one registry of supplies: how much of each the garage holds, mirrored in the stored settings.
#include <string>
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class ConsumablesDataHandler;

// One supply, identified by the kind of thing the player handles when using it.
class ConsumableDataHolder {
public:
    InteractableType consumableType = InteractableType::Patch;
    int maxAmount = 0;       // capacity, from the scene data; code never changes it
    int currentAmount = 0;   // stock; replaced by the stored value before the first frame
    fw::RoutineHandle consumeRoutine{};     // the consume-over-time routine, once one was started
    fw::Ref<ConsumablesDataHandler> runnerScript;  // the component that routine runs on

    // The stored key of this supply (keys::ProductStock).
    std::string StoredKey() const;

    // Reads the stock from the stored settings (0 when absent or not an integer).
    void SetCurrentValue();
    // Takes one unit and stores the new stock at once. No lower bound: callers check the stock first.
    void Consume();
    // Starts taking one unit now and one per second of game time, each stored as it goes, until stopped or
    // the supply is empty.
    void ConsumeByTime(ConsumablesDataHandler& runner);
    // Stops the consume-over-time routine and stores the stock it left; nothing if none was started.
    void StopConsumptionRoutine();
    // Stores the capacity and reads it back, so memory and storage both hold a full supply.
    void SetToMaxValue();
    // Empties the supply in memory only.
    void ConsumeFull();

    int GetCurrentAmount() const { return currentAmount; }
    int GetMaxValue() const { return maxAmount; }
};

class ConsumablesDataHandler final : public fw::Component {
public:
    static inline fw::Ref<ConsumablesDataHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    // The supplies, from the scene data. A kind is expected at most once; lookups take the first.
    std::vector<ConsumableDataHolder> consumableDataHolders;

    // Reads every supply's stock from the stored settings, in list order.
    void SetDefaultValues();
    bool CheckEntry(InteractableType kind) const;
    // The stock, or -1 when the kind has no record (which reads as neither enough nor full).
    int CheckAmount(InteractableType kind) const;
    // The capacity; 0 for a kind with no record.
    int CheckMaxAmount(InteractableType kind) const;
    // Takes one unit of the kind and stores the new stock.
    void ConsumeItem(InteractableType kind);
    // Starts (stopRoutine false) or stops (true) taking one unit a second while a tool is held.
    void ConsumeItemOverTime(InteractableType kind, bool stopRoutine);
    // Refills the kind to its capacity (a parcel was unpacked); a patch refill redraws the patch shelf.
    void SetMaxValue(InteractableType kind);
    // Empties every supply in memory only.
    void ConsumeAllItems();

    // The first record of the kind, or nullptr.
    ConsumableDataHolder* Find(InteractableType kind);
    const ConsumableDataHolder* Find(InteractableType kind) const;

protected:
    void Awake() override;
    void Start() override;

private:
    friend class ConsumableDataHolder;
    // Looks its record up again each turn, so the list may change while the tool is held.
    fw::Routine ConsumeOverTimeRoutine(InteractableType kind);
};

}  // namespace ferrowind
