// The boot scene: a title card while the workshop loads in the background, and the ad service, which
// outlives every scene load from here on.
#include <string>

#include "game/core/loader_script.h"
#include "game/scenes/content_files.h"
#include "game/scenes/workshop_scene.h"
#include "game/services/ads_code_dravik.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_factory.h"

namespace ferrowind {

void BuildBootScene(const std::string& sceneToLoad, bool startAds) {
    ReadAllContent();
    auto* cam = fw::CreateObject("Boot Camera")->AddComponent<fw::Camera>();
    cam->backgroundColor = fw::Color::Rgb(18, 22, 34);
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Boot Canvas");
    fw::UiFactory::CreatePanel(canvas->object(), "Boot Back", fw::Color::Rgb(18, 22, 34));
    fw::Label* title = fw::UiFactory::CreateLabel(canvas->object(), "Boot Title", "FERROWIND", 64);
    title->color = fw::Color::Rgb(255, 190, 50);
    title->bold = true;

    if (startAds) fw::CreateObject("Ads")->AddComponent<Ads_Code_Dravik>();
    fw::CreateObject("Loader")->AddComponent<LoaderScript>()->sceneToLoad = sceneToLoad;
}

}  // namespace ferrowind
