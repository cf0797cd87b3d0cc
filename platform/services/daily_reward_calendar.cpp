/*
 * Turns a stored count, the last claim date and today's UTC date into the state of each day in a
 * reward row. Awake loads the progress, Start draws the entries and Update redraws them when the
 * date changes. StateOf, ClaimableIndex and Claim all rest on Read, which works the row out afresh
 * and changes nothing, so a restarted row is stored only by the next claim. Claim writes the new
 * progress before it calls the payment hook and redraws.
 */
#include "platform/services/daily_reward_calendar.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace fw {

const char* DailyRewardStateName(int32_t state) {
    switch (state) {
        case int32_t(DailyRewardState::Available): return "Available";
        case int32_t(DailyRewardState::Unavailable): return "Unavailable";
        case int32_t(DailyRewardState::Claimed): return "Claimed";
        default: return "Unknown";
    }
}

std::optional<int64_t> UtcDayNumber(const std::string& s) {
    if (s.size() != 8) return std::nullopt;
    // With only digits left, std::stoi below cannot throw or take a sign.
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(4, 2)), d = std::stoi(s.substr(6, 2));
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes kDays. February gets its extra day here, so 20240229
    // passes and 20230229 does not.
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
    // Days from the civil date (proleptic Gregorian), counted from 1970-01-01.
    y -= m <= 2;
    // Years run from March here, so the leap day falls at the end. 20240301 gives era 5, yoe 24,
    // doy 0 and doe 8766, so the result is 730485 + 8766 - 719468 = 19783.
    int64_t era = y / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The progress is read here alone, so progressKey and asideKey must be set before Awake runs.
void DailyRewardCalendar::Awake() { LoadProgress(); }

void DailyRewardCalendar::LoadProgress() {
    progress_ = {};
    if (progressKey.empty()) return;
    Prefs& prefs = Prefs::Current();
    if (!prefs.HasKey(progressKey)) return;
    std::string raw = prefs.GetString(progressKey);
    std::string problem;
    auto parsed = FromJson<DailyRewardProgress>(raw);
    if (!parsed.ok()) {
        problem = raw.empty() ? "it is not text" : parsed.error();
    } else {
        // Count and date must both be set or both be blank: Read takes a blank date as a row not
        // yet begun, so a count of 3 without a date would be ignored.
        const DailyRewardProgress& p = parsed.value();
        // A row longer than today's content is read as complete (see Read), not thrown away: the content
        // may have been shortened, or failed to load this time.
        if (p.claimedDays < 0 || p.claimedDays > 1000)
            problem = "claimedDays " + std::to_string(p.claimedDays) + " is out of range";
        else if (!p.lastClaimDate.empty() && !UtcDayNumber(p.lastClaimDate))
            problem = "lastClaimDate '" + p.lastClaimDate + "' is not a date";
        else if (p.lastClaimDate.empty() != (p.claimedDays == 0))
            problem = "the claimed days and the last claim disagree";
    }
    if (problem.empty()) {
        progress_ = std::move(parsed).value();
        return;
    }
    // Keep what was there for a look later, and start a fresh calendar.
    if (!asideKey.empty()) prefs.SetString(asideKey, raw);
    // Without the key, the next load starts from empty progress instead of meeting the same damage
    // again.
    prefs.DeleteKey(progressKey);
    Log::Error("Daily rewards: the stored calendar does not parse (" + problem + "); it is kept under " +
               asideKey + " and a fresh calendar starts");
}

DailyRewardCalendar::Reading DailyRewardCalendar::Read() const {
    Reading r;
    int count = int(content.days.size());
    if (count == 0) return r;
    if (progress_.lastClaimDate.empty()) {
        r.canClaim = true;
        return r;
    }
    std::optional<int64_t> last = UtcDayNumber(progress_.lastClaimDate);
    std::optional<int64_t> today = UtcDayNumber(Clock::TodayUtc());
    // With 7 days stored and 5 in the content, the row shows 5 claimed.
    r.claimed = std::min(progress_.claimedDays, int32_t(count));
    if (!last || !today) return r;
    // The same day, or a clock set back to before the last claim: nothing more today.
    if (*today <= *last) return r;
    r.canClaim = true;
    // After a claim on day number 100, day 101 continues the row and day 102 counts as missed. A
    // full row goes back to 0 only once a new day opens, so its marks stay up on the day of the
    // last claim.
    bool missed = *today > *last + 1 && content.missedDay != "keep";
    if (missed || r.claimed >= count) r.claimed = 0;
    return r;
}

// With 2 claimed and a claim open, indexes 0 and 1 are Claimed, 2 is Available and the later ones
// Unavailable; after today's claim no index is Available.
DailyRewardState DailyRewardCalendar::StateOf(int index) const {
    Reading r = Read();
    if (index < r.claimed) return DailyRewardState::Claimed;
    if (index == r.claimed && r.canClaim) return DailyRewardState::Available;
    return DailyRewardState::Unavailable;
}

int DailyRewardCalendar::ClaimableIndex() const {
    Reading r = Read();
    return r.canClaim && r.claimed < int(content.days.size()) ? r.claimed : -1;
}

bool DailyRewardCalendar::Claim() {
    int index = ClaimableIndex();
    if (index < 0) {
        Log::Warning("Daily rewards: nothing to claim today; the next day opens after midnight UTC");
        return false;
    }
    // Set from the index, not by adding one to the old count, because Read may have restarted the
    // row: a stored 7 of 7 becomes 1. The date changes before the hook runs, so a second Claim
    // from inside it finds nothing open.
    progress_.claimedDays = index + 1;
    progress_.lastClaimDate = Clock::TodayUtc();
    if (!progressKey.empty()) Prefs::Current().SetString(progressKey, ToJson(progress_));
    if (onClaimed) onClaimed(content.days[size_t(index)]);
    Refresh();
    return true;
}

void DailyRewardCalendar::Refresh() {
    // Update compares against this date to notice a new day.
    shownDay_ = Clock::TodayUtc();
    for (size_t i = 0; i < entries.size(); ++i) {
        DailyRewardEntry* e = entries[i].Get();
        if (!e) continue;
        bool has = i < content.days.size();
        e->day = int32_t(i + 1);
        e->state = int32_t(has ? StateOf(int(i)) : DailyRewardState::Unavailable);
        if (Label* l = e->dayText.Get()) l->text = "DAY " + std::to_string(i + 1);
        if (Label* l = e->rewardText.Get()) l->text = has ? std::to_string(content.days[i].amount) : "";
        if (Label* l = e->unitText.Get()) l->text = has ? content.days[i].unit : "";
        // An entry past the end of the content has its texts blanked but keeps the sprite it had.
        if (Image* icon = e->unitIcon.Get(); icon && has) icon->sprite = content.days[i].icon;
        if (Button* b = e->claimButton.Get()) b->object().SetActive(e->state == int32_t(DailyRewardState::Available));
        if (Object* mark = e->claimedMark.Get()) mark->SetActive(e->state == int32_t(DailyRewardState::Claimed));
    }
}

void DailyRewardCalendar::Start() {
    Refresh();
    if (onViewStarted) onViewStarted(*this);
}

void DailyRewardCalendar::Update() {
    // A new UTC day while the view is open makes its day claimable; looked at once a real second.
    if (Time::UnscaledTime() < nextDayCheck_) return;
    nextDayCheck_ = Time::UnscaledTime() + 1.0;
    // Any difference counts, so a clock set back also redraws the row.
    if (Clock::TodayUtc() != shownDay_) Refresh();
}

}  // namespace fw
