#include "app/autoplay_scripts.h"

#include "app/scenes.h"
#include "game/demo/home_demo.h"
#include "game/demo/puncture_demo.h"
#include "game/demo/wash_demo.h"
#include "game/scenes/workshop_scene.h"

namespace app {

const std::vector<AutoplayScript>& AllScripts() {
    using namespace ferrowind;
    // One line a script: name, scene, what it plays from which state, its preparation, its steps.
    static const std::vector<AutoplayScript> scripts = {
        {"puncture", kWorkshopSceneName,
         "a player past the opening (level 1, 3500 coins, 5 patches) opens the garage and repairs a puncture",
         [] { PrepareFinishedOpening(); }, [](fw::Bot& b, const Say& say) { BuildPunctureDemo(b, say); }},
        {"home", kWorkshopSceneName,
         "the same player goes home from the pause panel, which reloads the workshop, comes back and repairs a "
         "puncture on day 2",
         [] { PrepareFinishedOpening(); }, [](fw::Bot& b, const Say& say) { BuildHomeDemo(b, say); }},
        {"wash", kWorkshopSceneName,
         "a player past the opening at level 4 (3500 coins, soap and water in stock) buys the wash bay and washes a car",
         [] { PrepareWash(); }, [](fw::Bot& b, const Say& say) { BuildWashDemo(b, say); }},
        {"yard", "Demo", "the renderer's demo yard: aims, taps, clicks and types on a fresh first start", {},
         [](fw::Bot& b, const Say&) { DemoYardScript(b); }, false},
    };
    return scripts;
}

const AutoplayScript* FindScript(const std::string& name) {
    for (const auto& s : AllScripts())
        if (s.name == name) return &s;
    return nullptr;
}

std::string ScriptList(const std::string& indent) {
    std::string list;
    for (const auto& s : AllScripts()) list += indent + s.name + " (" + s.scene + "): " + s.description;
    return list;
}

}  // namespace app
