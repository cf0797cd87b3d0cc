#include "app/scenes.h"

namespace app {

namespace {

std::string& FirstScene() {
    static std::string name = "Demo";
    return name;
}

// Sends the player on to the first scene once everything has started.
class BootLoader final : public fw::Component {
protected:
    void Start() override { engine().LoadScene(FirstScene()); }
};

SceneEntry BootScene() {
    SceneEntry e;
    e.buildIndex = kBootScene;
    e.name = "Boot";
    e.description = "starts the game and loads the first scene";
    e.build = [](fw::Scene&) { fw::CreateObject("Boot")->AddComponent<BootLoader>(); };
    return e;
}

}  // namespace

const std::vector<SceneEntry>& AllScenes() {
    // The game's own scenes take indices 1 and 2; the demo and the stress scene stay out of their way.
    static const std::vector<SceneEntry> scenes = {BootScene(), DemoScene(), StressScene()};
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
