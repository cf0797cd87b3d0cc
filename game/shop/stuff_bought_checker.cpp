/*
 * Sells the workshop's utilities for coins and remembers each purchase in the prefs. Start reads
 * the purchases back, shows the matching models and tells each for-sale model which utility it
 * stands for. OfferUtility reads that tag, asks the player, takes the coins and only then calls
 * BuyItem, which charges nothing itself. BuyItem records the purchase, animates the swap and ends
 * the opening's FitOut step once nothing is left to buy.
 */
#include "game/shop/stuff_bought_checker.h"

#include "game/core/notice_toast.h"

#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/garage/game_opening_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/core/stored_keys.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"

namespace ferrowind {

namespace {
// Indexed by the value of BuyingItems, so the order must match the enum. The names also go into
// the prefs keys, so changing one can cut it off from purchases already stored.
constexpr const char* kItemNames[] = {"ToolsDesk1", "ToolsDesk2", "ToolsDesk3", "CarLift", "WaterArea"};

void SetShownRef(const fw::Ref<fw::Object>& ref, bool shown) {
    if (fw::Object* o = ref.Get()) o->SetActive(shown);
}
}  // namespace

std::string_view StuffBoughtChecker::NameOf(BuyingItems item) {
    // A negative value becomes a huge size_t, so this single bound check covers both ends.
    const auto i = static_cast<size_t>(item);
    return i < std::size(kItemNames) ? kItemNames[i] : "";
}

std::optional<StuffBoughtChecker::BuyingItems> StuffBoughtChecker::ItemFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kItemNames); ++i)
        if (name == kItemNames[i]) return static_cast<BuyingItems>(i);
    return std::nullopt;
}

StuffBoughtChecker::BuyingStuffData* StuffBoughtChecker::Find(BuyingItems item) {
    for (auto& r : stuffData)
        if (r.itemToBuy == item) return &r;
    return nullptr;
}

bool StuffBoughtChecker::IsOwned(BuyingItems item) const {
    // Has to come before the records: once the opening is over, Start shows everything as bought
    // without setting isBought.
    if (AchievementTracker::IsOpeningCompleted()) return true;
    for (const auto& r : stuffData)
        if (r.itemToBuy == item) return r.isBought;
    return false;
}

// Swaps the models at once, for loading; a purchase made in play goes through
// PlayPurchaseAnimation instead.
void StuffBoughtChecker::ShowBought(BuyingStuffData& record, bool bought) {
    SetShownRef(record.unboughtMesh, !bought);
    SetShownRef(record.boughtMesh, bought);
    for (auto& o : record.stuffToDisable) SetShownRef(o, bought);
}

void StuffBoughtChecker::Start() {
    if (AchievementTracker::IsOpeningCompleted()) {
        for (auto& r : stuffData) ShowBought(r, true);
        return;
    }
    fw::Prefs& prefs = fw::Prefs::Current();
    for (auto& r : stuffData) {
        // A utility with no stored value reads as 0, which means not bought.
        r.isBought = prefs.GetInt(keys::UtilityBought(NameOf(r.itemToBuy)), 0) == 1;
        ShowBought(r, r.isBought);
        if (!r.isBought)
            if (fw::Object* forSale = r.unboughtMesh.Get())
                if (auto* tag = forSale->GetComponent<StuffToBuyData>()) tag->linkedItem = r.itemToBuy;
    }
}

void StuffBoughtChecker::BuyItem(BuyingItems item) {
    BuyingStuffData* record = Find(item);
    if (!record) return;
    record->isBought = true;
    // Recorded before the animation starts, so ownership does not depend on the tweens finishing.
    fw::Prefs::Current().SetInt(keys::UtilityBought(NameOf(item)), 1);
    // The for-sale model takes no second tap while it shrinks away.
    if (fw::Object* forSale = record->unboughtMesh.Get())
        if (auto* d = forSale->GetComponent<InteractableData>()) d->canBeInteractedWith = false;
    PlayPurchaseAnimation(*record);
    if (fw::ParticleEffect* particles = record->relatedParticles.Get()) {
        fw::Object* o = &particles->object();
        o->SetActive(true);
        fw::Ref<fw::Object> ref(o);
        fw::Tweens::DelayedCall(2.0f, [ref] { SetShownRef(ref, false); }, o);
    }
    // Must follow the isBought change above, or the last purchase would still count as missing and
    // the step would not end.
    CheckPurchases();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBuyingUtilityAudio();
}

