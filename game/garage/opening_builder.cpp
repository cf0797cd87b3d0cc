/*
 * Equips an already built workshop for the opening sequence and hands the pieces to the opening's
 * handler. It finds existing buttons, boards and utilities by name or type, adds the handler's
 * methods to the buttons' clicks, and creates the hands, markers and cut-scene view itself. What
 * it creates starts hidden, so nothing of the opening shows until a step turns it on. A widget
 * that cannot be found by name is logged and left out, and the rest of the wiring goes on.
 */
#include "game/garage/opening_builder.h"

#include <functional>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/navigation_animation.h"
#include "game/core/scale_pulse.h"
#include "game/garage/game_opening_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/scenes/workshop_parts.h"
#include "game/scenes/workshop_widgets.h"
#include "game/shop/shop_system.h"
#include "game/shop/stuff_bought_checker.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace ferrowind {

namespace {

using fw::Anchor;
using fw::Color;
using fw::Object;
using fw::Vec2;
using fw::Vec3;

const Color kHandColor = Color{1, 0.45f, 0.2f, 0.95f};

// Returns nullptr after logging when the button is missing, so callers must check the result. The
// log names the button, which makes a renamed widget easy to trace.
fw::Button* FindButton(const std::string& name) {
    fw::Button* b = fw::Ui::FindWidget<fw::Button>(name, true);
    if (!b) fw::Log::Error("Opening: the workshop has no button '" + name + "' to teach");
    return b;
}

InteractableData* FindInteractable(const std::string& name) {
    InteractableData* d = fw::Ui::FindWidget<InteractableData>(name, true);
    if (!d) fw::Log::Error("Opening: the workshop has no '" + name + "'");
    return d;
}

// Adds the opening's own answer to a button, after whatever the button already does.
void OnClick(const std::string& buttonName, GameOpeningHandler& opening, void (GameOpeningHandler::*handler)()) {
    // FindButton has already logged a missing button, so it is simply skipped here.
    fw::Button* b = FindButton(buttonName);
    if (!b) return;
    // The listener can outlive this call, so it keeps a Ref and asks it again at each press; when
    // that gives null, the press does nothing for the opening.
    fw::Ref<GameOpeningHandler> self(&opening);
    b->onClick.AddListener([self, handler] {
        if (GameOpeningHandler* h = self.Get()) (h->*handler)();
    });
}

// A pulsing hand beside a button, pointing at it; hidden until its step shows it.
Object* Hand(Object& panel, const std::string& name, Anchor anchor, Vec2 at, const std::string& arrow) {
    fw::Image* hand = fw::UiFactory::CreateImage(panel, name, "Circle", kHandColor);
    // The hand is only a picture and must not catch presses meant for the buttons around it.
    hand->raycastTarget = false;
    fw::RectTransform::Of(hand->object()).SetAnchored(anchor, at, {52, 52});
    widgets::Text(hand->object(), name + " Arrow", arrow, 30, Anchor::Center, {0, 0}, {52, 52}, Color::White(), true);
    auto* pulse = hand->object().AddComponent<ScalePulse>();
    // The hand swings between 85 and 115 percent of its size, so its 52 by 52 box grows to about
    // 60 at the widest.
    pulse->minScale = 0.85f;
    pulse->maxScale = 1.15f;
    pulse->duration = 0.5f;
    hand->object().SetActive(false);
    return &hand->object();
}

// A spinning cone over a place in the world, like the guide marker over the next thing to use.
Object* Marker(const std::string& name, Vec3 at) {
    Object* marker = Shape(name, fw::PrimitiveType::Cone, at, {0.6f, 0.8f, 0.6f}, Color::Rgb(255, 200, 40));
    // Half a turn about the x axis puts the cone upside down.
    marker->transform.localRotation = fw::Quat::Euler(180, 0, 0);
    marker->GetComponent<fw::MeshRenderer>()->emissive = Color{0.3f, 0.22f, 0.0f, 0};
    marker->AddComponent<NavigationAnimation>();
    // Hidden only after its parts are added; the handler receives the object and decides when it
    // appears.
    marker->SetActive(false);
    return marker;
}

// Builds two objects: an outer one that is switched on and off as a whole, and a child that
// carries the camera. The outer one is returned, so activating it brings the camera with it.
Object* CutsceneView(const std::string& name, Vec3 at, Vec3 look) {
    Object* o = fw::CreateObject(name);
    Object* view = fw::CreateObject(name + " View", o);
    view->transform.localPosition = at;
    auto* cam = view->AddComponent<fw::Camera>();
    cam->fieldOfView = 60;
    cam->farClipPlane = 400;
    cam->backgroundColor = Color::Rgb(150, 190, 230);
    cam->depth = 5;
    // Turned only once the position is set, because the direction to the target depends on where
    // the camera stands.
    view->transform.LookAt(look);
    o->SetActive(false);
    return o;
}

}  // namespace

