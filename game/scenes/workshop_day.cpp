/*
 * Fits the day clock, the door sign, the reminder panels and a set of hub buttons onto an
 * interface that is already built. BuildWorkshopDay passes the scene data to the day and
 * shop-status handlers, creates the reminders, then runs the smaller builders, which look up their
 * parts and skip those that are absent. The hub's panels, sign and buttons must therefore exist
 * before the call. Button callbacks keep an fw::Ref to the hub and resolve it at the press, doing
 * nothing when it yields null.
 */
#include "game/scenes/workshop_day.h"

#include "game/scenes/workshop_widgets.h"

#include <functional>
#include <string>

#include "game/core/game_manager.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/holdable_action.h"
#include "game/interaction/interactable_data.h"
#include "game/scenes/workshop_data.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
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

const Color kPlain = Color::Rgb(230, 230, 224);
const Color kSignRed{1, 0, 0, 1};

// A modal panel with a centred card, a title and a body, closed by its button.
Object* CardPanel(Object& root, const std::string& name, const std::string& title, const std::string& body,
                  Vec2 size, const std::string& closeText) {
    // The panel starts hidden and its close button hides it again without destroying it, so it can
    // be shown many times. BuildWorkshopDay later finds the children by the names "Dim" and
    // "Card", so those must stay as they are.
    Object* panel = UiFactory::CreateObject(root, name);
    panel->SetActive(false);
    UiFactory::CreatePanel(*panel, "Dim", kDim);
    fw::Image* card = UiFactory::CreatePanel(*panel, "Card", kCard);
    card->sprite = fw::UiSprites::kPanel;
    RectTransform::Of(card->object()).SetCentered(size);
    // Widths follow the card while offsets and heights are fixed: a 600-wide card gets a 560-wide
    // title and a 540-wide body, and the body ends at 80 + 110 = 190 below the top.
    Text(card->object(), "Title", title, 34, Anchor::Top, {0, 18}, {size.x - 40, 50}, kInk, true);
    Text(card->object(), "Body", body, 24, Anchor::Top, {0, 80}, {size.x - 60, 110});
    fw::Ref<Object> target(panel);
    Action(card->object(), "Close Button", closeText, Anchor::Bottom, {0, 20}, {200, 56}, kAccent,
           [target] { SetShown(target, false); });
    return panel;
}

// Title and body of one of the scene data's panels, with the fallback when the data leaves it out.
std::pair<std::string, std::string> PanelTexts(const WorkshopData& d, const char* field, const char* title,
                                               const char* body) {
    // Title and body fall back separately, so a record that gives only a title still shows the
    // fallback body.
    if (const PanelRecord* p = d.Panel(field)) return {p->title.value_or(title), p->body.value_or(body)};
    return {title, body};
}

// Null stands for both an empty reference and a panel without a child named "Card", so callers
// need a single test.
Object* CardOf(const fw::Ref<Object>& panel) {
    Object* p = panel.Get();
    fw::Transform* card = p ? p->transform.Find("Card") : nullptr;
    return card ? &card->object() : nullptr;
}

fw::Button* ButtonIn(Object& parent, const std::string& name) {
    fw::Transform* t = parent.transform.Find(name);
    return t ? t->object().GetComponent<fw::Button>() : nullptr;
}

// Gives a button a new caption and a single action.
void Rebind(fw::Button* b, const std::string& text, std::function<void()> action) {
    // Null is accepted so the result of ButtonIn or GetComponent can be passed straight in.
    if (!b) return;
    // Without this the button would run its former action as well as the new one on each press.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(action));
    if (fw::Transform* t = b->transform().Find("Text"))
        if (auto* l = t->object().GetComponent<fw::Label>()) l->text = text;
}

