/*
 * Queues a script on the bot that renames the garage and then looks at the result. The steps run
 * after the builder has returned, so objects are passed as functions looked up at run time, and
 * the starting numbers live in storage the bot keeps. BuildPunctureStart comes first, since it
 * brings the game from the main menu into the workshop. The closing line reads back the stored
 * name and logo and the text on the board.
 */
#include "game/demo/naming_demo.h"

#include <memory>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/demo/demo_steps.h"
#include "game/demo/puncture_demo.h"
#include "game/garage/garage_name_and_logo_handler.h"
#include "platform/core/engine.h"

namespace ferrowind {

using fw::KeyCode;
using fw::Object;
using namespace demo;

namespace {

Object* Board() { return fw::Engine::Current().FindObject("Garage Name Board"); }

// Where a player stands to see the garage front whole: back in the yard, in front of the door.
Object* InTheYard() {
    static fw::Ref<Object> mark;
    // The static reference keeps one marker for repeated calls; it is made again only when the
    // reference is empty.
    if (!mark) mark = fw::CreateObject("Stand In The Yard");
    mark->transform.SetPosition({0, 0, -17});
    return mark.Get();
}

// Under the board, within reach of the hands.
Object* UnderTheBoard() {
    static fw::Ref<Object> mark;
    if (!mark) mark = fw::CreateObject("Stand Under The Board");
    mark->transform.SetPosition({0, 0, -10.6f});
    return mark.Get();
}

}  // namespace

void BuildNamingDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    // Kept by the bot because steps queued by BuildPunctureStart write to it by reference later.
    PunctureDemoState& before = bot.Keep<PunctureDemoState>();
    BuildPunctureStart(bot, say, before);
    LookAsThePlayerDoes(bot);
    Say(bot, say, "I walk under the name board above the door and press E on it.");
    bot.WalkTo("under the name board", UnderTheBoard, 0.4f)
        .AimAt("the name board", Board)
        .TapKey(KeyCode::E)
        .WaitUntil("the naming panel shows", [] { return Hub() && Shown(Hub()->chooseCompanyNamePanel); }, 60);
    Say(bot, say, std::string("I type \"") + kNamingDemoName + "\" and pick a logo.");
    bot.TypeInto("Company Name Field", kNamingDemoName, false)
        .ClickButton("Logo Button " + std::to_string(kNamingDemoLogo))
        .WaitFrames(180)  // a look at the choice before it is confirmed
        .ClickButton("Naming Done Button")
        .WaitUntil("the naming panel is closed", [] { return Hub() && !Shown(Hub()->chooseCompanyNamePanel); }, 60);
    Say(bot, say, "I step back into the yard to look at the garage front.");
    bot.WalkTo("the yard", InTheYard, 0.5f)
        // Only a look from here, past the hands' reach.
        .WaitUntil("look beyond reach", [&bot] {
            // A condition used for its effect: it clears the last view hit and passes on its first
            // check.
            bot.viewHit = {};
            return true;
        }, 1)
        .AimAt("the name board", Board)
        .WaitFrames(120);
    Say(bot, say, [] {
        // Without a handler or its text object, the board is reported as an empty string.
        const GarageNameAndLogoHandler* n = GarageNameAndLogoHandler::instance.Get();
        return "summary: name \"" + keys::Get(keys::GarageName) + "\" logo " + std::to_string(keys::Get(keys::DefaultLogoIndex)) +
               " board \"" + (n && n->shopNameText ? n->shopNameText->text : std::string()) + "\"";
    });
}

}  // namespace ferrowind
