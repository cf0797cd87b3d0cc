// The conversation panel over the lower part of the screen, the objective panel with its badge and its two
// slide positions, the mission skip button under it, the delivery list's entry, and the supply registry
// whose stock the gauges above the stations show.
#include "game/scenes/workshop_dialogues.h"

#include "game/scenes/workshop_widgets.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/dialogues_handler.h"
#include "game/missions/objective_view_handler.h"
#include "game/missions/skip_button_data.h"
#include "game/shop/amount_remaining_display.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/delivery_ui.h"
#include "game/shop/supply_content.h"
#include "platform/core/dev_assert.h"
#include "platform/core/engine.h"
#include "platform/input/input_actions.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace ferrowind {

using fw::Anchor;
using fw::Color;
using fw::Object;
using fw::RectTransform;
using fw::UiFactory;
using fw::Vec2;

using namespace widgets;

namespace {

// Words over the play view never catch the pointer.
fw::Label* QuietText(Object& parent, const std::string& name, const std::string& text, float size, Anchor anchor,
                     Vec2 position, Vec2 box, Color color = kInk, bool bold = false,
                     fw::TextAlignment align = fw::TextAlignment::MiddleCenter) {
    fw::Label* l = widgets::Text(parent, name, text, size, anchor, position, box, color, bold, align);
    l->raycastTarget = false;
    return l;
}

const Color kEnergy = Color::Rgb(90, 180, 255);
// An alpha of 0.8 lets a little of the play view show through behind the objective.
const Color kHudBack = Color{0.08f, 0.1f, 0.16f, 0.8f};

// Each widget the handler has to fill, show or hide is stored in one of its fields. The backdrop
// and the panel are siblings under the canvas and both start inactive, so switching one on does
// not bring up the other.
void BuildConversation(DialoguesHandler& talk, const DialoguesFile& texts) {
    fw::Canvas* canvas = UiFactory::CreateCanvas("Conversation Canvas", 5);
    Object& root = canvas->object();

    // Dims the workshop and catches taps, so a tap meant for the next line never reaches the world.
    fw::Image* dim = UiFactory::CreatePanel(root, "Dialogue Background", Color{0.02f, 0.03f, 0.06f, 0.35f});
    talk.dialogueBGObject = &dim->object();
    dim->object().SetActive(false);

    // Made after the backdrop, so it is drawn over it; in the other order the dimming would cover
    // the card and take the taps meant for the Next button.
    Object* panel = UiFactory::CreateObject(root, "Dialogue Panel");
    RectTransform::Of(*panel).SetAnchored(Anchor::Bottom, {0, 28}, {900, 210});
    talk.dialoguePanelObject = panel;
    fw::Image* card = UiFactory::CreatePanel(*panel, "Dialogue Card", kCard);
    card->sprite = fw::UiSprites::kPanel;
    fw::Image* plate = UiFactory::CreateImage(*panel, "Dialogue Name Plate", fw::UiSprites::kPanel, kAccent);
    plate->raycastTarget = false;
    // Offsets count inwards from the anchored corner, so -22 lifts the plate above the panel's top
    // edge: of its 48 units of height, 22 stand clear and 26 overlap the card. The dialogue text
    // starts at 40, which is 14 below the plate.
    RectTransform::Of(plate->object()).SetAnchored(Anchor::TopLeft, {24, -22}, {300, 48});
    talk.nameText = QuietText(plate->object(), "Dialogue Name", "", 26, Anchor::Center, {0, 0}, {280, 44}, kInk, true);
    talk.dialogueText = QuietText(*panel, "Dialogue Text", "", 28, Anchor::TopLeft, {32, 40}, {836, 100}, kInk, false,
                             fw::TextAlignment::UpperLeft);
    fw::Button* next = Action(*panel, "Dialogue Next Button", texts.Text("next"), Anchor::BottomRight, {24, 18},
                              {220, 54}, kAccent);
    // The listener keeps a Ref and asks it for the handler at each press, so a press after the
    // handler has gone does nothing instead of using a dangling pointer. The mission skip button
    // does the same.
    fw::Ref<DialoguesHandler> handler(&talk);
    next->onClick.AddListener([handler] {
        if (DialoguesHandler* h = handler.Get()) h->UpdateDialogue();
    });
    // The keyboard's and the pad's way on to the next line (the pad's south button holds E).
    // Enter, Space, the key Use is bound to, and the pad's south button.
    next->shortcutKeys = {fw::KeyCode::Return, fw::KeyCode::Space, fw::InputActions::Key(fw::actions::Use),
                          fw::KeyCode::GamepadSouth};
    talk.clickForNextButton = next;
    panel->SetActive(false);
}

// Under the objective view, in the gameplay panel, so it goes with the rest of the play controls.
void BuildSkipMissionButton(DialoguesHandler& talk, GameManager& hub, const DialoguesFile& texts) {
    Object* gameplay = hub.gameplayPanel.Get();
    // Where the assertion does not stop the program, the check below gives up and leaves
    // skipMissionButton unset; BuildWorkshopInput tests for that and leaves the button out of the
    // left column.
    FW_DEV_ASSERT(gameplay, "Workshop: build the hub's gameplay panel before the mission skip button");
    if (!gameplay) {
        fw::Log::Error("Workshop: no gameplay panel; the mission skip button is not built");
        return;
    }
    // The object's name is also a key: BuildWorkshopInput adds this button to the left column
    // through the handler and passes over it by name when gathering the side buttons. At 16 across
    // and 196 down it would otherwise match their test and be listed twice.
    fw::Button* skip = Action(*gameplay, "Skip Mission Button", "0", Anchor::TopLeft, {16, 196}, {270, 60}, kAccent);
    // The button's own label, starting as "0", becomes the number on the right: it covers 12 to 76
    // units from the right edge, and the energy icon starts at 80.
    if (fw::Transform* t = skip->transform().Find("Text"))
        RectTransform::Of(t->object()).SetAnchored(Anchor::Right, {12, 0}, {64, 44});
    QuietText(skip->object(), "Caption", texts.Text("skipMission"), 22, Anchor::Left, {14, 0}, {160, 44}, kInk, true,
         fw::TextAlignment::MiddleLeft);
    fw::Image* bolt = UiFactory::CreateImage(skip->object(), "Energy Icon", "Circle", kEnergy);
    bolt->raycastTarget = false;
    RectTransform::Of(bolt->object()).SetAnchored(Anchor::Right, {80, 0}, {26, 26});
    fw::Ref<DialoguesHandler> handler(&talk);
    skip->onClick.AddListener([handler] {
        if (DialoguesHandler* h = handler.Get()) h->SkipMission();
    });
    talk.skipMissionButton = skip;
    skip->object().SetActive(false);
}

// Fills the frame the hub already made. The view gets a panel to move and two empty objects that
// mark the ends of its slide, all sized from that frame.
void BuildObjectiveView(ObjectiveViewHandler& view, GameManager& hub) {
    fw::CanvasGroup* group = hub.objectiveCanvasGroup.Get();
    FW_DEV_ASSERT(group, "Workshop: build the hub's objective canvas group before the objective view");
    if (!group) {
        fw::Log::Error("Workshop: no objective view; the objective panel is not built");
        return;
    }
    Object& frame = group->object();
    // The view's own back and labels are replaced by the animated panel.
    for (const char* placeholder : {"Objective Back", "Objective Title", "Objective Text"})
        if (fw::Transform* t = frame.transform.Find(placeholder)) t->object().SetActive(false);

    const Vec2 size = RectTransform::Of(frame).sizeDelta;
    Object* from = UiFactory::CreateObject(frame, "Objective Slide From");
    // Far enough left to clear the frame: with a width of 300 the marker sits at -340, which puts
    // the right edge of its box 40 units outside the frame's left edge.
    RectTransform::Of(*from).SetAnchored(Anchor::Left, {-(size.x + 40), 0}, size);
    Object* rest = UiFactory::CreateObject(frame, "Objective Rest");
    RectTransform::Of(*rest).SetAnchored(Anchor::Left, {0, 0}, size);
    view.moveFromLocation = from;
    view.moveToLocation = rest;
    view.minPanelHeight = size.y;

    Object* panel = UiFactory::CreateObject(frame, "Objective Panel");
    RectTransform::Of(*panel).SetAnchored(Anchor::Left, {0, 0}, size);
    view.objectiveRef = panel;
    fw::Image* back = UiFactory::CreatePanel(*panel, "Objective Panel Back", kHudBack);
    back->sprite = fw::UiSprites::kPanel;
    back->raycastTarget = false;
    // A plain badge until the garage has a logo of its own.
    fw::Image* badge = UiFactory::CreateImage(*panel, "Objective Badge", fw::UiSprites::kCheckmark, kAccent);
    badge->raycastTarget = false;
    RectTransform::Of(badge->object()).SetAnchored(Anchor::Left, {12, 0}, {60, 60});
    // The object stays active, but at scale zero nothing of it is seen until something scales it
    // up.
    badge->transform().localScale = {0, 0, 0};
    view.checkMarkImage = badge;
    // The badge spans 12 to 72, and the words start 12 further on at 84. Taking 96 off the width
    // leaves the same 12 free at the right edge.
    view.headingText = QuietText(*panel, "Objective Heading", "", 22, Anchor::TopLeft, {84, 8}, {size.x - 96, 30}, kAccent,
                            true, fw::TextAlignment::MiddleLeft);
    view.updatingText = QuietText(*panel, "Objective Updating", "NEW OBJECTIVE", 22, Anchor::Left, {84, 0},
                                  {size.x - 96, 40}, kAccent, true, fw::TextAlignment::MiddleLeft);
    // It shares the column of the heading and the description, centred in height, so it starts
    // hidden to keep from being drawn across them.
    view.updatingText->object().SetActive(false);
    view.descrText = QuietText(*panel, "Objective Description", "", 18, Anchor::TopLeft, {84, 38}, {size.x - 96, 48},
                          Color::White(), false, fw::TextAlignment::UpperLeft);
}

// One row of the delivery list: name and countdown, the fill, the price and the two skip buttons.
void BuildDeliveryEntry(Object& root, const std::string& skipText, const std::string& adText) {
    RectTransform::Of(root).sizeDelta = {240, 64};
    auto* data = root.AddComponent<SkipButtonData>();
    fw::Image* back = UiFactory::CreatePanel(root, "Entry Back", Color{1, 1, 1, 0.08f});
    back->raycastTarget = false;
    const Color light = Color::Rgb(250, 248, 240);
    // The top line fills the row's 240 units without overlap: the name runs from 6 to 98, the
    // state from 98 to 172, and the timer, 62 wide and 6 from the right edge, from 172 to 234.
    // Widening one means narrowing another.
    data->deliveryNameText = QuietText(root, "Delivery Name", "", 16, Anchor::TopLeft, {6, 2}, {92, 22}, light, true,
                                  fw::TextAlignment::MiddleLeft);
    // Waiting, delivering or delivered, in the state's colour.
    root.AddComponent<DeliveryUIStateVisualizer>()->stateText =
        QuietText(root, "Delivery State", "", 12, Anchor::TopLeft, {98, 2}, {74, 22}, light, true);
    data->timerText =
        QuietText(root, "Delivery Timer", "", 16, Anchor::TopRight, {6, 2}, {62, 22}, kAccent, true, fw::TextAlignment::MiddleRight);
    fw::Image* track = UiFactory::CreateImage(root, "Timer Fill Back", {}, Color{0, 0, 0, 0.35f});
    track->raycastTarget = false;
    RectTransform::Of(track->object()).SetAnchored(Anchor::TopLeft, {6, 26}, {228, 6});
    fw::Image* fill = UiFactory::CreateImage(track->object(), "Timer Fill", {}, kAccent);
    fill->raycastTarget = false;
    RectTransform::Of(fill->object()).SetStretch();
    fill->fillAmount = 0;
    data->timerFillImage = fill;
    fw::Image* bolt = UiFactory::CreateImage(root, "Energy Icon", "Circle", kEnergy);
    bolt->raycastTarget = false;
    RectTransform::Of(bolt->object()).SetAnchored(Anchor::BottomLeft, {6, 8}, {16, 16});
    data->skipCostText = QuietText(root, "Skip Cost", "", 16, Anchor::BottomLeft, {26, 4}, {50, 24}, light, true,
                              fw::TextAlignment::MiddleLeft);
    // Neither button is given a press action here; both are only handed over through
    // SkipButtonData. Across the row the first covers 100 to 170 and the second 174 to 236, clear
    // of the cost, which ends at 76.
    data->skipButton = Action(root, "Skip Delivery Button", skipText, Anchor::BottomRight, {70, 3}, {70, 26}, kAccent, 15);
    data->skipButtonAd =
        Action(root, "Skip Delivery Ad Button", adText, Anchor::BottomRight, {4, 3}, {62, 26}, kEnergy, 15);
}

// The registry, and a gauge for every station of a supply it keeps; a gauge of anything else is taken away.
void BuildStock(const WorkshopData& workshop) {
    Object* o = fw::CreateObject("Consumables Data Handler");
    auto* stock = o->AddComponent<ConsumablesDataHandler>();
    // Filled before the loop below, where CheckEntry asks this registry which gauges may stay.
    stock->consumableDataHolders = SupplyHolders(SuppliesFile::Content());

    fw::Engine& engine = fw::Engine::Current();
    for (const InteractableRecord& j : workshop.interactables) {
        const std::string& title = j.gauge;
        if (title.empty()) continue;
        const std::string& name = j.name;
        // Found by the name StockGauge gives it, the station's name plus " Gauge", so the stations
        // have to be built before this runs. If the gauge, the station or its InteractableData is
        // missing, the entry is passed over silently.
        Object* gauge = engine.FindObject(name + " Gauge");
        Object* station = engine.FindObject(name);
        auto* data = station ? station->GetComponent<InteractableData>() : nullptr;
        if (!gauge || !data) continue;
        if (!stock->CheckEntry(data->interactableType)) {
            fw::Log::Warning("Workshop: '" + name + "' is not a supply in stock; its gauge is removed");
            fw::Destroy(gauge);
            continue;
        }
        // Room for the supply's name over the numbers.
        RectTransform::Of(*gauge).sizeDelta = {220, 100};
        // The 30 units added in height make room for the title at 4 to 32; the numbers move from 4
        // down to 34 and end at 68, and the bar, 18 high and 8 from the bottom, runs from 74 to
        // 92.
        QuietText(*gauge, "Gauge Title", title, 24, Anchor::Top, {0, 4}, {210, 28}, kAccent, true);
        auto* display = gauge->AddComponent<AmountRemainingDisplay>();
        display->shopInteractableType = data->interactableType;
        if (fw::Transform* t = gauge->transform.Find("Gauge Label")) {
            RectTransform::Of(t->object()).SetAnchored(Anchor::Top, {0, 34}, {210, 34});
            display->amountRemainingText = t->object().GetComponent<fw::Label>();
        }
        if (fw::Transform* t = gauge->transform.Find("Gauge Fill")) display->fillImage = t->object().GetComponent<fw::Image>();
    }
}

}  // namespace

// Runs after the hub's panels and the stations are built, and before BuildWorkshopInput, which
// finds the dialogue and objective handlers by type to fill the left column. Both handlers sit on
// the one object made here.
void BuildWorkshopDialogues(GameManager& hub, const WorkshopData& workshop) {
    const DialoguesFile& content = DialoguesFile::Content();
    Object* o = fw::CreateObject("Dialogues Handler");
    auto* talk = o->AddComponent<DialoguesHandler>();
    talk->dialoguesData = DialoguesData::From(content);
    BuildConversation(*talk, content);
    BuildSkipMissionButton(*talk, hub, content);
    BuildObjectiveView(*o->AddComponent<ObjectiveViewHandler>(), hub);

    std::string skipText = content.Text("skipDelivery"), adText = content.Text("skipDeliveryAd");
    // The texts are captured by value because the builder is kept and may run after this function
    // has returned, when references to the two local strings would dangle.
    fw::Engine::Current().RegisterTemplate(kDeliveryEntryTemplate, [skipText, adText](Object& root) {
        BuildDeliveryEntry(root, skipText, adText);
    });
    BuildStock(workshop);
}

}  // namespace ferrowind