// A hold-to-act control on an existing button, with its "HOLD" hint above it.
HoldableAction* MakeHoldable(fw::Button& b) {
    auto* hold = b.object().AddComponent<HoldableAction>();
    fw::Image* hint = UiFactory::CreateImage(b.object(), "Tap And Hold Hint", fw::UiSprites::kPanel,
                                             Color::Rgb(40, 48, 70));
    // The hint and its label are kept out of pointer hits, so the strip above the button does not
    // act as part of it.
    hint->raycastTarget = false;
    // At -31 with a height of 30, the hint ends 1 above the button's top edge.
    RectTransform::Of(hint->object()).SetAnchored(Anchor::Top, {0, -31}, {150, 30});
    fw::Label* l = Text(hint->object(), "Hint Text", "TAP & HOLD", 16, Anchor::Center, {0, 0}, {146, 28},
                        Color::White(), true);
    l->raycastTarget = false;
    hold->tapAndHoldSprite = &hint->object();
    hint->object().SetActive(false);
    return hold;
}

// The handler receives the two value labels through dayNumberText and timerText; "1" and "10:00"
// are just their starting letters. Without a gameplay panel neither reference is set here.
void BuildDayClock(GameManager& g, DayNightCycleHandler& day) {
    Object* panel = g.gameplayPanel.Get();
    if (!panel) return;
    fw::Image* back = UiFactory::CreatePanel(*panel, "Day Clock", Color{0.08f, 0.1f, 0.16f, 0.8f});
    back->sprite = fw::UiSprites::kPanel;
    back->raycastTarget = false;
    // Under the status bar, between the objective view and the deliveries strip.
    RectTransform::Of(back->object()).SetAnchored(Anchor::Top, {60, 84}, {300, 48});
    Object& c = back->object();
    // The four boxes stand edge to edge: 14 + 50 = 64, 64 + 70 = 134, 134 + 80 = 214, and the last
    // ends at 294 of the 300 width. Widening one means moving those after it.
    Text(c, "Day Caption", "DAY", 18, Anchor::Left, {14, 0}, {50, 40}, kAccent, true);
    day.dayNumberText = Text(c, "Day Number Text", "1", 26, Anchor::Left, {64, 0}, {70, 40}, Color::White(), true);
    Text(c, "Timer Caption", "TIME LEFT", 16, Anchor::Left, {134, 0}, {80, 40}, kAccent, true);
    day.timerText = Text(c, "Timer Text", "10:00", 26, Anchor::Left, {214, 0}, {80, 40}, Color::White(), true);
}

void BuildSign(GameManager& g, ShopStatusHandler& status) {
    // Assigned before the null test, so the handler gets the hub's reference whatever becomes of
    // the label.
    status.relatedInteractable = g.closeSignInteractable;
    InteractableData* sign = g.closeSignInteractable.Get();
    if (!sign) return;
    // A dark board, so the red and green letters read from the road.
    if (auto* r = sign->object().GetComponent<fw::MeshRenderer>()) r->color = Color::Rgb(28, 30, 36);
    // The label is found by a name made from the sign object's own: a sign called "Door" needs
    // "Door Text Label". If the two names drift apart, closeSignText is not set here.
    auto* label = fw::Ui::FindWidget<fw::Label>(sign->object().name + " Text Label");
    if (!label) return;
    label->text = "Close";
    label->color = kSignRed;
    status.closeSignText = label;
}

void BuildPause(GameManager& g, Object& gameplay) {
    fw::Ref<GameManager> hub(&g);
    // Turns a hub method into a button callback that resolves the hub at the press, so the buttons
    // below need no lambda of their own.
    auto call = [hub](void (GameManager::*op)()) {
        return [hub, op] {
            if (GameManager* h = hub.Get()) (h->*op)();
        };
    };
    if (fw::Transform* t = gameplay.transform.Find("Pause Button"))
        Rebind(t->object().GetComponent<fw::Button>(), "II", call(&GameManager::PauseGame));
    // The pause button is bound before this test, so it works even when the pause panel has no
    // card.
    Object* card = CardOf(g.pausePanel);
    if (!card) return;
    Rebind(ButtonIn(*card, "Close Button"), "RESUME", call(&GameManager::ResumeGame));
    // Three 170-wide buttons centred at -190, 0 and 190 leave gaps of 20 and span 550; a narrower
    // card would not hold the row.
    Action(*card, "Home Button", "HOME", Anchor::Top, {-190, 150}, {170, 56}, kPlain, call(&GameManager::HomeButton));
    Action(*card, "Quit Button", "QUIT", Anchor::Top, {0, 150}, {170, 56}, kPlain, call(&GameManager::QuitGame));
    Action(*card, "Reset Data Button", "RESET DATA", Anchor::Top, {190, 150}, {170, 56}, Color::Rgb(240, 150, 130),
           call(&GameManager::ResetStorageButton));
}

