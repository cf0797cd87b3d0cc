#pragma once
// A tracker on two list panels, built the way the workshop builds it, with a wallet to pay rewards into;
// records made in one line; and the opening's stored state.
#include <algorithm>
#include <string>
#include <string_view>

#include "game/achievements/achievement_tracker.h"
#include "game/progress/player_progress_manager.h"
#include "game/scenes/workshop_achievements.h"
#include "game/core/stored_keys.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/vertical_layout_group.h"

namespace achievement_test {

using namespace ferrowind;

inline AchievementData Permanent(int32_t id, AchievementType type, int32_t goal) {
    AchievementData r;
    r.achievementID = id;
    r.typeOfAchievement = type;
    r.finalFlag = goal;
    r.achievementTitle = "Permanent " + std::to_string(id);
    return r;
}

inline DailyAchievementData Daily(int32_t id, AchievementType type, int32_t goal) {
    DailyAchievementData r;
    r.achievementID = id;
    r.typeOfAchievement = type;
    r.achievementTreshold = goal;
    r.achievementTitle = "Daily " + std::to_string(id);
    return r;
}

inline OpeningAchievements Opening(int32_t id, int32_t flag, int32_t shown) {
    OpeningAchievements r;
    r.achievementID = id;
    r.typeOfAchievement = AchievementType::OpeningBase;
    r.achievementFlag = flag;
    r.achievementTreshold = shown;
    r.achievementTitle = "Opening " + std::to_string(id);
    return r;
}

// Daily records that all count talking to a customer.
inline AchievementsDataBase TalkingDailies(int count) {
    AchievementsDataBase db;
    for (int i = 1; i <= count; ++i) {
        DailyAchievementData d = Daily(i * 10, AchievementType::InteractionBase, 5);
        d.interactableType = InteractableType::Person;
        db.dailyachievementDatas.push_back(d);
    }
    return db;
}

// The opening ended `secondsAgo` seconds ago (a negative value: ended with no timestamp stored).
inline void FinishOpening(int64_t secondsAgo) {
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    if (secondsAgo >= 0)
        fw::Prefs::Current().SetString(keys::OpeningCompletedTimestamp.name,
                                       std::to_string(fw::Clock::NowUnix() - secondsAgo));
}

inline int LogCount(std::string_view text) {
    const auto& lines = fw::Log::Captured();
    return int(std::count_if(lines.begin(), lines.end(), [&](const fw::LogLine& l) { return l.text == text; }));
}

inline void Report(AchievementTracker& t, AchievementEvent evt, int amount = 1,
                   InteractableType interactable = InteractableType::Vehicle, TaskType task = TaskType::PunctureFix,
                   bool isBike = false) {
    t.ReportEvent(evt, amount, interactable, task, isBike);
}

struct TrackerWorld {
    fw::TestWorld world;
    fw::Ref<fw::Object> permanentList, dailyList;
    fw::Ref<PlayerProgressManager> progress;

    // A tracker (and, on a fresh engine, the panels and wallet) built and awake; the first one of an engine
    // becomes the live one.
    AchievementTracker* Create(AchievementsDataBase db, bool withPanels = true) {
        fw::Engine& e = world.engine();
        e.BeginBuild();
        if (!progress) {
            progress = e.CreateObject("Progress")->AddComponent<PlayerProgressManager>();
            progress->experienceToNextLevel = 100000;  // no level-up rewards mixed into the coin counts
        }
        if (withPanels) {
            fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Lists");
            permanentList = List(canvas->object(), "Permanent List", fw::Anchor::Left);
            dailyList = List(canvas->object(), "Daily List", fw::Anchor::Right);
        }
        auto* t = e.CreateObject("Achievement Tracker")->AddComponent<AchievementTracker>();
        t->database = std::move(db);
        t->permanentAchievementTemplate = &e.RegisterTemplate("Achievement Entry", BuildAchievementEntry);
        t->dailyAchievementTemplate = &e.RegisterTemplate("Daily Achievement Entry", BuildAchievementEntry);
        if (withPanels) {
            t->permanentParent = permanentList;
            t->dailyParent = dailyList;
        }
        e.EndBuild();
        world.Step();
        return t;
    }

    static fw::Object* List(fw::Object& canvas, const std::string& name, fw::Anchor side) {
        fw::Object* o = fw::UiFactory::CreateObject(canvas, name);
        fw::RectTransform::Of(*o).SetAnchored(side, {0, 0}, {620, 700});
        o->AddComponent<fw::VerticalLayoutGroup>()->spacing = 4;
        return o;
    }

    // The stored settings as a restart finds them, on a new engine with a differently seeded generator.
    void Restart() {
        world.Restart();
        fw::Random::Seed(4242);
    }
};

}  // namespace achievement_test