// Must run after the interface is built, since everything is looked up as it stands now, and only
// once, since a second run would add each click listener again and create a second set of hands
// and markers.
void BuildWorkshopOpening(GameManager& hub, GameOpeningHandler& opening, const WorkshopData& data) {
    const OpeningRecord& o = data.opening;

    // The hub buttons the opening shows one by one, and what pressing them (and closing their panels) teaches.
    auto object = [](fw::Button* b) { return b ? &b->object() : nullptr; };
    // A missing button leaves its field null through the helper above, which keeps the null
    // pointer from being dereferenced.
    opening.achievementsButton = object(FindButton("Achievements Button"));
    opening.dailyChallengesButton = object(FindButton("Challenges Button"));
    opening.shopButton = object(FindButton("Shop Button"));
    opening.dailyChallengesMenuButton = object(FindButton("Daily Challenges Button"));
    // A rename button that was assigned earlier is kept; the search by name is only the fallback.
    if (!opening.renameButton) opening.renameButton = object(FindButton("Rename Button"));
    OnClick("Achievements Button", opening, &GameOpeningHandler::OnAchievementsButtonPressed);
    OnClick("Achievements Panel Close Button", opening, &GameOpeningHandler::OnAchievementsCloseButtonPressed);
    OnClick("Challenges Button", opening, &GameOpeningHandler::OnDailyTasksButtonPressed);
    OnClick("Daily Challenges Panel Close Button", opening, &GameOpeningHandler::OnDailyTasksCloseButtonPressed);
    OnClick("Shop Button", opening, &GameOpeningHandler::OnShopButtonPressed);
    OnClick("Naming Done Button", opening, &GameOpeningHandler::OnNamingDoneButtonPressed);

    if (Object* panel = hub.gameplayPanel.Get()) {
        // Right of the buttons in the left column; under the shop button in the top right corner.
        opening.handAchievementBtn = Hand(*panel, "Achievements Hand", Anchor::TopLeft, {256, 198}, "<");
        // The three left hands share x 256 and step by 66 in y, from 198 to 264 to 330, one for
        // each button in the column. Moving those buttons means moving these numbers too.
        opening.handDailyChallengesBtn = Hand(*panel, "Daily Challenges Hand", Anchor::TopLeft, {256, 264}, "<");
        opening.handRenameBtn = Hand(*panel, "Rename Hand", Anchor::TopLeft, {256, 330}, "<");
        opening.handShopBtn = Hand(*panel, "Shop Hand", Anchor::TopRight, {119, 86}, "^");
        // The panel that holds the hands is also listed among the objects to disable.
        opening.objectsToDisable.emplace_back(panel);
    }
    opening.renamingPanelObject = hub.chooseCompanyNamePanel;

    // The boards and spots each step makes usable.
    opening.namingPanelInteractable = FindInteractable("Garage Name Board");
    opening.washAreaInteractable = FindInteractable("Wash Bay Sign");
    opening.closeSignInteractable = hub.closeSignInteractable;
    // One object fills all three cricket fields, as two views of its interactable and as the
    // object itself, so they are set together or not at all.
    if (InteractableData* cricket = FindInteractable("Cricket Spot")) {
        opening.cricketInitiator = cricket;
        opening.cricketInteractableData = cricket;
        opening.cricketStarter = &cricket->object();
    }
    if (auto* checker = fw::FindObjectOfType<StuffBoughtChecker>(true))
        for (const auto& record : checker->stuffData)
            if (Object* forSale = record.unboughtMesh.Get()) {
                // Outline and interactable are collected independently, so an item with just one
                // of them enters just one list, and equal positions in the two lists need not mean
                // the same item.
                if (auto* outline = forSale->GetComponent<fw::Outline>()) opening.buyingStuffOutlines.emplace_back(outline);
                if (auto* d = forSale->GetComponent<InteractableData>()) opening.buyingStuffInteractables.emplace_back(d);
            }
    if (auto* shop = fw::FindObjectOfType<ShopSystem>(true)) opening.shopEntryParent = shop->shopEntriesParent;

    opening.mainAreaNavigationObject = Marker("Main Area Guide Marker", o.mainAreaMarker);
    opening.deliveryAreaNavigationObject = Marker("Delivery Area Guide Marker", o.deliveryAreaMarker);

    // The look over the run-down garage as the opening begins.
    CutsceneData start;
    start.cutsceneObject = CutsceneView("Opening Cut-scene", o.cutscene.at, o.cutscene.look);
    start.cutsceneDuration = o.cutscene.seconds;
    opening.cutsceneObjects.push_back(start);
    // Index 0 is the view added just above, which relies on the list having been empty before this
    // call.
    opening.startCutsceneIndex = 0;
}

}  // namespace ferrowind