void BuildFreeRewards(GameManager& g, const WorkshopData& d) {
    Object* card = CardOf(g.pausePanel);
    if (!card) return;
    // Each amount is copied into both the caption and the callback, so they agree: 200 in the data
    // gives "+200 COINS (AD)" and a call to GiveFreeCoins(200).
    int coins = d.hub.freeCoinsAmount, energy = d.hub.freeEnergyAmount;
    fw::Ref<GameManager> hub(&g);
    // This row lies under the one from BuildPause on the same card: that one ends at 150 + 56 =
    // 206, so 222 leaves 16 between them.
    Action(*card, "Free Coins Button", "+" + std::to_string(coins) + " COINS (AD)", Anchor::Top, {-130, 222},
           {240, 56}, Color::Rgb(120, 200, 255), [hub, coins] {
               if (GameManager* hh = hub.Get()) hh->GiveFreeCoins(coins);
           });
    Action(*card, "Free Energy Button", "+" + std::to_string(energy) + " ENERGY (AD)", Anchor::Top, {130, 222},
           {240, 56}, Color::Rgb(120, 200, 255), [hub, energy] {
               if (GameManager* hh = hub.Get()) hh->GiveFreeEnergy(energy);
           });
}

void BuildCompleteControls(GameManager& g) {
    Object* card = CardOf(g.completePanel);
    if (!card) return;
    fw::Ref<GameManager> hub(&g);
    // The existing close button is reused, but its press now goes through the hub's
    // HideCompletePanel in place of its earlier action.
    Rebind(ButtonIn(*card, "Close Button"), "CONTINUE", [hub] {
        if (GameManager* h = hub.Get()) h->HideCompletePanel();
    });
    Action(*card, "Double Reward Button", "DOUBLE REWARD (AD)", Anchor::Bottom, {0, 90}, {300, 56},
           Color::Rgb(120, 200, 255), [hub] {
               if (GameManager* h = hub.Get()) h->DoubleReward();
           });
}

void BuildStoreLinks(GameManager& g) {
    Object* menu = g.mainMenuPanel.Get();
    fw::Transform* column = menu ? menu->transform.Find("Menu Column") : nullptr;
    if (!column) return;
    fw::Ref<GameManager> hub(&g);
    // Two 146-wide buttons centred at -78 and 78 share one row with a gap of 10.
    Action(column->object(), "More Games Button", "MORE GAMES", Anchor::Top, {-78, 492}, {146, 50}, kPlain, [hub] {
        if (GameManager* h = hub.Get()) h->MoreGames();
    });
    Action(column->object(), "Rate Us Button", "RATE US", Anchor::Top, {78, 492}, {146, 50}, kPlain, [hub] {
        if (GameManager* h = hub.Get()) h->RateUs();
    });
}

void BuildSiphoningControls(GameManager& g) {
    fw::Ref<GameManager> hub(&g);
    auto call = [hub](void (GameManager::*op)()) {
        return [hub, op] {
            if (GameManager* h = hub.Get()) (h->*op)();
        };
    };
    if (fw::Button* siphon = g.changeToSiphoningButton.Get()) {
        // Click and hold are separate events on one button: a click calls the hub's SetAs method
        // and a hold its Increase method.
        HoldableAction* hold = MakeHoldable(*siphon);
        hold->onClick.AddListener(call(&GameManager::SetAsSiphoningTube));
        hold->onHold.AddListener(call(&GameManager::IncreaseSiphoningBar));
    }
    if (fw::Button* gas = g.changeToGasCanButton.Get()) {
        HoldableAction* hold = MakeHoldable(*gas);
        hold->onClick.AddListener(call(&GameManager::SetAsGasBottle));
        hold->onHold.AddListener(call(&GameManager::IncreaseGasingBar));
        // Only the gas button also tells the hub when the hold ends; the siphoning button has no
        // release step.
        hold->onHoldRelease.AddListener(call(&GameManager::OnGasButtonRelease));
    }
    // The job begins with the draining half.
    g.ChangeButtonToSiphoning();
}

}  // namespace

