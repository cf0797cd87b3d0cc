// Sticker removal in the built workshop on a real customer car: the sticker placed when the talk ends, the
// scraper opening the close-up with the tools panel, and the tools dragged with the mouse over the sticker
// through the close-up camera: the scrape and the polish take their time, the mission moves on once per
// stage and in order whichever tool gets there first, and the sticker never fades back up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/jobs/stickers/car_sticker_handler.h"
#include "game/jobs/stickers/finger_move_on_mesh.h"
#include "game/jobs/stickers/sticker_disappear_handler.h"
#include "game/missions/quests_base.h"
#include "game/missions/quests_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/testing/test_world.h"
#include "platform/ui/label.h"
#include "support/customer_arrival.h"

using namespace ferrowind;

namespace {

struct StickerVisit {
    fw::TestWorld* world = nullptr;
    GameManager* hub = nullptr;
    QuestsManager* quests = nullptr;
    CarDataHolder* car = nullptr;
    CarStickerHandler* stickers = nullptr;
    StickerDisappearHandler* fade = nullptr;
    InteractableData* scraper = nullptr;
    InteractableData* vehicle = nullptr;
    InteractionHandler* hands = nullptr;
    std::vector<float> opacities;  // every frame the mouse worked the sticker

    int Task() const { return quests->_currentTaskIndex; }
    std::string Heading() const { return quests->_activeQuest ? quests->_activeQuest->missionHeading : ""; }
    void UseScraper() {
        hands->holdingInteractable = scraper;
        hands->Interact(vehicle);
    }
    // The mouse pressed over the sticker's middle as the close-up camera sees it, held for `frames`
    // frames (or until the view is back with the player) and let go.
    void Drag(int frames) {
        fw::Camera* cam = hub->animationCamera.Get();
        fw::Vec3 at = cam->WorldToScreenPoint(fade->transform().Position());
        fw::Input::SetMousePosition({at.x, at.y});
        fw::Input::PressMouse(0);
        for (int i = 0; i < frames && !stickers->doneRemoving; ++i) {
            // A small wiggle, as a hand scrubs.
            fw::Input::SetMousePosition({at.x + float(i % 5) * 2, at.y});
            world->Step();
            opacities.push_back(fade->Opacity());
        }
        fw::Input::ReleaseMouse(0);
        world->Step(2);
    }
};

StickerVisit Arrive(fw::TestWorld& world) {
    ferrowind::testing::CustomerArrival a = ferrowind::testing::ArriveFor(world, TaskType::StickerRemove, SpawnSettings::OnlyCars);
    StickerVisit v;
    v.world = &world;
    v.hub = a.hub;
    v.quests = a.quests;
    v.hands = a.hands;
    v.car = a.car;
    fw::Object* car = &v.car->object();
    v.stickers = car->GetComponent<CarStickerHandler>();
    v.fade = v.stickers && v.stickers->stickerObject ? v.stickers->stickerObject->GetComponent<StickerDisappearHandler>() : nullptr;
    v.vehicle = car->GetComponent<InteractableData>();
    v.scraper = v.hub->GetToolObject(InteractableType::StickerRemover)->GetComponent<InteractableData>();
    v.quests->CheckPickup(v.car->GetSpawnedCharacter()->GetComponent<InteractableData>());
    v.quests->CheckPickup(v.scraper);
    v.car->ChangeCarLocationFix();
    v.car->CheckMissionType();
    world.Step();
    return v;
}

}  // namespace

TEST(StickerJob, ScraperOpensTheCloseUpAndScrapeThenPolishTakeTheirTime) {
    fw::TestWorld world;
    StickerVisit v = Arrive(world);
    ASSERT_TRUE(v.stickers && v.fade) << "every car the mission brings carries a sticker";
    ASSERT_TRUE(v.stickers->stickerObject->activeSelf()) << "the sticker is placed when the talk ends";
    EXPECT_FALSE(v.stickers->stickerSpriteRenderer->picture.empty());
    EXPECT_NEAR(v.fade->Opacity(), 1, 1e-6);
    EXPECT_EQ(v.Heading(), "Get at the sticker");

    v.UseScraper();
    world.Step(2);
    EXPECT_TRUE(v.hub->toolsPanel->activeInHierarchy());
    EXPECT_FALSE(v.hub->playerCamera->enabled());
    EXPECT_TRUE(v.stickers->stickerRemoverPlaceholder->activeSelf());
    EXPECT_FALSE(v.stickers->polishPlaceholder->activeSelf());
    EXPECT_EQ(v.Heading(), "Scrape the sticker");
    const int scrapeTask = v.Task();

    // Scraping: 1 -> 0.25 at 2 a second is 0.375 s of contact (22.5 frames); then it rests at the trace.
    v.Drag(40);
    const auto frames = [&](float above) {
        int n = 0;
        for (float a : v.opacities) n += a > above + 1e-4f;
        return n;
    };
    EXPECT_NEAR(v.fade->Opacity(), 0.25f, 1e-5);
    EXPECT_NEAR(frames(0.25f) * world.frameDelta(), 0.375f, 3 * world.frameDelta());
    EXPECT_EQ(v.Task(), scrapeTask + 1);
    EXPECT_EQ(v.Heading(), "Polish the paint");
    // Scraping the trace again only makes the noise.
    v.Drag(20);
    EXPECT_EQ(v.Task(), scrapeTask + 1);

    v.hub->SetAsPolish();
    EXPECT_TRUE(v.stickers->polishPlaceholder->activeSelf());
    EXPECT_FALSE(v.stickers->stickerRemoverPlaceholder->activeSelf());
    v.opacities.clear();
    v.Drag(40);
    // Polishing: 0.25 -> 0 is 0.125 s more.
    EXPECT_NEAR(frames(0) * world.frameDelta(), 0.125f, 3 * world.frameDelta());
    EXPECT_TRUE(v.stickers->doneRemoving);
    EXPECT_FALSE(v.stickers->stickerObject->GetComponent<fw::BoxCollider>()->enabled());
    EXPECT_TRUE(v.hub->playerCamera->enabled());
    EXPECT_FALSE(v.hub->toolsPanel->activeInHierarchy());
    EXPECT_EQ(v.Task(), scrapeTask + 2);
    EXPECT_EQ(v.Heading(), "Hand the vehicle back") << "the closing talk is still to come";

    // Once gone, the scraper is refused.
    v.UseScraper();
    EXPECT_EQ(v.hub->confirmationHeadingText->text, "ALREADY COMPLETED");
}

