/*
 * Queues a bot's run through one sticker job, from the customer's arrival to the payment.
 * BuildStickerDemo opens the garage and leads the first talk, then hands over to
 * BuildStickerRemoval, which scrapes, polishes and ends with the closing talk. The small lookups
 * start from the current car at each call, so they give null while there is no vehicle. The
 * opacity after scraping is written by one step and read by later ones through a string the bot
 * keeps.
 */
#include "game/demo/sticker_demo.h"

#include <cstdio>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/demo/demo_steps.h"
#include "game/demo/puncture_demo.h"
#include "game/jobs/stickers/car_sticker_handler.h"
#include "game/jobs/stickers/sticker_disappear_handler.h"
#include "game/progress/save_file.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::KeyCode;
using fw::Object;
using namespace demo;

namespace {

CarStickerHandler* Stickers() {
    CarDataHolder* car = Car();
    return car ? car->GetComponent<CarStickerHandler>() : nullptr;
}

Object* Sticker() {
    CarStickerHandler* s = Stickers();
    return s ? s->stickerObject.Get() : nullptr;
}

StickerDisappearHandler* Fade() {
    Object* sticker = Sticker();
    return sticker ? sticker->GetComponent<StickerDisappearHandler>() : nullptr;
}

std::string Opacity() {
    char buf[16];
    // -1.00 stands for no sticker found, which keeps it apart from 0.00, a sticker that is there
    // but fully faded.
    std::snprintf(buf, sizeof(buf), "%.2f", Fade() ? Fade()->Opacity() : -1.0f);
    return buf;
}

}  // namespace

void PrepareStickerRemoval(int level) {
    PrepareFinishedOpening();
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.SetInt(keys::UtilityBought("ToolsDesk2"), 1);
    prefs.Save();
    // Written after PrepareFinishedOpening, which stores a player at level 1; in the other order
    // the level asked for here would be lost.
    SaveFile file(fw::DataFolder::Path() / SaveFile::kFileName);
    file.Write(PlayerSaveData{3500, level, 0, 150, 100});
}

std::string& BuildStickerRemoval(fw::Bot& bot, const demo::Narrator& say) {
    std::string& trace = bot.Keep<std::string>();
    LookAsThePlayerDoes(bot);
    // The car must have stopped as well, since the mark for the walk round it is placed from its
    // position.
    bot.WaitUntil("the sticker is on the parked vehicle", [] {
            Object* sticker = Sticker();
            auto* move = Car() ? Car()->GetComponent<CarMovement>() : nullptr;
            return sticker && sticker->activeSelf() && move && move->hasReachedDestination;
        }, 60 * 30);
    Say(bot, say, [] {
        CarStickerHandler* s = Stickers();
        return "There is a sticker (" + (s && s->stickerSpriteRenderer ? s->stickerSpriteRenderer->picture : std::string("?")) +
               ") on the side of the " + VehicleWord() + ". I take the scraper from the sticker desk.";
    });
    // The desk is behind the parked car: round it on its right-hand side first.
    bot.WalkTo("the right-hand side of the car", [] {
        Object* mark = fw::Engine::Current().FindObject("Beside The Car");
        if (!mark) mark = fw::CreateObject("Beside The Car");
        fw::Vec3 at = Car() ? Car()->transform().Position() : fw::Vec3{};
        // The offset follows the world's axes, not the car's heading, so it depends on the way the
        // car parks. A car at (1, 0, 4) puts the mark at (3.6, 0, 4.5).
        mark->transform.SetPosition(at + fw::Vec3{2.6f, 0, 0.5f});
        return mark;
    }, 0.6f);
    bot.WalkTo("the scraper", [] { return InFrontOf(Tool(InteractableType::StickerRemover), "Stand At The Sticker Desk"); }, 0.5f)
        .AimAt("the scraper", [] { return Tool(InteractableType::StickerRemover); })
        .TapKey(KeyCode::E)
        .WaitUntil("the scraper is in hand", [] { return Holding(InteractableType::StickerRemover); }, 60);
    Say(bot, say, "I use the scraper on the vehicle; the view closes in on the sticker.");
    bot.WalkTo("the vehicle", VehicleBody, kNear + 0.6f)
        .AimAt("the vehicle", VehicleBody)
        .TapKey(KeyCode::E)
        .WaitUntil("the tools panel shows", [] { return Hub() && Shown(Hub()->toolsPanel); }, 60)
        .ClickButton("Scraper Button")
        .WaitFrames(10);  // the close-up settles

    Say(bot, say, "I drag the scraper back and forth over the sticker with the mouse.");
    // The condition for ending the drag also asks that the fading has come to rest, so that the
    // opacity noted next is a settled value.
    bot.DragOn("the sticker", Sticker, 60 * 4, [] { return Fade() && Fade()->ScrapeDone() && !Fade()->Fading(); })
        .WaitUntil("only a trace is left", [&trace] {
            // Overwritten at each check, so the reading that stays is the one from the check that
            // finds the scraping done.
            trace = Opacity();
            return Fade() && Fade()->ScrapeDone();
        }, 60);
    Say(bot, say, [&trace] { return "Only a faint trace is left (opacity " + trace + "). I look at it, then switch to the polish."; });
    bot.WaitFrames(150);
    bot.ClickButton("Polish Button")
        .WaitUntil("the polish is in the close-up", [] {
            // The scraper must have left the close-up as well as the polish come in, or the next
            // drag could start with the wrong tool.
            CarStickerHandler* s = Stickers();
            return s && Shown(s->polishPlaceholder) && !Shown(s->stickerRemoverPlaceholder);
        }, 30)
        .DragOn("the sticker", Sticker, 60 * 4, [] { return Stickers() && Stickers()->doneRemoving; })
        .WaitUntil("the view is back", [] {
            // The player's camera being enabled again shows that the close-up has ended; the
            // closing talk is played from that view.
            GameManager* hub = Hub();
            return hub && hub->playerCamera && hub->playerCamera->enabled() && Stickers() && Stickers()->doneRemoving;
        }, 60);
    Say(bot, say, "The sticker is gone and the paint shines. I tell the customer.");
    bot.WaitUntil("my hands are free", HandsEmpty, 60 * 5);
    HandBackAndBePaid(bot);
    return trace;
}

void BuildStickerDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    PunctureDemoState& before = bot.Keep<PunctureDemoState>();
    BuildPunctureStart(bot, say, before);
    LookAsThePlayerDoes(bot);
    bot.WaitUntil("a customer arrives", [] { return Customer() != nullptr; }, 60 * 90);
    Say(bot, say, [] { return "A customer drives a " + VehicleWord() + " up to the garage and gets out."; });
    TalkToTheCustomer(bot);
    Say(bot, say, "We talk: the last owner's sticker has to come off. I read through the conversation.");
    bot.WaitUntil("the conversation ends", ReadConversation(), 60 * 60);
    // This refers to the string kept by the bot, still empty while the script is built; the
    // summary reads it after the scraping step has filled it.
    std::string& trace = BuildStickerRemoval(bot, say);
    // The leading 1.00 is fixed text, while the other two are readings: one after scraping and one
    // when this step runs, after the payment.
    Say(bot, say, [&before, &trace] {
        return PunctureDemoSummary(before, ReadPunctureDemoState()) + " sticker 1.00->" + trace + "->" + Opacity() +
               " vehicle " + VehicleWord();
    });
}

}  // namespace ferrowind
