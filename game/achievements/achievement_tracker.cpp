/*
 * Counts reported game events towards the permanent, daily and opening achievements, pays their
 * rewards on claim and keeps the panel entries in step. Awake loads the records, picks the opening
 * or the daily mode, sets the day's rotation if needed and only then builds the entries.
 * ReportEvent passes each event to the families that may count it, and a record that moves
 * refreshes its entry. Entries point into the records of the database, so they are unlinked before
 * being destroyed. The daily and opening families share one panel and one map of entries, and
 * currentMode says which family is shown.
 */
#include "game/achievements/achievement_tracker.h"

#include <algorithm>
#include <string_view>
#include <set>

#include "game/achievements/daily_active_ids.h"
#include "game/core/stored_keys.h"
#include "game/progress/player_progress_manager.h"
#include "platform/core/dev_assert.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

namespace {

// Key of the note that a record has once been completed. It only keeps the completion from being
// logged again; ClaimAchievementReward asks the record itself and does not look at this note.
std::string DoneKey(const char* family, const AchievementBase& record) {
    return keys::AchievementDone(family, record.typeOfAchievement, record.achievementID);
}

}  // namespace

// ---------------------------------------------------------------- creation and the surviving instance

void AchievementTracker::Awake() {
    // Taken before publishing, which may change Instance, and used only when publishing is
    // refused.
    AchievementTracker* live = Instance.Get();
    if (!fw::PublishInstance(Instance, this, kDuplicateRule)) {
        // A reloaded scene's copy: the live tracker keeps its records and mode and only moves its entries onto
        // this scene's panels; the copy itself goes at the end of the frame.
        live->AdoptPanelsOf(*this);
        // Leaving here means the copy loads no records and builds no entries, so its own OnDestroy
        // finds both maps empty.
        return;
    }
    fw::DontDestroyOnLoad(&object());

    // The records must hold their stored progress before InitializeUI hands them to their entries.
    LoadAll();
    if (!IsOpeningCompleted()) {
        currentMode = AchievementUIMode::Opening;
        DisableAllDailyAchievements();
    } else if (IsWithinOpeningGracePeriod()) {
        currentMode = AchievementUIMode::Opening;
        DisableAllDailyAchievements();
        fw::Log::Info("Opening achievements active (grace period)");
    } else {
        currentMode = AchievementUIMode::Daily;
        SetupDailyRotation();
    }
    // Comes after the mode and the rotation are settled: the mode chooses the family shown, and
    // the isActive marks choose which daily records get an entry.
    InitializeUI();
    // One look at the grace period a minute in; later switches wait for the next start.
    if (currentMode == AchievementUIMode::Opening && IsOpeningCompleted())
        Invoke(&AchievementTracker::CheckGracePeriodExpiry, kGraceCheckDelay);
}

void AchievementTracker::OnDestroy() {
    // The entries point into this tracker's records: unlink them before the records go.
    DestroyEntries(permanentUI);
    DestroyEntries(dailyUI);
}

void AchievementTracker::AdoptPanelsOf(const AchievementTracker& copy) {
    // Entries of the scene that was unloaded are gone already; any still standing are not ours to refresh.
    DestroyEntries(permanentUI);
    DestroyEntries(dailyUI);
    permanentAchievementTemplate = copy.permanentAchievementTemplate;
    dailyAchievementTemplate = copy.dailyAchievementTemplate;
    permanentParent = copy.permanentParent;
    dailyParent = copy.dailyParent;
    dailyHeadingText = copy.dailyHeadingText;
    openingHeading = copy.openingHeading;
    dailyHeading = copy.dailyHeading;
    // A scene load on a later UTC day starts that day's rotation, as a fresh start would: the daily records
    // load afresh (a new day clears their progress) and the day's share is picked again.
    if (currentMode == AchievementUIMode::Daily && rotationDay_ != fw::Clock::TodayUtc()) {
        for (DailyAchievementData& record : database.dailyachievementDatas) record.Load();
        // Also moves rotationDay_ on, so further scene loads on the same day skip this block and
        // keep the picks.
        SetupDailyRotation();
    }
    InitializeUI();
}

// ---------------------------------------------------------------- events

