#pragma once
// The scenes the front end can start, by build index and name, each with the bot script a bare --autoplay
// plays there.
// Index 0 is the boot scene, which loads the first scene to play in the background (the workshop, index 1,
// unless --scene names another); the demo yard and the stress scene sit at 10 and 11.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/testing/bot.h"

namespace app {

struct SceneEntry {
    int buildIndex = -1;
    std::string name;
    std::string description;
    fw::SceneBuilder build;
    // The script a bare --autoplay plays in this scene (see autoplay_scripts.h); empty when there is none.
    std::string script;
    // With mouse look: whether the view wants the mouse now; when it stops wanting it the pointer is freed
    // (close-ups that are clicked, conversations, dialogs). Empty: always.
    std::function<bool()> lookWanted;
    // Whether a click in the view captures the mouse for looking around.
    bool mouseLook = false;
    // For --stats: true once the scene's main menu is up and answers. Empty: the scene has none.
    std::function<bool()> menuReady;
};

constexpr int kBootScene = 0;

const std::vector<SceneEntry>& AllScenes();
const SceneEntry* FindScene(const std::string& name);
// The scene the boot scene goes on to.
const std::string& FirstSceneName();
void SetFirstScene(const std::string& name);
// Registers every scene with the engine.
void RegisterScenes(fw::Engine& engine);

// The scenes themselves (demo_scene.cpp, stress_scene.cpp).
SceneEntry DemoScene();
SceneEntry StressScene();
// The demo yard's bot script.
void DemoYardScript(fw::Bot& bot);

}  // namespace app