void StuffBoughtChecker::CheckPurchases() {
    for (const auto& r : stuffData)
        if (!r.isBought) return;
    GameOpeningHandler::EndStep(OpeningStep::FitOut);
}

// Runs in two halves: at 0.5 s each, the for-sale model shrinks away, the working one then grows,
// and the extras appear after about one second.
void StuffBoughtChecker::PlayPurchaseAnimation(BuyingStuffData& record) {
    fw::Object* forSale = record.unboughtMesh.Get();
    fw::Object* working = record.boughtMesh.Get();
    if (!forSale || !working) return;
    fw::Tweens::Kill(forSale, false);
    fw::Tweens::Kill(working, false);
    fw::Ref<fw::Object> forSaleRef(forSale), workingRef(working);
    // Copied because the callbacks run after this call has returned and should not rely on
    // `record` still being valid.
    std::vector<fw::Ref<fw::Object>> extras = record.stuffToDisable;
    const float half = animationHalfSeconds;
    fw::Tweens::Scale(forSale, fw::Vec3{0, 0, 0}, half)
        .SetEase(fw::Ease::InBack)
        .OnComplete([forSaleRef, workingRef, extras, half] {
            fw::Object* w = workingRef.Get();
            if (!w) return;
            // The full size is read before the scale is zeroed, or the model would grow to
            // nothing. Zeroing comes before SetActive so it does not flash up at full size.
            const fw::Vec3 target = w->transform.localScale;
            w->transform.localScale = {0, 0, 0};
            w->SetActive(true);
            fw::Tweens::Scale(w, target, half).SetEase(fw::Ease::OutBack).OnComplete([forSaleRef, extras] {
                for (const auto& o : extras) SetShownRef(o, true);
                SetShownRef(forSaleRef, false);
            });
        });
}

void StuffToBuyData::OnEnable() {
    // The label is written only on enabling, so a price changed later shows the next time the
    // object is enabled.
    if (fw::Label* label = priceText.Get()) label->text = std::to_string(price);
}

void OfferUtility(InteractableData& forSale) {
    auto* tag = forSale.GetComponent<StuffToBuyData>();
    StuffBoughtChecker* checker = StuffBoughtChecker::instance.Get();
    GameManager* hub = GameManager::instance.Get();
    if (!tag || !checker || !hub) {
        fw::Log::Warning("HitObject: " + forSale.object().name + " sells no utility");
        return;
    }
    const StuffBoughtChecker::BuyingItems item = tag->linkedItem;
    if (checker->IsOwned(item)) return;
    const int price = tag->price;
    const std::string name = forSale.GetNameToShow();
    // The answer comes later, so the callback keeps copies of the item, price and name and looks
    // the managers up again. The player pays the price that was offered.
    fw::Ref<GameManager> hubRef(hub);
    hub->AssignConfirmationPanel(
        "UNLOCK UTILITY", "Do you want to unlock this Utility for " + std::to_string(price) + " coins?",
        [hubRef, item, price, name] {
            StuffBoughtChecker* c = StuffBoughtChecker::instance.Get();
            PlayerProgressManager* progress = PlayerProgressManager::instance.Get();
            GameManager* h = hubRef.Get();
            // Owned since the offer was made (a second confirmation, or bought meanwhile): never charged twice.
            if (!c || !progress || !h || c->IsOwned(item)) return;
            // Coins are compared only after the player agrees: with 40 coins and a price of 100
            // the offer still appears, and the refusal follows it.
            if (progress->coinsCollected < price) {
                h->AssignConfirmationPanel("NOT ENOUGH COINS", "You do not have enough coins to unlock this area.",
                                           {}, {});
                return;
            }
            // Charging and BuyItem stay together after the ownership test; BuyItem sets isBought,
            // which makes a second confirmation return early.
            progress->UpdateCoins(-price);
            c->BuyItem(item);
            // The purchase plays its own sound.
            NoticeToast::Post("UNLOCKED: " + name, -price, false);
        },
        {});
}

}  // namespace ferrowind