void AchievementTracker::ReportEvent(AchievementEvent evt, int amount, InteractableType interactable, TaskType task,
                                     bool isBike) {
    // The permanent records count in both modes. The opening is decided from the stored settings
    // at each event, the daily records from the mode chosen earlier.
    HandlePermanent(evt, amount, interactable, task, isBike);
    if (!IsOpeningCompleted() || IsWithinOpeningGracePeriod()) HandleOpening(evt);
    if (currentMode == AchievementUIMode::Daily) HandleDaily(evt, amount, interactable, task, isBike);
}

// The type is decided first, and the check marks of other types are ignored: a VehicleBase record
// with isBikeAchievement set matches VehicleUsed for a bike, but not for a car, whatever its
// checkCoins says. The amount plays no part here.
bool AchievementTracker::Matches(const AchievementBase& r, AchievementEvent evt, InteractableType interactable,
                                 TaskType task, bool isBike) const {
    switch (r.typeOfAchievement) {
        case AchievementType::MissionBase:
            return evt == AchievementEvent::MissionCompleted && task == r.taskToComplete;
        case AchievementType::VehicleBase:
            return evt == AchievementEvent::VehicleUsed && isBike == r.isBikeAchievement;
        case AchievementType::ProgressBase:
            return (evt == AchievementEvent::LevelChanged && r.checkLevel) ||
                   (evt == AchievementEvent::CoinsChanged && r.checkCoins);
        case AchievementType::ShoppingBase:
            // Only coin gains are ever reported, so a coin-spending record counts gains.
            return (evt == AchievementEvent::EnergyChanged && r.checkEnergySpent) ||
                   (evt == AchievementEvent::CoinsChanged && r.checkCoinsSpent);
        case AchievementType::InteractionBase:
            return evt == AchievementEvent::InteractableUsed && interactable == r.interactableType;
        // Opening records progress through HandleOpening, which reads their check marks instead of
        // the type. A record of either type in the permanent or daily list gets nothing from a
        // reported event.
        case AchievementType::CricketBase:
        case AchievementType::OpeningBase:
            return false;
    }
    return false;
}

void AchievementTracker::HandlePermanent(AchievementEvent evt, int amount, InteractableType interactable,
                                         TaskType task, bool isBike) {
    // By index: a payment inside a claim may report again while this walks, but never changes the list.
    for (size_t i = 0; i < database.achievementData.size(); ++i) {
        AchievementData& record = database.achievementData[i];
        if (!Matches(record, evt, interactable, task, isBike) || record.IsAchievementComplete()) continue;
        // The goal may be overshot once: with a goal of 10, a progress of 8 and an amount of 5
        // store 13, and the test above then skips the record on later events.
        record.IncreaseProgress(amount);
        UpdateUI(record);
        // Reached only by the event that carries the record over its goal, since complete records
        // were passed over above.
        if (record.IsAchievementComplete()) GrantPermanentReward(record);
    }
}

void AchievementTracker::GrantPermanentReward(const AchievementData& record) {
    // Completion is only noted, once; the reward waits for the claim.
    fw::Prefs& prefs = fw::Prefs::Current();
    const std::string key = DoneKey("ACH", record);
    if (prefs.GetInt(key, 0) == 1) return;
    prefs.SetInt(key, 1);
    OnAchievementUnlocked(record);
}

void AchievementTracker::HandleDaily(AchievementEvent evt, int amount, InteractableType interactable, TaskType task,
                                     bool isBike) {
    for (size_t i = 0; i < database.dailyachievementDatas.size(); ++i) {
        DailyAchievementData& record = database.dailyachievementDatas[i];
        // A daily record outside today's rotation gains nothing even when the event fits, and one
        // at its threshold stays where it is until its progress is cleared.
        if (!record.isActive || !Matches(record, evt, interactable, task, isBike) ||
            record.playerProgress >= record.achievementTreshold)
            continue;
        record.IncreaseProgress(amount);
        UpdateUI(record);
        if (record.playerProgress >= record.achievementTreshold) GrantDailyReward(record);
    }
}

void AchievementTracker::GrantDailyReward(const DailyAchievementData& record) {
    // The note is never cleared: a record is logged the first time it is ever completed, though its reward
    // can be claimed on every day it is completed.
    fw::Prefs& prefs = fw::Prefs::Current();
    const std::string key = DoneKey("DAILY", record);
    if (prefs.GetInt(key, 0) == 1) return;
    prefs.SetInt(key, 1);
    OnDailyAchievementCompleted(record);
}

