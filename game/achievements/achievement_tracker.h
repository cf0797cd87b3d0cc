#pragma once
// The one place gameplay events become achievement progress: it counts them into the permanent, opening and
// daily records, notes completions, pays claimed rewards and keeps the panel entries up to date.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/achievements/achievement_ui.h"
#include "game/achievements/achievements_data_base.h"
#include "game/achievements/list_extensions.h"
#include "game/core/vocabulary.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/ui/label.h"

namespace ferrowind {

// One tracker lives across scene loads; the copy a reloaded scene creates hands it that scene's panels and
// removes itself.
class AchievementTracker : public fw::Component {
public:
    enum class AchievementUIMode : int32_t { Opening = 0, Daily = 1 };

    static inline fw::Ref<AchievementTracker> Instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::DuplicateDestroysObject;

    static constexpr int MAX_DAILY_ACTIVE = 4;
    // Its stored keys (the daily rotation, the end of the opening, the completion notes) are declared in
    // game/core/stored_keys.h.
    static constexpr int64_t OPENING_GRACE_PERIOD_HOURS = 24;
    // The one delayed look at the grace period, after creation.
    static constexpr float kGraceCheckDelay = 60;

    AchievementUIMode currentMode = AchievementUIMode::Opening;
    AchievementsDataBase database;
    const fw::Template* permanentAchievementTemplate = nullptr;
    const fw::Template* dailyAchievementTemplate = nullptr;
    fw::Ref<fw::Object> permanentParent;
    fw::Ref<fw::Object> dailyParent;
    std::map<int32_t, fw::Ref<AchievementUI>> permanentUI;
    std::map<int32_t, fw::Ref<AchievementUI>> dailyUI;
    // The heading over the daily entries, which names the family they show (optional).
    fw::Ref<fw::Label> dailyHeadingText;
    std::string openingHeading = "GETTING STARTED";
    std::string dailyHeading = "DAILY CHALLENGES";

    // Every reporter's entry point. Only the arguments the matching rules name matter for an event; the
    // others are placeholders (Vehicle, PunctureFix, false). Progress is stored before it returns, and it may
    // be entered again from inside a claim (the payment reports coins and levels).
    void ReportEvent(AchievementEvent evt, int amount, InteractableType interactable, TaskType task, bool isBike);
    // Called by a panel entry's claim button: pays the record's rewards and marks it claimed.
    void ClaimAchievementReward(AchievementBase* record);

    // The opening sequence calls this as it ends; written to storage at once.
    void SaveOpeningCompletionTimestamp();
    int64_t GetOpeningCompletionTimestamp() const;
    bool IsWithinOpeningGracePeriod() const;
    static bool IsOpeningCompleted();

    bool Matches(const AchievementBase& record, AchievementEvent evt, InteractableType interactable, TaskType task,
                 bool isBike) const;
    void UpdateUI(const AchievementBase& record);

    void CheckGracePeriodExpiry();
    void SwitchFromOpeningToDailyUI();
    void SetupDailyRotation();
    void DisableAllDailyAchievements();
    void LoadAll();
    void InitializeUI();
    void InitializeOpeningUI();
    void InitializeDailyUI();
    // The surviving tracker takes a reloaded scene's panel parents, templates and heading from that scene's
    // copy, and builds its entries there.
    void AdoptPanelsOf(const AchievementTracker& copy);

    template <class T>
    static void Shuffle(std::vector<T>& list) { ListExtensions::Shuffle(list); }

protected:
    virtual void GrantReward(const AchievementRewardClass& reward, bool isDaily);
    virtual void OnAchievementUnlocked(const AchievementData& record);
    virtual void OnDailyAchievementCompleted(const DailyAchievementData& record);
    virtual void OnAchievementClaimed(const AchievementData& record);
    virtual void OnDailyAchievementClaimed(const DailyAchievementData& record);
    virtual void OnOpeningAchievementClaimed(const OpeningAchievements& record);

    void Awake() override;
    void OnDestroy() override;

private:
    void HandlePermanent(AchievementEvent evt, int amount, InteractableType interactable, TaskType task, bool isBike);
    void HandleDaily(AchievementEvent evt, int amount, InteractableType interactable, TaskType task, bool isBike);
    void HandleOpening(AchievementEvent evt);
    void GrantPermanentReward(const AchievementData& record);
    void GrantDailyReward(const DailyAchievementData& record);
    AchievementUI* CreateEntry(const fw::Template* entryTemplate, const fw::Ref<fw::Object>& parent,
                               AchievementBase& record);
    void ShowDailyHeading();
    // Unlinks and destroys the entries of a map, then empties it.
    static void DestroyEntries(std::map<int32_t, fw::Ref<AchievementUI>>& entries);
    // The UTC day the daily rotation was last set up for.
    std::string rotationDay_;
};

}  // namespace ferrowind
