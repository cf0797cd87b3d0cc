/*
 * Stores a starting state for an oil change and queues the script that plays it. BuildOilDemo
 * opens the garage and listens to the customer, then hands over to BuildOilChange, which runs from
 * the raised hood to the payment. The builders do not call PrepareOilChange, so a caller that
 * needs its level and stock must call it separately. Values shared between steps are kept by the
 * bot, because the lambdas use them after the builders have returned.
 */
#include "game/demo/oil_demo.h"

#include <memory>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/demo/demo_steps.h"
#include "game/demo/puncture_demo.h"
#include "game/jobs/oil/siphoning_handler.h"
#include "game/missions/quests_manager.h"
#include "game/progress/save_file.h"
#include "game/shop/consumables_data_handler.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_movement.h"
#include "platform/core/camera.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::KeyCode;
using fw::Object;
using namespace demo;

namespace {

// Null while there is no vehicle or it has no siphoning component, so conditions test the result
// first.
SiphoningHandler* Oil() {
    CarDataHolder* car = Car();
    return car ? car->GetComponent<SiphoningHandler>() : nullptr;
}

int Kits() {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    return stock ? stock->CheckAmount(InteractableType::SiphoningKit) : 0;
}

// Holds a hold-to-act button down as a thumb would, long enough for its half of the job (the hold counts
// after half a second, then one step a frame), until that half is over. Something that comes up on the
// way (an ad) lets go of the button; then the thumb presses and holds again, a few times at most.
void HoldUntil(fw::Bot& bot, const std::string& button, int steps, const std::string& what, fw::Bot::Condition done,
               int tries = 4) {
    // Half a second at 60 frames, then the steps, then 60 spare frames: 200 steps make a hold of
    // 290 frames, 1000 steps one of 1090.
    bot.HoldButton(button, 30 + steps + 60);
    // The choice is put off until the hold has been played, as done() can't be judged while the
    // script is being built. With tries at 4, unfinished work leads to further holds with 3, 2 and
    // 1, so four in all; after the last one the script just waits for the result.
    bot.Expand("whether " + what, [button, steps, what, done, tries](fw::Bot& b) {
        if (tries <= 1 || done())
            b.WaitUntil(what, done, 60);
        else
            HoldUntil(b, button, steps, what, done, tries - 1);
    });
}

}  // namespace

void PrepareOilChange(int level, int kits) {
    // Must come first: it writes a save at level 1, which the write below replaces with the
    // requested level.
    PrepareFinishedOpening();
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.SetInt(keys::ProductStock(InteractableType::SiphoningKit), kits);
    prefs.Save();
    SaveFile file(fw::DataFolder::Path() / SaveFile::kFileName);
    file.Write(PlayerSaveData{3500, level, 0, 150, 100});
}

int& BuildOilChange(fw::Bot& bot, const demo::Narrator& say) {
    // A reference into the bot's storage, so the steps below and the caller's summary see the
    // count once it is filled in.
    int& kitsBefore = bot.Keep<int>(0);
    LookAsThePlayerDoes(bot);
    bot.WaitUntil("the vehicle is set up for its oil", [] {
            // Needs both the active engine trigger and a vehicle that has arrived; either alone
            // would let the script go on too early.
            SiphoningHandler* oil = Oil();
            auto* move = Car() ? Car()->GetComponent<CarMovement>() : nullptr;
            return oil && oil->engineTriggerObject && oil->engineTriggerObject->activeSelf() && move &&
                   move->hasReachedDestination;
        }, 60 * 30)
        .WaitFrames(60);  // the hood swings open
    Say(bot, say, [] {
        return std::string("The ") + VehicleWord() + (Car() && Car()->isBike ? " stands on its spot" : " is on the lift with its hood open") +
               ". I take a siphoning kit from its desk.";
    });
    bot.WalkTo("the siphoning kit", [] { return InFrontOf(Tool(InteractableType::SiphoningKit), "Stand At The Oil Desk"); }, 0.5f)
        .AimAt("the siphoning kit", [] { return Tool(InteractableType::SiphoningKit); })
        .TapKey(KeyCode::E)
        .WaitUntil("the kit is in hand", [&kitsBefore] {
            // Read again on each check, so the count that stays is the one from the check that
            // found the kit in hand.
            kitsBefore = Kits();
            return Holding(InteractableType::SiphoningKit);
        }, 60);
    Say(bot, say, "I use the kit on the engine; the view closes in under the hood.");
    bot.WalkTo("the vehicle", VehicleBody, kNear + 0.6f)
        .AimAt("the vehicle", VehicleBody)
        .TapKey(KeyCode::E)
        .WaitUntil("the siphoning panel shows", [] { return Hub() && Shown(Hub()->siphoningPanel); }, 60);

    Say(bot, say, "I hold the siphon button until the old oil has run into the jar.");
    // The first half is over when the handler's stage turns to Filling, the second when
    // doneSiphoning is set.
    HoldUntil(bot, "Change To Siphoning Button", 200, "the old oil is out",
              [] { return Oil() && Oil()->stage() == SiphoningHandler::Stage::Filling; });
    Say(bot, say, "The jar is full of old oil. I switch to the bottle and hold until the engine is full.");
    HoldUntil(bot, "Change To Gas Can Button", 1000, "the new oil is in", [] { return Oil() && Oil()->doneSiphoning; });
    // The player's camera must be enabled again before the script walks on.
    bot.WaitUntil("the view is back", [] {
        GameManager* hub = Hub();
        return hub && hub->playerCamera && hub->playerCamera->enabled();
    }, 60);
    Say(bot, say, [&kitsBefore] {
        return "Fresh oil is in; one kit used (" + std::to_string(kitsBefore) + " -> " + std::to_string(Kits()) +
               "); the empty kit went back on its desk. I tell the customer.";
    });
    // Hands must be empty before the closing talk begins.
    bot.WaitUntil("my hands are free", HandsEmpty, 60);
    HandBackAndBePaid(bot);
    return kitsBefore;
}

void BuildOilDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    PunctureDemoState& before = bot.Keep<PunctureDemoState>();
    BuildPunctureStart(bot, say, before);
    LookAsThePlayerDoes(bot);
    bot.WaitUntil("a customer arrives", [] { return Customer() != nullptr; }, 60 * 90);
    Say(bot, say, [] { return "A customer rides a " + VehicleWord() + " up to the garage and gets out."; });
    TalkToTheCustomer(bot);
    Say(bot, say, "We talk: the engine wants fresh oil. I read through the conversation.");
    bot.WaitUntil("the conversation ends", ReadConversation(), 60 * 60);
    // Binds to the bot's own count, which the summary lambda reads long after this function has
    // ended.
    int& kitsBefore = BuildOilChange(bot, say);
    Say(bot, say, [&before, &kitsBefore] {
        return PunctureDemoSummary(before, ReadPunctureDemoState()) + " oil " + std::to_string(kitsBefore) + "->" +
               std::to_string(Kits()) + " vehicle " + VehicleWord();
    });
}

}  // namespace ferrowind
