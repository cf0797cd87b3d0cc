/*
 * Holds the table of scripts the bot can play, finds one by name and lists them for messages.
 * RunGame takes the name from the command line or from the first scene's entry, makes the script's
 * scene the first one and runs the script's preparation when the run calls for it. Once the boot
 * scene is loaded, the build function puts the steps on the bot. Preparation has to come first
 * because it writes the stored state that the game then reads.
 */
#include "app/autoplay_scripts.h"

#include "app/scenes.h"
#include "game/cricket/cricket_game_manager.h"
#include "game/demo/cricket_demo.h"
#include "game/demo/days_demo.h"
#include "game/demo/demo_steps.h"
#include "game/demo/home_demo.h"
#include "game/demo/naming_demo.h"
#include "game/demo/oil_demo.h"
#include "game/demo/opening_demo.h"
#include "game/demo/puncture_demo.h"
#include "game/demo/settings_demo.h"
#include "game/demo/shop_demo.h"
#include "game/demo/sticker_demo.h"
#include "game/scenes/cricket_scene.h"
#include "game/demo/wash_demo.h"
#include "game/scenes/workshop_scene.h"

namespace app {

namespace {

// Straight into the match (with --scene Cricket): taps to play and bats to win.
void CricketMatchScript(fw::Bot& bot) {
    using namespace ferrowind;
    demo::CloseAdsWhenTheyShow(bot);
    // Counted in ticks of the 1/60 s step that headless runs use, 60 * 5 = 300 gives the button
    // five seconds and 60 * 60 * 5 = 18000 gives the match five minutes. There is no separate
    // batting step: the playing is left to the condition that BattingEye makes.
    bot.ClickButton("Tap To Play Button", 60 * 5)
        .WaitUntil("the match is decided", BattingEye(CricketPlan::Win), 60 * 60 * 5);
}

}  // namespace

// An entry's scene becomes the first scene, and RunGame refuses a --scene option that names
// another. An empty {} as preparation is allowed because RunGame tests it before the call. The
// trailing false on match and yard clears narrated: both ignore Say, so the bot's own step lines
// go to stdout in place of a story. Variants share a builder where they can: oil and oil-car
// differ in the level, 2 or 3, given to PrepareOilChange.
const std::vector<AutoplayScript>& AllScripts() {
    using namespace ferrowind;
    // One line a script: name, scene, what it plays from which state, its preparation, its steps.
    static const std::vector<AutoplayScript> scripts = {
        {"puncture", kWorkshopSceneName,
         "a player past the opening (level 1, 3500 coins, 5 patches) opens the garage and repairs a puncture",
         [] { PrepareFinishedOpening(); }, [](fw::Bot& b, const Say& say) { BuildPunctureDemo(b, say); }},
        {"opening", kWorkshopSceneName,
         "a fresh install plays the whole opening (buys, fits out and names the garage, orders, receives and unpacks "
         "patches, opens the garage) and repairs the first customer's puncture; a run stopped half-way goes on from "
         "its stored step", {}, [](fw::Bot& b, const Say& say) { BuildOpeningDemo(b, say); }},
        {"home", kWorkshopSceneName,
         "the same player goes home from the pause panel, which reloads the workshop, comes back and repairs a "
         "puncture on day 2",
         [] { PrepareFinishedOpening(); }, [](fw::Bot& b, const Say& say) { BuildHomeDemo(b, say); }},
        {"oil", kWorkshopSceneName,
         "a player past the opening at level 2 (3 siphoning kits) opens the garage and changes a bike's oil",
         [] { PrepareOilChange(2); }, [](fw::Bot& b, const Say& say) { BuildOilDemo(b, say); }},
        {"oil-car", kWorkshopSceneName,
         "the same at level 3, where oil customers come in cars too (seeded runs pick the vehicle)",
         [] { PrepareOilChange(3); }, [](fw::Bot& b, const Say& say) { BuildOilDemo(b, say); }},
        {"shop", kWorkshopSceneName,
         "a player past the opening with no patches left orders patches in the shop, waits by the delivery spot for "
         "the rider, and unpacks the parcel at the patch shelf",
         [] { PrepareShopDemo(); },
         [](fw::Bot& b, const Say& say) { BuildShopDemo(b, say, ShopPlan::WaitForTheRider); }},
        {"shop-skip", kWorkshopSceneName,
         "the same player skips the delivery's wait for energy and unpacks the parcel at once",
         [] { PrepareShopDemo(); }, [](fw::Bot& b, const Say& say) { BuildShopDemo(b, say); }},
        {"delivery", kWorkshopSceneName,
         "the same player with patches ordered earlier and due watches the rider bring them and unpacks the parcel "
         "at the patch shelf",
         [] { PrepareDeliveryDemo(); }, [](fw::Bot& b, const Say& say) { BuildDeliveryDemo(b, say); }},
        {"cricket", kWorkshopSceneName,
         "a player past the opening who never played cricket uses the cricket spot, bats to win (reading the side "
         "from the swing cue, timing lofted strokes by eye) and comes back to a garage whose sign works again",
         [] { PrepareCricketInvitation(); }, [](fw::Bot& b, const Say& say) { BuildCricketDemo(b, say); }},
        {"cricket-lose", kWorkshopSceneName, "the same player swings on the wrong side at every ball and loses",
         [] { PrepareCricketInvitation(); },
         [](fw::Bot& b, const Say& say) { BuildCricketDemo(b, say, CricketPlan::Lose); }},
        {"cricket-draw", kWorkshopSceneName,
         "the same player bats to tie the target: lofted strokes while far behind, ground strokes close to it, "
         "and early swings once level (seeded runs decide whether the strokes fall right)",
         [] { PrepareCricketInvitation(); },
         [](fw::Bot& b, const Say& say) { BuildCricketDemo(b, say, CricketPlan::Draw); }},
        {"settings", kWorkshopSceneName,
         "a player past the opening turns inverted look on, moves Use from E to F, turns the sign with F and pauses "
         "with Escape",
         [] { PrepareFinishedOpening(); }, [](fw::Bot& b, const Say& say) { BuildSettingsDemo(b, say); }},
        {"match", kCricketSceneName, "straight into the match: taps to play and bats to win", {},
         [](fw::Bot& b, const Say&) { CricketMatchScript(b); }, false},
        {"wash", kWorkshopSceneName,
         "a player past the opening at level 4 (3500 coins, soap and water in stock) buys the wash bay and washes a car",
         [] { PrepareWash(); }, [](fw::Bot& b, const Say& say) { BuildWashDemo(b, say); }},
        {"stickers", kWorkshopSceneName,
         "a player past the opening at level 6 with the sticker desk scrapes and polishes a sticker off a car with "
         "mouse drags in the close-up",
         [] { PrepareStickerRemoval(6); }, [](fw::Bot& b, const Say& say) { BuildStickerDemo(b, say); }},
        {"naming", kWorkshopSceneName,
         "a player past the opening names the garage at the name board, picks a logo and looks at the front",
         [] { PrepareFinishedOpening(); }, [](fw::Bot& b, const Say& say) { BuildNamingDemo(b, say); }},
        {"days", kWorkshopSceneName,
         "a fresh install played for five working days: the opening, the cricket match the first time it is "
         "offered, every customer's job as the levels unlock them, supplies ordered when low (waits skipped for "
         "energy or by an ad), the wash bay bought, claims, the daily reward, a doubled reward, each day closed at "
         "the sign and home for the night",
         {}, [](fw::Bot& b, const Say& say) { BuildDaysDemo(b, say); }},
        {"yard", "Demo", "the renderer's demo yard: aims, taps, clicks and types on a fresh first start", {},
         [](fw::Bot& b, const Say&) { DemoYardScript(b); }, false},
    };
    // The static is built on the first call and later calls return the same const vector, so its
    // entries stay where they are and pointers to them hold until the program ends.
    return scripts;
}

// Matches the whole name, case included. The result points into the table, so the caller must not
// delete it and must test it for null, which RunGame answers with the list of scripts and exit
// code 2. An empty name matches no entry, so a scene without a script ends up there too.
const AutoplayScript* FindScript(const std::string& name) {
    // The search runs in table order: of two entries with the same name, the later would be listed
    // but not found.
    for (const auto& s : AllScripts())
        if (s.name == name) return &s;
    return nullptr;
}

// The indent goes before each entry and is also the separator between them, so a caller that wants
// lines puts a line break in it. The text ends without one.
std::string ScriptList(const std::string& indent) {
    std::string list;
    for (const auto& s : AllScripts()) list += indent + s.name + " (" + s.scene + "): " + s.description;
    return list;
}

}  // namespace app
