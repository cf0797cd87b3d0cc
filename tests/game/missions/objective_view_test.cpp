// The objective panel of the built workshop: a task's texts appear only once the panel has slid out and
// back, on real time; a new task mid-animation starts it over; the panel hides on completion; a long text
// wraps inside it and the panel grows to fit.
#include "game/missions/objective_view_handler.h"

#include <gtest/gtest.h>

#include "platform/storage/prefs.h"

#include "game/core/game_manager.h"
#include "game/missions/performing_quest_template.h"
#include "game/scenes/workshop_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/overlay_painter.h"
#include "platform/ui/text_metrics.h"
#include "platform/testing/test_world.h"
#include "platform/ui/rect_transform.h"

using namespace ferrowind;

namespace {

ObjectiveViewHandler* LoadWorkshop(fw::TestWorld& world) {
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    return ObjectiveViewHandler::instance.Get();
}

QuestsBase* Task(fw::TestWorld& world, const char* heading, const char* description) {
    auto* t = world.engine().CreateObject(heading)->AddComponent<PerformingQuestTemplate>();
    t->missionHeading = heading;
    t->missionDescription = description;
    return t;
}

}  // namespace

TEST(ObjectiveView, TextsShowOnlyAfterTheBadgeAndTheSlideOut) {
    fw::TestWorld world;
    ObjectiveViewHandler* view = LoadWorkshop(world);
    ASSERT_NE(view, nullptr);
    // Hidden from the start until a task begins.
    EXPECT_FALSE(view->objectiveRef->activeSelf());
    EXPECT_TRUE(fw::Log::Contains("Reverting Objective View to Default"));

    fw::RectTransform& panel = fw::RectTransform::Of(*view->objectiveRef);
    float rest = fw::RectTransform::Of(*view->moveToLocation).anchoredPosition.x;
    float out = fw::RectTransform::Of(*view->moveFromLocation).anchoredPosition.x;
    ASSERT_NE(rest, out);
    fw::Object& badge = view->checkMarkImage->object();

    // Paused: the animation runs on real time all the same.
    fw::Time::SetTimeScale(0);
    view->UpdateQuest(Task(world, "Grab the wrench", "Take the wrench from the tool rack."));
    EXPECT_TRUE(view->objectiveRef->activeSelf());
    EXPECT_EQ(view->headingText->text, "Grab the wrench");
    EXPECT_EQ(view->descrText->text, "Take the wrench from the tool rack.");
    float badgeMax = 0;
    float furthest = rest;
    // 1.2 s: badge up and down, then the slide out.
    for (int f = 0; f < 72; ++f) {
        world.Step();
        badgeMax = std::max(badgeMax, badge.transform.localScale.x);
        if (std::abs(panel.anchoredPosition.x - rest) > std::abs(furthest - rest)) furthest = panel.anchoredPosition.x;
        ASSERT_FALSE(view->headingText->object().activeSelf()) << "frame " << f;
        ASSERT_FALSE(view->descrText->object().activeSelf()) << "frame " << f;
    }
    EXPECT_NEAR(badgeMax, 1, 0.05f);
    EXPECT_NE(furthest, rest);
    ASSERT_TRUE(world.StepUntil(12, [&] { return view->headingText->object().activeSelf(); }));
    EXPECT_TRUE(view->descrText->object().activeSelf());
    EXPECT_NEAR(panel.anchoredPosition.x, out, 1);
    // And back to rest by 1.5 s, the badge gone again.
    world.StepRealSeconds(0.3f);
    EXPECT_EQ(panel.anchoredPosition.x, rest);
    EXPECT_EQ(badge.transform.localScale.x, 0);
    fw::Time::SetTimeScale(1);
}

TEST(ObjectiveView, ANewTaskMidAnimationStartsItOverAndCompletionHidesThePanel) {
    fw::TestWorld world;
    ObjectiveViewHandler* view = LoadWorkshop(world);
    ASSERT_NE(view, nullptr);
    view->UpdateQuest(Task(world, "First", "first task"));
    world.StepRealSeconds(1.1f);
    view->UpdateQuest(Task(world, "Second", "second task"));
    EXPECT_EQ(view->headingText->text, "Second");
    // The first animation would have shown the texts at 1.25 s; only the second one's timing counts now.
    world.StepRealSeconds(1.0f);
    EXPECT_FALSE(view->headingText->object().activeSelf());
    world.StepRealSeconds(0.5f);
    EXPECT_TRUE(view->headingText->object().activeSelf());

    view->UpdateQuest(Task(world, "Third", "third task"));
    world.StepRealSeconds(0.2f);
    view->SetEnabled(false);  // the running animation dies with the component's switch
    world.StepRealSeconds(2);
    EXPECT_FALSE(view->headingText->object().activeSelf());
    view->SetEnabled(true);

    view->RevertToDefault();
    EXPECT_FALSE(view->objectiveRef->activeSelf());
}

TEST(ObjectiveView, ALongTaskWrapsInsideThePanelWhichGrowsAndPushesTheColumnDown) {
    fw::TestWorld world;
    // Past the opening, so the column's buttons are all there.
    for (const char* key : {"PlayedOpening", "PlayedCricket", "PlayedBefore"}) fw::Prefs::Current().SetInt(key, 1);
    fw::OverlayPainter painter;  // the renderer's own line breaking
    ObjectiveViewHandler* view = LoadWorkshop(world);
    ASSERT_NE(view, nullptr);
    GameManager* hub = GameManager::instance.Get();
    ASSERT_NE(hub, nullptr);
    SetShown(hub->gameplayPanel, true);
    fw::Object* below = world.engine().FindObject("Achievements Button");
    ASSERT_NE(below, nullptr);
    fw::Transform* backTransform = view->objectiveRef->transform.Find("Objective Panel Back");
    ASSERT_NE(backTransform, nullptr);
    fw::Object& back = backTransform->object();

    auto inside = [](const fw::Rect& in, const fw::Rect& out) {
        return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
               in.y + in.height <= out.y + out.height + 0.5f;
    };
    struct Case {
        const char* heading;
        const char* description;
        bool grows;
    };
    const Case cases[] = {
        {"Fix the puncture",
         "Carry the wheel to the water basin, lay it in and turn it slowly until the bubbles show where the air "
         "escapes, then fetch a patch from the shelf by the wall and press it firmly onto the leak before you "
         "lift the mended wheel out again and fit it back on the customer's vehicle.",
         true},
        {"Grab the wrench", "Take the wrench.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        view->UpdateQuest(Task(world, c.heading, c.description));
        world.StepRealSeconds(2);
        const fw::Rect panel = fw::RectTransform::Of(back).ScreenRect();
        const float k = fw::RectTransform::Of(back).ScreenRect().height / fw::RectTransform::Of(*view->objectiveRef).sizeDelta.y;
        for (fw::Label* label : {view->headingText.Get(), view->descrText.Get()}) {
            SCOPED_TRACE(label->object().name);
            fw::Rect box = fw::RectTransform::Of(label->object()).ScreenRect();
            EXPECT_TRUE(inside(box, panel));
            // Every wrapped line fits the label's box.
            EXPECT_LE(fw::PreferredHeight(*label, box.width / k) * k, box.height + 0.5f);
        }
        EXPECT_EQ(fw::RectTransform::Of(*view->objectiveRef).sizeDelta.y > view->minPanelHeight, c.grows);
        // The next thing in the left column starts under the panel.
        fw::Rect next = fw::RectTransform::Of(*below).ScreenRect();
        EXPECT_LE(next.y + next.height, panel.y);
    }
}
