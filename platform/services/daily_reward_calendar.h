#pragma once
// The daily-reward calendar: a row of days, each with its reward (an amount of coins or energy, read from
// content), claimed one a UTC day in order. It keeps its progress in one stored setting, works out each
// day's claim state from the engine's wall clock, and refreshes one view entry per day: labels, the claim
// button on the day that can be claimed now and a mark on the claimed ones. What a claim pays, and how the
// entries are dressed when the view starts, are hooks the game sets.
//
// A claim needs a UTC day later than the last claimed one, so setting the clock back never gives a second
// claim. After the last day the row starts again at day 1. A day missed between two claims starts the
// streak again at day 1 unless the content keeps it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/daily_reward_content.h"
#include "platform/storage/json.h"

namespace fw {

class Button;
class Image;
class Label;

// The claim state of a day as the calendar reports it (32-bit, numbered as stored by callers).
enum class DailyRewardState : int32_t { Available = 0, Unavailable = 1, Claimed = 2 };
// "Available", "Unavailable", "Claimed", or "Unknown" for any other value.
const char* DailyRewardStateName(int32_t state);

// The stored progress: how many days of the current row are claimed and the UTC day of the last claim.
struct DailyRewardProgress {
    int32_t claimedDays = 0;
    std::string lastClaimDate;  // "yyyyMMdd", empty before the first claim
};
FW_JSON_RECORD(DailyRewardProgress, claimedDays, lastClaimDate)

// Days since 1970-01-01 of a "yyyyMMdd" date, or nothing if it is not a real date.
std::optional<int64_t> UtcDayNumber(const std::string& yyyymmdd);

// One day's entry of the calendar's view: its parts, wired by whoever builds the view.
class DailyRewardEntry : public Component {
public:
    int32_t day = 0;
    int32_t state = int32_t(DailyRewardState::Unavailable);
    Ref<Image> imageReward;  // the day's picture
    Ref<Label> dayText, rewardText, unitText;
    Ref<Image> unitIcon;
    Ref<Button> claimButton;    // shown on the day to claim
    Ref<Object> claimedMark;    // shown on claimed days
};

class DailyRewardCalendar : public Component {
public:
    DailyRewardContent content;
    // The stored setting that holds the progress, and where an unreadable one is kept aside.
    std::string progressKey;
    std::string asideKey;
    std::vector<Ref<DailyRewardEntry>> entries;  // entry i shows content.days[i]

    // Run once at the end of the view's start, after its first refresh.
    std::function<void(DailyRewardCalendar&)> onViewStarted;
    // Pays a claimed reward.
    std::function<void(const DailyReward&)> onClaimed;

    // The state of day index i (0-based) at this moment of the wall clock.
    DailyRewardState StateOf(int index) const;
    // The index of the day that can be claimed now, or -1.
    int ClaimableIndex() const;
    // Claims the day that can be claimed now, stores it and pays it; false (logged) when none can be.
    bool Claim();
    // Writes every entry's labels, claim button and mark for its state.
    void Refresh();
    const DailyRewardProgress& progress() const { return progress_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The progress as the clock reads today: the claimed count of the current row and whether today can claim.
    struct Reading {
        int claimed = 0;
        bool canClaim = false;
    };
    Reading Read() const;
    void LoadProgress();

    DailyRewardProgress progress_;
    std::string shownDay_;
    double nextDayCheck_ = 0;
};

}  // namespace fw
