/*
 * Keeps a list of supply records whose stock lives in memory and is mirrored in the stored
 * settings under a key made from the kind. Start loads the stored amounts; after that, callers
 * name a kind, Find picks its record, and the record changes its amount and usually writes it
 * through. Timed use runs as a routine on the handler, while the record holds the handle needed to
 * stop it. The routine and the direct calls work on the same currentAmount, so a change made by
 * one is seen by the other.
 */
#include "game/shop/consumables_data_handler.h"

#include "game/core/stored_keys.h"
#include "game/jobs/puncture/tyre_patch_show_handler.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

// The key depends on the kind alone, so two records of one kind would share a stored entry.
std::string ConsumableDataHolder::StoredKey() const {
    return keys::ProductStock(consumableType);
}

void ConsumableDataHolder::SetCurrentValue() {
    // A value stored as another type reads as the default, so a damaged entry means an empty supply.
    currentAmount = fw::Prefs::Current().GetInt(StoredKey(), 0);
}

void ConsumableDataHolder::Consume() {
    currentAmount -= 1;
    fw::Prefs::Current().SetInt(StoredKey(), currentAmount);
}

void ConsumableDataHolder::ConsumeByTime(ConsumablesDataHandler& runner) {
    // A routine left running could never be stopped again once its handle is replaced.
    if (ConsumablesDataHandler* previous = runnerScript.Get(); previous && consumeRoutine)
        previous->StopRoutine(consumeRoutine);
    // The runner is kept with the handle because a later stop has to go to the component on which
    // the routine was started.
    runnerScript = &runner;
    consumeRoutine = runner.StartRoutine(runner.ConsumeOverTimeRoutine(consumableType));
}

void ConsumableDataHolder::StopConsumptionRoutine() {
    if (!consumeRoutine) return;
    if (ConsumablesDataHandler* runner = runnerScript.Get()) runner->StopRoutine(consumeRoutine);
    fw::Prefs::Current().SetInt(StoredKey(), currentAmount);
}

void ConsumableDataHolder::SetToMaxValue() {
    fw::Prefs::Current().SetInt(StoredKey(), maxAmount);
    SetCurrentValue();
}

// The stored amount stays as it was, so the next SetCurrentValue brings the old stock back. A
// timed routine still running finds 0 on its next turn and ends.
void ConsumableDataHolder::ConsumeFull() { currentAmount = 0; }

void ConsumablesDataHandler::Awake() { fw::PublishInstance(instance, this, kDuplicateRule); }

void ConsumablesDataHandler::Start() { SetDefaultValues(); }

void ConsumablesDataHandler::SetDefaultValues() {
    for (auto& holder : consumableDataHolders) holder.SetCurrentValue();
}

// The pointer leads into the vector itself: changes through it reach the real record, and adding
// or removing records can invalidate it.
ConsumableDataHolder* ConsumablesDataHandler::Find(InteractableType kind) {
    for (auto& holder : consumableDataHolders)
        if (holder.consumableType == kind) return &holder;
    return nullptr;
}

const ConsumableDataHolder* ConsumablesDataHandler::Find(InteractableType kind) const {
    for (const auto& holder : consumableDataHolders)
        if (holder.consumableType == kind) return &holder;
    return nullptr;
}

bool ConsumablesDataHandler::CheckEntry(InteractableType kind) const { return Find(kind) != nullptr; }

int ConsumablesDataHandler::CheckAmount(InteractableType kind) const {
    const ConsumableDataHolder* holder = Find(kind);
    return holder ? holder->GetCurrentAmount() : -1;
}

int ConsumablesDataHandler::CheckMaxAmount(InteractableType kind) const {
    const ConsumableDataHolder* holder = Find(kind);
    return holder ? holder->GetMaxValue() : 0;
}

void ConsumablesDataHandler::ConsumeItem(InteractableType kind) {
    ConsumableDataHolder* holder = Find(kind);
    if (!holder) {
        fw::Log::Info("FOUND NOTHING");
        return;
    }
    fw::Log::Info("FOUND ITEM CONSUMING IT BY 1");
    holder->Consume();
}

void ConsumablesDataHandler::ConsumeItemOverTime(InteractableType kind, bool stopRoutine) {
    ConsumableDataHolder* holder = Find(kind);
    if (!holder) {
        fw::Log::Info("FOUND NOTHING");
        return;
    }
    if (stopRoutine) {
        fw::Log::Info("FOUND ITEM STOPPING CONSUMPTION");
        holder->StopConsumptionRoutine();
    } else {
        fw::Log::Info("FOUND ITEM CONSUMING IT BY 1 OVER TIME");
        holder->ConsumeByTime(*this);
    }
}

void ConsumablesDataHandler::SetMaxValue(InteractableType kind) {
    ConsumableDataHolder* holder = Find(kind);
    if (!holder) {
        fw::Log::Warning("No supply record for " + std::string(NameOf(kind)) + ": nothing to refill");
        return;
    }
    holder->SetToMaxValue();
    // The record is already full here, in memory and in storage, before the shelf is told to
    // redraw.
    if (kind == InteractableType::Patch)
        if (TyrePatchShowHandler* shelf = TyrePatchShowHandler::instance.Get()) shelf->UpdateTyrePatches();
}

void ConsumablesDataHandler::ConsumeAllItems() {
    for (auto& holder : consumableDataHolders) holder.ConsumeFull();
}

fw::Routine ConsumablesDataHandler::ConsumeOverTimeRoutine(InteractableType kind) {
    // The first unit goes as the tool is picked up; then one per second of game time, down to an empty
    // supply and no further. Each unit is stored as it goes, so quitting with the tool in hand loses none.
    while (ConsumableDataHolder* holder = Find(kind)) {
        // The test comes before the subtraction, so timed use never takes the stock below 0. From
        // a stock of 2, the first turn leaves 1, the next a second later leaves 0, and the third
        // ends the routine.
        if (holder->currentAmount <= 0) co_return;
        holder->currentAmount -= 1;
        fw::Prefs::Current().SetInt(holder->StoredKey(), holder->currentAmount);
        co_await fw::WaitSeconds(1.0f);
    }
}

}  // namespace ferrowind