void AchievementTracker::HandleOpening(AchievementEvent evt) {
    fw::Log::Info("HANDLING OPENING");
    fw::Log::Info("HANDLING OPENING 2");
    for (size_t i = 0; i < database.openingAchievements.size(); ++i) {
        OpeningAchievements& record = database.openingAchievements[i];
        fw::Log::Info("HANDLING OPENING 3");
        // A finished step ignores repeats of its event. Completion is not noted under a done key
        // as in the other families; the record simply becomes claimable.
        if (record.IsAchievementComplete()) continue;
        const bool counts = (evt == AchievementEvent::BoughtGarage && record.checkShopBought) ||
                            (evt == AchievementEvent::RepairGarage && record.checkRepairingDone) ||
                            (evt == AchievementEvent::OpenShop && record.checkOpenShop) ||
                            (evt == AchievementEvent::BuyItem && record.checkItemBought);
        fw::Log::Info(std::string("SHOULD PROGRESS: ") + (counts ? "True" : "False"));
        if (!counts) continue;
        fw::Log::Info("HANDLING OPENING 4");
        // Each step counts once, whatever amount was reported.
        record.IncreaseProgress(1);
        UpdateUI(record);
    }
}

// ---------------------------------------------------------------- claims and rewards

void AchievementTracker::ClaimAchievementReward(AchievementBase* record) {
    // A null record and one that is unfinished or already claimed end the same way, with a warning
    // and nothing changed.
    if (!record || !record->CanClaimReward()) {
        fw::Log::Warning("Cannot claim reward - achievement not eligible");
        return;
    }
    // Without a wallet to pay into, the record stays claimable rather than losing its reward.
    if (!PlayerProgressManager::instance) {
        fw::Log::Warning("[AchievementTracker] No player progress to pay the reward into; the claim waits");
        return;
    }
    // The family is found by casting because the rewards differ in shape: permanent and opening
    // records hold a list, daily ones a single reward. An empty list pays nothing, yet the record
    // is still marked as claimed.
    if (auto* permanent = dynamic_cast<AchievementData*>(record)) {
        for (const AchievementRewardClass& reward : permanent->achievementReward) GrantReward(reward, false);
        permanent->MarkRewardClaimed();
        OnAchievementClaimed(*permanent);
    } else if (auto* daily = dynamic_cast<DailyAchievementData*>(record)) {
        GrantReward(daily->achievementReward, true);
        daily->MarkRewardClaimed();
        OnDailyAchievementClaimed(*daily);
    } else if (auto* opening = dynamic_cast<OpeningAchievements*>(record)) {
        for (const AchievementRewardClass& reward : opening->achievementReward) GrantReward(reward, false);
        opening->MarkRewardClaimed();
        OnOpeningAchievementClaimed(*opening);
    }
    // Refreshed last, so that the entry sees the record already marked as claimed.
    UpdateUI(*record);
}

void AchievementTracker::GrantReward(const AchievementRewardClass& reward, bool /*isDaily*/) {
    PlayerProgressManager* progress = PlayerProgressManager::instance.Get();
    if (!progress) return;
    // Both report back to the tracker (coins gained, levels reached), which may carry other records forward.
    progress->UpdateCoins(reward.coinReward);
    progress->AddExperience(reward.expReward);
}

void AchievementTracker::OnAchievementUnlocked(const AchievementData& record) {
    fw::Log::Info("Achievement unlocked: " + std::to_string(record.achievementID));
}

void AchievementTracker::OnDailyAchievementCompleted(const DailyAchievementData& record) {
    fw::Log::Info("Daily achievement completed: " + std::to_string(record.achievementID));
}

void AchievementTracker::OnAchievementClaimed(const AchievementData& record) {
    fw::Log::Info("Achievement claimed: " + record.achievementTitle);
}

void AchievementTracker::OnDailyAchievementClaimed(const DailyAchievementData& record) {
    fw::Log::Info("Daily achievement claimed: " + record.achievementTitle);
}

void AchievementTracker::OnOpeningAchievementClaimed(const OpeningAchievements& record) {
    fw::Log::Info("Opening achievement claimed: " + record.achievementTitle);
}

// ---------------------------------------------------------------- the opening's grace period

bool AchievementTracker::IsOpeningCompleted() { return keys::Get(keys::PlayedOpening) == 1; }

// The moment is kept as decimal text in Unix seconds, which GetOpeningCompletionTimestamp parses
// back into 64 bits. The grace period is measured from it.
void AchievementTracker::SaveOpeningCompletionTimestamp() {
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.SetString(keys::OpeningCompletedTimestamp.name, std::to_string(fw::Clock::NowUnix()));
    prefs.Save();
}

