/*
 * Holds the fixed table of startable scenes, finds entries by name and registers them with the
 * engine under their build index. The table is made once, on first use, and does not change after
 * that. The name of the first scene lives apart from it and is read when the boot scene is built,
 * so SetFirstScene has to run before that moment to have an effect.
 */
#include "app/scenes.h"

#include <filesystem>

#include <cstdio>

#include "game/core/game_manager.h"
#include "game/scenes/cricket_scene.h"
#include "game/scenes/player_view_gate.h"
#include "game/progress/save_file.h"
#include "game/scenes/workshop_scene.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/json.h"

namespace app {

namespace {

std::string& FirstScene() {
    static std::string name = ferrowind::kWorkshopSceneName;
    return name;
}

SceneEntry BootScene() {
    SceneEntry e;
    e.buildIndex = kBootScene;
    e.name = ferrowind::kBootSceneName;
    e.description = "starts the game and loads the first scene in the background";
    // The ads belong to the game; the demo and stress scenes show the engine alone.
    e.build = [](fw::Scene&) {
        // Comparing with the workshop's name makes the second argument false when the cricket
        // match or the stress scene comes first.
        ferrowind::BuildBootScene(FirstScene(), FirstScene() == ferrowind::kWorkshopSceneName);
    };
    return e;
}

SceneEntry WorkshopScene() {
    SceneEntry e;
    e.buildIndex = ferrowind::kWorkshopBuildIndex;
    e.name = ferrowind::kWorkshopSceneName;
    e.description = "the garage: the main menu, then the workshop in first person";
    e.build = ferrowind::BuildWorkshopScene;
    e.script = "puncture";
    e.lookWanted = ferrowind::PlayerViewGate::LookWanted;
    e.mouseLook = true;
    e.menuReady = [] {
        // A missing manager or panel counts as not ready, so this can be asked while another scene
        // is loaded.
        ferrowind::GameManager* hub = ferrowind::GameManager::instance.Get();
        fw::Object* menu = hub ? hub->mainMenuPanel.Get() : nullptr;
        return menu && menu->activeInHierarchy();
    };
    return e;
}

SceneEntry CricketScene() {
    SceneEntry e;
    e.buildIndex = ferrowind::kCricketBuildIndex;
    e.name = ferrowind::kCricketSceneName;
    e.description = "the cricket match the garage's \"Play Cricket\" starts";
    e.build = ferrowind::BuildCricketScene;
    e.script = "match";
    return e;
}

}  // namespace

const std::vector<SceneEntry>& AllScenes() {
    // The game's own scenes take indices 0 to 2; the demo and the stress scene stay out of their way.
    static const std::vector<SceneEntry> scenes = {BootScene(), WorkshopScene(), CricketScene(), DemoScene(),
                                                   StressScene()};
    return scenes;
}

const SceneEntry* FindScene(const std::string& name) {
    // The match is exact. The returned pointer stays good for the rest of the run because the
    // table is static and const.
    for (const auto& s : AllScenes())
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& FirstSceneName() { return FirstScene(); }
void SetFirstScene(const std::string& name) { FirstScene() = name; }

void RegisterScenes(fw::Engine& engine) {
    for (const auto& s : AllScenes()) engine.RegisterScene(s.buildIndex, s.name, s.build);
}

}  // namespace app
