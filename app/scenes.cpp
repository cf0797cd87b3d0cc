#include "app/scenes.h"

#include <filesystem>

#include "game/core/game_manager.h"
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
        ferrowind::BuildBootScene(FirstScene(), FirstScene() == ferrowind::kWorkshopSceneName);
    };
    return e;
}

bool Shown(const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); }

// The first start as a new player has it: the welcome screen, the main menu, Play, the loading panel and
// the workshop, with the save file on disk holding a fresh player's numbers.
void WorkshopScript(fw::Bot& bot) {
    using ferrowind::GameManager;
    auto hub = [] { return GameManager::instance.Get(); };
    bot.Note("the bot starts the workshop as a new player")
        .WaitUntil("the welcome screen shows", [hub] { return hub() && Shown(hub()->welcomePanel); }, 600)
        // A first start asks for ad consent over the welcome screen.
        .WaitUntil("the consent form shows",
                   [] { return fw::Engine::Current().FindObject(fw::ads::ConsentFormOverlay::kAcceptButton) != nullptr; },
                   120)
        .ClickButton(fw::ads::ConsentFormOverlay::kAcceptButton)
        .WaitFrames(60)
        .ClickButton("Welcome Button")
        .WaitUntil("the main menu shows", [hub] { return hub() && Shown(hub()->mainMenuPanel) && !Shown(hub()->welcomePanel); },
                   60)
        .WaitFrames(60)
        .ClickButton("Play Button")
        .WaitUntil("the loading panel shows", [hub] { return hub() && Shown(hub()->loadingPanel); }, 30)
        .WaitUntil("the loading ends in the workshop",
                   [hub] {
                       GameManager* g = hub();
                       return g && !Shown(g->loadingPanel) && Shown(g->gameplayPanel) && !Shown(g->mainMenuPanel) &&
                              g->playerCamera && g->playerCamera->enabled() && g->liveMenuCamera &&
                              !g->liveMenuCamera->enabled();
                   },
                   60 * 10)
        .WaitUntil("the save file holds a new player's numbers",
                   [] {
                       std::string bytes;
                       auto path = fw::DataFolder::Path() / ferrowind::SaveFile::kFileName;
                       if (fw::ReadWholeFile(path, bytes) != fw::ReadStatus::Ok) return false;
                       auto saved = fw::FromJson<ferrowind::PlayerSaveData>(bytes);
                       return saved.ok() && saved.value() == ferrowind::PlayerSaveData{3500, 0, 0, 100, 100};
                   },
                   60)
        .WaitFrames(60);
}

SceneEntry WorkshopScene() {
    SceneEntry e;
    e.buildIndex = ferrowind::kWorkshopBuildIndex;
    e.name = ferrowind::kWorkshopSceneName;
    e.description = "the garage: the main menu, then the workshop in first person";
    e.build = ferrowind::BuildWorkshopScene;
    e.autoplay = WorkshopScript;
    e.mouseLook = true;
    return e;
}

}  // namespace

const std::vector<SceneEntry>& AllScenes() {
    // The game's own scenes take indices 0 to 2; the demo and the stress scene stay out of their way.
    static const std::vector<SceneEntry> scenes = {BootScene(), WorkshopScene(), DemoScene(), StressScene()};
    return scenes;
}

const SceneEntry* FindScene(const std::string& name) {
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