// Zero stands for no known moment, whether the key is missing or its text cannot be parsed.
int64_t AchievementTracker::GetOpeningCompletionTimestamp() const {
    fw::Prefs& prefs = fw::Prefs::Current();
    if (!prefs.HasKey(keys::OpeningCompletedTimestamp.name)) return 0;
    return ParseDecimal64(prefs.GetString(keys::OpeningCompletedTimestamp.name)).value_or(0);
}

bool AchievementTracker::IsWithinOpeningGracePeriod() const {
    if (!IsOpeningCompleted()) return false;
    const int64_t completed = GetOpeningCompletionTimestamp();
    // Without a known completion time there is no grace period, so a finished opening leads
    // straight to the daily mode at the next start.
    if (completed == 0) return false;
    // The limit itself is already outside: with a period of 2 hours, 7199 seconds after completion
    // is within it and 7200 is not.
    return fw::Clock::NowUnix() - completed < OPENING_GRACE_PERIOD_HOURS * 3600;
}

void AchievementTracker::CheckGracePeriodExpiry() {
    // Tested afresh because the state may have changed during the delay. If the period is still
    // running, the opening mode simply stays.
    if (currentMode == AchievementUIMode::Daily || !IsOpeningCompleted() || IsWithinOpeningGracePeriod()) return;
    fw::Log::Info("Opening grace period expired → Switching to Daily achievements");
    SwitchFromOpeningToDailyUI();
    CancelInvoke(&AchievementTracker::CheckGracePeriodExpiry);
}

void AchievementTracker::SwitchFromOpeningToDailyUI() {
    if (currentMode == AchievementUIMode::Daily) return;
    // The opening entries sit in the same map as the daily ones and may share their identifiers,
    // so they have to go before the daily entries are added.
    DestroyEntries(dailyUI);
    currentMode = AchievementUIMode::Daily;
    // Must run before InitializeDailyUI, which builds entries only for the records marked active
    // here.
    SetupDailyRotation();
    InitializeDailyUI();
    fw::Log::Info("Switched from Opening → Daily achievements UI");
}

// ---------------------------------------------------------------- the daily rotation

void AchievementTracker::SetupDailyRotation() {
    fw::Prefs& prefs = fw::Prefs::Current();
    const std::string today = fw::Clock::TodayUtc();
    std::vector<int32_t> active;
    // The stored day decides whether to draw: a restart on the same UTC day restores the same
    // picks, while another day or a missing date draws anew.
    if (prefs.GetString(keys::DailyActiveDate.name) == today) {
        DailyActiveIds stored = ParseDailyActiveIds(prefs.GetString(keys::DailyActiveIds.name));
        // A damaged piece is skipped; the others still make the day's rotation.
        for (const std::string& piece : stored.skipped)
            fw::Log::Warning("[AchievementTracker] Skipping the unreadable daily id '" + piece + "'");
        active = std::move(stored.ids);
    } else {
        std::vector<const DailyAchievementData*> pool;
        // Pointers are shuffled rather than the records, which must stay in place because panel
        // entries point at them.
        for (const DailyAchievementData& record : database.dailyachievementDatas) pool.push_back(&record);
        Shuffle(pool);
        // A pool smaller than the maximum is taken whole, and an empty one stores an empty list.
        const size_t take = std::min(pool.size(), size_t(MAX_DAILY_ACTIVE));
        for (size_t i = 0; i < take; ++i) active.push_back(pool[i]->achievementID);
        prefs.SetString(keys::DailyActiveIds.name, JoinDailyActiveIds(active));
        prefs.SetString(keys::DailyActiveDate.name, today);
    }
    // AdoptPanelsOf compares this with the current day to tell whether a scene load needs a new
    // rotation.
    rotationDay_ = today;
    // Every daily record is set one way or the other below, so yesterday's picks are switched off
    // as well. A stored identifier that no longer belongs to a record switches nothing on, and a
    // repeated one counts once.
    const std::set<int32_t> chosen(active.begin(), active.end());
    for (DailyAchievementData& record : database.dailyachievementDatas)
        record.isActive = chosen.count(record.achievementID) > 0;
}

void AchievementTracker::DisableAllDailyAchievements() {
    for (DailyAchievementData& record : database.dailyachievementDatas) record.isActive = false;
}