void BuildWorkshopDay(GameManager& g, const WorkshopData& d) {
    g.storeUrl = d.hub.storeUrl;

    auto* day = fw::FindObjectOfType<DayNightCycleHandler>(true);
    auto* status = fw::FindObjectOfType<ShopStatusHandler>(true);
    const DayRecord& dayData = d.day;
    // Either handler may be absent. Its settings and widgets are then skipped, while the panels
    // below are still built.
    if (day) {
        day->timeUntilDayEndMinutes = dayData.minutes;
        BuildDayClock(g, *day);
    }
    if (status) {
        status->reminderTimeFrame = dayData.reminderSeconds;
        BuildSign(g, *status);
    }

    // The day's panels sit with the other cards.
    Object* endOfDay = g.endOfDayPanel.Get();
    // The reminders become siblings of the end-of-day panel. If that panel or its parent is
    // missing they are not created, and the handlers' references to them are not set here.
    Object* dialogs = endOfDay && endOfDay->transform.Parent() ? &endOfDay->transform.Parent()->object() : nullptr;
    // With no "close" entry in the texts, the buttons show the key itself.
    std::string close = d.Text("close");
    if (dialogs) {
        auto [closeTitle, closeBody] =
            PanelTexts(d, "closeShopPanel", "TIME TO CLOSE",
                       "The working day is over. Turn the sign by the door to close the garage.");
        Object* closeShop = CardPanel(*dialogs, "Close Shop Panel", closeTitle, closeBody, {600, 320}, close);
        if (day) day->closeShopPanel = closeShop;
        auto [openTitle, openBody] =
            PanelTexts(d, "openShopPanelObject", "THE GARAGE IS CLOSED",
                       "Customers can't come in. Turn the sign by the door to open the garage.");
        Object* reminder = CardPanel(*dialogs, "Open Shop Panel", openTitle, openBody, {600, 320}, close);
        if (status) status->openShopPanelObject = reminder;
        // Both are reminders, not questions: they stand under the clock without a dim and keep the player's
        // hands free to go and turn the sign (which puts them away).
        for (Object* notice : {closeShop, reminder}) {
            // CardPanel makes a modal, centred panel, so both traits are undone afterwards: the
            // dim is switched off, and the card moves to the top and shrinks from 320 to 250 high.
            if (fw::Transform* dim = notice->transform.Find("Dim")) dim->object().SetActive(false);
            if (fw::Transform* card = notice->transform.Find("Card"))
                RectTransform::Of(card->object()).SetAnchored(Anchor::Top, {0, 150}, {600, 250});
        }
        // Dialogs stay above the day's panels.
        if (Object* confirm = g.confirmationPanel.Get()) confirm->transform.SetAsLastSibling();
    }
    if (Object* card = CardOf(g.endOfDayPanel)) {
        // Looked up with find because Text would answer a missing entry with its key, and the card
        // would then read "endOfDaySummary" in place of the fallback sentence.
        auto summary = d.texts.find("endOfDaySummary");
        Text(*card, "Day Summary",
             summary != d.texts.end() ? summary->second
                                      : "Well done! Rest now; a new day begins when you return from the main menu.",
             22, Anchor::Top, {0, 150}, {540, 90});
    }

    // Only BuildPause depends on the gameplay panel. The free rewards find the pause card for
    // themselves, so they are added even when this step is skipped.
    if (Object* gameplay = g.gameplayPanel.Get()) BuildPause(g, *gameplay);
    BuildFreeRewards(g, d);
    BuildCompleteControls(g);
    BuildStoreLinks(g);
    BuildSiphoningControls(g);
}

}  // namespace ferrowind