TEST(StickerJob, EveryInterleavingOfTheToolsAdvancesTwiceInOrderAndNeverFadesBackUp) {
    // Each step: the tool (true: scraper) and how many frames it is dragged.
    struct Case {
        const char* name;
        std::vector<std::pair<bool, int>> drags;
    };
    const std::vector<Case> cases = {
        {"scrape, then polish", {{true, 40}, {false, 40}}},
        {"polish a fresh sticker", {{false, 80}}},
        {"polish interrupts a scrape", {{true, 10}, {false, 80}}},
        {"scrape after a partial polish", {{false, 4}, {true, 30}, {false, 80}}},
        {"back and forth", {{true, 8}, {false, 3}, {true, 20}, {false, 2}, {true, 10}, {false, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::TestWorld world;
        StickerVisit v = Arrive(world);
        ASSERT_TRUE(v.stickers && v.fade);
        v.UseScraper();
        world.Step(2);
        const int scrapeTask = v.Task();
        float last = 1;
        bool scrapeSeen = false;
        for (auto [scraper, frames] : c.drags) {
            if (v.stickers->doneRemoving) break;
            if (scraper) v.hub->SetAsStickerRemover();
            else v.hub->SetAsPolish();
            v.opacities.clear();
            v.Drag(frames);
            for (float a : v.opacities) {
                EXPECT_LE(a, last + 1e-6f) << "the sticker faded back up";
                last = a;
            }
            // The first advance comes as soon as the trace is reached, never before.
            if (v.fade->Opacity() <= 0.25f + 1e-5f) scrapeSeen = true;
            EXPECT_EQ(v.Task(), scrapeTask + (v.stickers->doneRemoving ? 2 : scrapeSeen ? 1 : 0));
        }
        EXPECT_TRUE(v.stickers->doneRemoving);
        EXPECT_EQ(v.Task(), scrapeTask + 2);
        EXPECT_EQ(v.Heading(), "Hand the vehicle back");
    }
}

TEST(StickerJob, AToolOnlyWorksWhileDraggedAndLettingGoStopsTheSoundButNotTheFade) {
    fw::TestWorld world;
    StickerVisit v = Arrive(world);
    ASSERT_TRUE(v.stickers && v.fade);
    v.UseScraper();
    world.Step(2);
    const int scrapeTask = v.Task();

    // The scraper laid on the sticker by hand, with no finger on it, does nothing.
    fw::Object* scraper = v.stickers->stickerRemoverPlaceholder.Get();
    scraper->transform.SetPosition(v.fade->transform().Position() - v.fade->transform().Forward() * 0.02f);
    world.Step(20);
    EXPECT_NEAR(v.fade->Opacity(), 1, 1e-6);
    EXPECT_EQ(v.fade->CurrentAudio(), nullptr);

    // A few frames of scraping: the scraping sound plays; letting go stops it, and the fade runs on to the
    // trace and ends the scrape.
    fw::Camera* cam = v.hub->animationCamera.Get();
    fw::Vec3 at = cam->WorldToScreenPoint(v.fade->transform().Position());
    fw::Input::SetMousePosition({at.x, at.y});
    fw::Input::PressMouse(0);
    world.Step(6);
    ASSERT_TRUE(v.fade->Fading());
    EXPECT_EQ(v.fade->CurrentAudio(), v.fade->scrapingAudio.Get());
    EXPECT_TRUE(v.fade->scrapingAudio->isPlaying());
    fw::Input::ReleaseMouse(0);
    world.Step(2);
    EXPECT_FALSE(v.fade->scrapingAudio->isPlaying());
    EXPECT_GT(v.fade->Opacity(), 0.25f + 1e-3f) << "lifted mid-fade";
    world.Step(30);
    EXPECT_NEAR(v.fade->Opacity(), 0.25f, 1e-5);
    EXPECT_EQ(v.Task(), scrapeTask + 1);
}