void AchievementTracker::LoadAll() {
    for (AchievementData& record : database.achievementData) record.Load();
    for (DailyAchievementData& record : database.dailyachievementDatas) record.Load();
    for (OpeningAchievements& record : database.openingAchievements) record.Load();
}

// ---------------------------------------------------------------- panel entries

void AchievementTracker::UpdateUI(const AchievementBase& record) {
    // Daily and opening records share the second map, which is why the owner of a found entry
    // still has to be compared below.
    const bool permanent = dynamic_cast<const AchievementData*>(&record) != nullptr;
    auto& entries = permanent ? permanentUI : dailyUI;
    auto it = entries.find(record.achievementID);
    AchievementUI* entry = it == entries.end() ? nullptr : it->second.Get();
    // The daily entries show one family at a time; an entry of the other family with the same id is not this one.
    if (entry && entry->linkedAchievement == &record) {
        entry->UpdateUI();
        return;
    }
    fw::Log::Warning("[AchievementTracker] UI not found for achievement ID " + std::to_string(record.achievementID));
}

AchievementUI* AchievementTracker::CreateEntry(const fw::Template* entryTemplate, const fw::Ref<fw::Object>& parent,
                                               AchievementBase& record) {
    fw::Object* under = parent.Get();
    // A scene without the template or the panel gets no entry, and the records go on counting
    // without one.
    if (!entryTemplate || !under) return nullptr;
    fw::Object* o = fw::Instantiate(*entryTemplate, under);
    AchievementUI* entry = o->GetComponent<AchievementUI>();
    FW_DEV_ASSERT(entry, "AchievementTracker: the entry templates must carry an AchievementUI component");
    // Covers a run that carries on past the assertion: the new object is removed again, so that no
    // dead entry stays in the panel.
    if (!entry) {
        fw::Log::Error("[AchievementTracker] The entry template '" + entryTemplate->name() + "' has no achievement entry");
        fw::Destroy(o);
        return nullptr;
    }
    // The entry keeps a plain pointer to the record, so the database lists must not grow or be
    // reordered while entries stand.
    entry->Setup(&record);
    return entry;
}

// Adds entries without removing old ones. Callers start from cleared maps; otherwise a replaced
// entry would stay in the panel with nothing left to refresh or destroy it.
void AchievementTracker::InitializeUI() {
    for (AchievementData& record : database.achievementData)
        if (AchievementUI* entry = CreateEntry(permanentAchievementTemplate, permanentParent, record))
            permanentUI[record.achievementID] = entry;
    if (currentMode == AchievementUIMode::Daily)
        InitializeDailyUI();
    else
        InitializeOpeningUI();
}

void AchievementTracker::InitializeDailyUI() {
    // Inactive records need no entry, as HandleDaily never moves them and so never asks for a
    // refresh.
    for (DailyAchievementData& record : database.dailyachievementDatas)
        if (record.isActive)
            if (AchievementUI* entry = CreateEntry(dailyAchievementTemplate, dailyParent, record))
                dailyUI[record.achievementID] = entry;
    ShowDailyHeading();
    fw::Log::Info("Daily achievements UI initialized");
}

void AchievementTracker::InitializeOpeningUI() {
    // The opening borrows the daily template, parent and map; all its records are shown, with no
    // rotation.
    for (OpeningAchievements& record : database.openingAchievements)
        if (AchievementUI* entry = CreateEntry(dailyAchievementTemplate, dailyParent, record))
            dailyUI[record.achievementID] = entry;
    ShowDailyHeading();
    fw::Log::Info("Opening achievements UI initialized");
}

// Reads currentMode, so the mode has to be set before the entries are built. A scene without the
// heading label is left alone.
void AchievementTracker::ShowDailyHeading() {
    if (fw::Label* heading = dailyHeadingText.Get())
        heading->text = currentMode == AchievementUIMode::Daily ? dailyHeading : openingHeading;
}

void AchievementTracker::DestroyEntries(std::map<int32_t, fw::Ref<AchievementUI>>& entries) {
    for (auto& [id, ref] : entries)
        if (AchievementUI* entry = ref.Get()) {
            // Unlinked first, so an entry that outlives this call no longer points at a record
            // that may be gone.
            entry->linkedAchievement = nullptr;
            fw::Destroy(&entry->object());
        }
    // References to entries that went with their scene are dropped here too, though there was
    // nothing left to destroy.
    entries.clear();
}

}  // namespace ferrowind
