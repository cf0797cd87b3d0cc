// The hub's interface: the status bar, deliveries strip and objective view (faded as canvas groups), the
// welcome screen, main menu with the daily rewards, settings, loading, the in-play controls, the dialog,
// level-up and unlocking cards, the name bar and the smaller titled panels. Texts come from the scene data.
#include <functional>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/notice_toast.h"
#include "game/interaction/interaction_handler.h"
#include "game/core/sound_manager.h"
#include "game/garage/game_opening_handler.h"
#include "game/interaction/crouching_handler.h"
#include "game/scenes/workshop_naming.h"
#include "game/scenes/workshop_parts.h"
#include "game/scenes/workshop_retention.h"
#include "game/scenes/workshop_widgets.h"
#include "game/settings/settings_panel.h"
#include "game/shop/shop_order_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/vertical_layout_group.h"

namespace ferrowind {

using fw::Anchor;
using fw::Color;
using fw::Object;
using fw::RectTransform;
using fw::UiFactory;
using fw::Vec2;

using namespace widgets;

namespace {


// Picks both the colour and the shape in UnitIcon: coins and energy are 36 x 36 discs, while
// experience is a wider panel with letters on it.
enum class Unit { Coins, Energy, Experience };

// A unit's icon, 36 high, its centre at `centre` from the top of the card: the status bar's coin and energy
// discs, and a green XP badge.
void UnitIcon(Object& card, const std::string& name, Unit unit, Vec2 centre) {
    // These colours repeat the ones BuildStatusBar uses: the accent for coins, the same blue for
    // energy and the same green for the experience bar. Change both places together, or a reward
    // will stop matching its counter.
    const Color color = unit == Unit::Coins ? kAccent : unit == Unit::Energy ? Color::Rgb(90, 180, 255)
                                                                           : Color::Rgb(90, 200, 110);
    // The badge is 52 wide to make room for its letters. Both shapes are 36 high, so the height
    // part of the placement below comes out the same for every unit.
    const Vec2 size = unit == Unit::Experience ? Vec2{52, 36} : Vec2{36, 36};
    fw::Image* icon = UiFactory::CreateImage(card, name, unit == Unit::Experience ? fw::UiSprites::kPanel : "Circle",
                                             color);
    icon->raycastTarget = false;
    // Callers give the icon's centre, but the anchor wants its top edge, hence the half height
    // taken off. On the level-up card the centre 158 becomes 158 - 18 = 140, level with the amount
    // beside it, whose box starts at 130 and is 56 high: 130 + 28 = 158.
    RectTransform::Of(icon->object()).SetAnchored(Anchor::Top, {centre.x, centre.y - size.y / 2}, size);
    if (unit == Unit::Experience)
        Text(icon->object(), "Badge", "XP", 20, Anchor::Center, {0, 0}, {52, 36}, Color::White(), true)->raycastTarget =
            false;
}

// The close button every titled panel has: hides the panel.
void CloseButton(Object& card, Object& panel, const std::string& text) {
    // The click comes long after this call has returned, so the callback keeps its own Ref by
    // value instead of capturing the `panel` parameter by reference.
    fw::Ref<Object> target(&panel);
    Action(card, "Close Button", text, Anchor::Bottom, {0, 20}, {200, 56}, Color::Rgb(220, 220, 214),
           [target] { SetShown(target, false); });
}

// Builds a dark back with a coloured fill inside it and returns the fill, not the back, so the
// caller drives the bar through `fillAmount`. The position and size given are those of the back.
fw::Image* Bar(Object& parent, const std::string& name, Anchor anchor, Vec2 position, Vec2 size, Color fill) {
    fw::Image* back = UiFactory::CreateImage(parent, name + " Back", {}, Color{0, 0, 0, 0.35f});
    back->raycastTarget = false;
    RectTransform::Of(back->object()).SetAnchored(anchor, position, size);
    fw::Image* bar = UiFactory::CreateImage(back->object(), name, {}, fill);
    bar->raycastTarget = false;
    // Leaves a rim of 2 on each side, so the 170 x 18 experience bar has a fill of 166 x 14 when
    // full.
    RectTransform::Of(bar->object()).SetStretch({2, 2, 2, 2});
    // The bar shows empty until its owner sets the first value.
    bar->fillAmount = 0;
    return bar;
}

// Lays the bar out from left to right by hand, each offset measured from its left edge: coin 16 to
// 48, coins text 56 to 196, level caption 200 to 270, level 278 to 328, experience bar 330 to 500,
// bolt 520 to 552, energy text 560 to 670, in a width of 680. Nothing reflows, so widening one
// item means moving those to its right.
void BuildStatusBar(GameManager& g, Object& root) {
    Object* status = UiFactory::CreateObject(root, "Status Bar");
    // Right of the small banner's corner, left of the shop and pause buttons.
    RectTransform::Of(*status).SetAnchored(Anchor::Top, {60, 12}, {680, 64});
    // The group sits on the parent of the whole bar, so one alpha fades the back, icons and texts
    // together.
    g.statusCanvasGroup = status->AddComponent<fw::CanvasGroup>();
    fw::Image* back = UiFactory::CreatePanel(*status, "Status Back", Color{0.08f, 0.1f, 0.16f, 0.8f});
    back->sprite = fw::UiSprites::kPanel;
    // The back is display only; as a raycast target it would catch presses meant for what lies
    // behind it.
    back->raycastTarget = false;
    const Color light = Color::Rgb(250, 248, 240);
    fw::Image* coin = UiFactory::CreateImage(*status, "Coins Icon", "Circle", kAccent);
    RectTransform::Of(coin->object()).SetAnchored(Anchor::Left, {16, 0}, {32, 32});
    // The hub keeps lists of coin, level and energy labels, so this adds one and replaces none.
    // Building twice on the same hub would leave the earlier entries in the lists.
    g.coinsText.push_back(Text(*status, "Coins Text", "0", 26, Anchor::Left, {56, 0}, {140, 44}, light, true,
                               fw::TextAlignment::MiddleLeft));
    Text(*status, "Level Caption", "LEVEL", 18, Anchor::Left, {200, 0}, {70, 44}, kAccent, true,
         fw::TextAlignment::MiddleRight);
    g.levelText.push_back(Text(*status, "Level Text", "0", 26, Anchor::Left, {278, 0}, {50, 44}, light, true,
                               fw::TextAlignment::MiddleLeft));
    g.experienceFillImage = Bar(*status, "Experience Fill", Anchor::Left, {330, 0}, {170, 18}, Color::Rgb(90, 200, 110));
    fw::Image* bolt = UiFactory::CreateImage(*status, "Energy Icon", "Circle", Color::Rgb(90, 180, 255));
    RectTransform::Of(bolt->object()).SetAnchored(Anchor::Left, {520, 0}, {32, 32});
    g.energyText.push_back(Text(*status, "Energy Text", "0", 26, Anchor::Left, {560, 0}, {110, 44}, light, true,
                                fw::TextAlignment::MiddleLeft));
}

void BuildDeliveriesAndObjective(GameManager& g, Object& root, const WorkshopUiLinks& links) {
    Object* strip = UiFactory::CreateObject(root, "Deliveries Strip");
    RectTransform::Of(*strip).SetAnchored(Anchor::TopRight, {16, 90}, {260, 180});
    g.deliveriesCanvasGroup = strip->AddComponent<fw::CanvasGroup>();
    // The list's panel slides in and out of the strip (the shop's builder adds the toggle).
    Object* panel = UiFactory::CreateObject(*strip, "Delivery List Panel");
    // Fills the strip exactly, so the strip keeps its place and its fading while the panel inside
    // it can move on its own.
    RectTransform::Of(*panel).SetStretch();
    fw::Image* back = UiFactory::CreatePanel(*panel, "Deliveries Back", Color{0.08f, 0.1f, 0.16f, 0.7f});
    back->raycastTarget = false;
    Text(*panel, "Deliveries Title", "DELIVERIES", 20, Anchor::Top, {0, 6}, {240, 30}, kAccent, true);
    Object* list = UiFactory::CreateObject(*panel, "Deliveries List");
    // The larger inset of 40 keeps the rows clear of the title, which starts at 6 and is 30 high,
    // so ends at 36.
    RectTransform::Of(*list).SetStretch({10, 10, 40, 10});
    list->AddComponent<fw::VerticalLayoutGroup>();
    // The order manager is optional. Without one the strip is still built, but no manager is told
    // where its rows belong.
    if (links.orders) links.orders->deliveriesParent = list;

    Object* objective = UiFactory::CreateObject(root, "Objective View");
    RectTransform::Of(*objective).SetAnchored(Anchor::TopLeft, {16, 90}, {340, 90});
    g.objectiveCanvasGroup = objective->AddComponent<fw::CanvasGroup>();
    // Seen from the start: the objective hides itself until a task runs, and cut-scenes fade it out.
    g.objectiveCanvasGroup->alpha = 1;
    fw::Image* oback = UiFactory::CreatePanel(*objective, "Objective Back", Color{0.08f, 0.1f, 0.16f, 0.7f});
    oback->raycastTarget = false;
    Text(*objective, "Objective Title", "OBJECTIVE", 18, Anchor::TopLeft, {12, 6}, {300, 26}, kAccent, true,
         fw::TextAlignment::MiddleLeft);
    Text(*objective, "Objective Text", "", 20, Anchor::TopLeft, {12, 36}, {316, 48}, Color::White(), false,
         fw::TextAlignment::UpperLeft);
}

// Built hidden, as the `false` given to Group says. The button closes it through the hub's
// HideWelcomeScreen instead of hiding the panel directly, so whatever the hub does on closing
// stays in one place.
void BuildWelcome(GameManager& g, Object& root, const WorkshopData& d) {
    Object* panel = Group(root, "Welcome Panel", false);
    g.welcomePanel = panel;
    Object& card = Card(*panel, d.Text("welcomeTitle"), {680, 380}, 38);
    Text(card, "Welcome Text", d.Text("welcomeBody"), 24, Anchor::Top, {0, 92}, {600, 150});
    // The button's callback can outlive the hub, so it holds a Ref and checks it on each press;
    // with the hub gone, the press does nothing.
    fw::Ref<GameManager> hub(&g);
    Action(card, "Welcome Button", d.Text("welcomeButton"), Anchor::Bottom, {0, 34}, {260, 70}, kAccent,
           [hub] { if (auto* h = hub.Get()) h->HideWelcomeScreen(); });
}

void BuildMainMenu(GameManager& g, Object& root, const WorkshopData& d) {
    fw::Ref<GameManager> hub(&g);
    // The one group in these builders that starts shown; the others wait for the hub, a button or
    // a handler to show them.
    Object* menu = Group(root, "Main Menu Panel", true);
    g.mainMenuPanel = menu;
    fw::Image* column = UiFactory::CreatePanel(*menu, "Menu Column", Color{0.06f, 0.08f, 0.13f, 0.78f});
    // The column covers 40 to 460 from the left edge, leaving the rest of the screen to the reward
    // calendar. Its lowest button ends at 414 + 64 = 478 of 560, so another 64-high button just
    // fits below.
    RectTransform::Of(column->object()).SetAnchored(Anchor::Left, {40, 0}, {420, 560});
    column->sprite = fw::UiSprites::kPanel;
    Object& c = column->object();
    Text(c, "Menu Title", d.Text("menuTitle"), 56, Anchor::Top, {0, 40}, {380, 70}, kAccent, true);
    Text(c, "Menu Subtitle", d.Text("menuSubtitle"), 26, Anchor::Top, {0, 112}, {380, 40}, Color::White());
    Action(c, "Play Button", d.Text("playButton"), Anchor::Top, {0, 220}, {300, 84}, kAccent,
           [hub] { if (auto* h = hub.Get()) h->PlayButton(); });
    Action(c, "Settings Button", d.Text("settingsButton"), Anchor::Top, {0, 330}, {300, 64}, Color::Rgb(230, 230, 224),
           [hub] { if (auto* h = hub.Get()) h->OpenSettings(); });
    // The callback looks the panel up at the moment of the press. It must not be captured here:
    // BuildTitledPanels fills `dailyChallengesPanel` only after this menu has been built.
    Action(c, "Daily Challenges Button", "DAILY CHALLENGES", Anchor::Top, {0, 414}, {300, 64},
           Color::Rgb(230, 230, 224), [hub] {
               if (auto* h = hub.Get()) SetShown(h->dailyChallengesPanel, true);
           });

    // The daily-reward calendar sits beside the menu, part of the same screen.
    BuildWorkshopRetention(g, *menu, d);
}

void BuildLoading(GameManager& g, Object& root, const WorkshopData& d) {
    Object* panel = Group(root, "Loading Panel", false);
    g.loadingPanel = panel;
    // Made before the texts so that they draw over it; its colour is opaque, so it hides the
    // screen behind while loading.
    UiFactory::CreatePanel(*panel, "Loading Back", Color::Rgb(18, 22, 34));
    // Shares the `menuTitle` text with the main menu, so changing that record changes both
    // screens.
    Text(*panel, "Loading Title", d.Text("menuTitle"), 64, Anchor::Center, {0, 60}, {600, 90}, kAccent, true);
    Text(*panel, "Loading Text", d.Text("loading"), 30, Anchor::Center, {0, -30}, {600, 50}, Color::White());
}

void BuildGameplay(GameManager& g, Object& root, fw::Canvas& canvas, const WorkshopData& d,
                   const WorkshopUiLinks& links) {
    Object* panel = Group(root, "Gameplay Panel", false);
    g.gameplayPanel = panel;
    fw::Image* cross = UiFactory::CreateImage(*panel, "Crosshair", "Circle", Color{1, 1, 1, 0.9f});
    // The dot lies in the middle of the screen and would otherwise swallow presses there.
    cross->raycastTarget = false;
    RectTransform::Of(cross->object()).SetCentered({10, 10});
    fw::Ref<GameManager> hub(&g);
    // The player's hands answer both buttons; whether each can be pressed follows what is looked at and held.
    auto hands = [hub]() -> InteractionHandler* {
        // Finds the hands anew on each press, so the player may be set or replaced after the
        // interface is built. Gives null when the hub, the player or its InteractionHandler is
        // missing, which is why both buttons test the result.
        GameManager* h = hub.Get();
        fw::Object* player = h ? h->playerObject.Get() : nullptr;
        return player ? player->GetComponent<InteractionHandler>() : nullptr;
    };
    // Offsets run inwards from the right edge: Pick covers 300 to 450 and Drop 140 to 290, leaving
    // a gap of 10. The hub keeps both buttons so that their state can be changed during play.
    g.pickButton = Action(*panel, "Pick Button", d.Text("pick"), Anchor::BottomRight, {300, 300}, {150, 64}, kAccent,
                          [hands] { if (auto* i = hands()) i->OnPickButtonPressed(); });
    g.dropButton = Action(*panel, "Drop Button", d.Text("drop"), Anchor::BottomRight, {140, 300}, {150, 64},
                          Color::Rgb(240, 120, 90), [hands] { if (auto* i = hands()) i->OnDropButtonPressed(); });
    // Only shows the pause panel. The panel is read from the hub at the press because
    // BuildTitledPanels creates it after this function has run.
    Action(*panel, "Pause Button", "II", Anchor::TopRight, {16, 14}, {64, 64}, Color::Rgb(230, 230, 224),
           [hub] { if (auto* h = hub.Get()) SetShown(h->pausePanel, true); });
    Action(*panel, "Shop Button", "SHOP", Anchor::TopRight, {90, 14}, {110, 64}, kAccent,
           [hub] { if (auto* h = hub.Get()) h->ShowShopPanel(); });

    // Build puts the controls on the canvas itself; they are moved under the gameplay panel
    // further down.
    fw::TouchControls touch = fw::TouchControls::Build(canvas);
    // The stick and the hand buttons are a touch screen's: a mouse, keyboard or pad player never sees them.
    g.pickButton->object().AddComponent<fw::TouchOnly>();
    // Pick and Drop are children of the gameplay panel and not of the touch root, so each needs
    // its own TouchOnly; the one on the root does not reach them.
    g.dropButton->object().AddComponent<fw::TouchOnly>();
    if (Object* t = touch.root.Get()) {
        t->AddComponent<fw::TouchOnly>();
        // Under the gameplay panel the stick and its buttons appear and vanish with it. Left on
        // the canvas, they would stay up behind the main menu and the loading screen.
        t->transform.SetParent(&panel->transform);
        g.miscStuff.push_back(t);
    }
    // The crosshair joins the touch controls in the hub's list, so code that walks the list
    // handles both.
    g.miscStuff.push_back(&cross->object());
    // Needs both the crouching handler and a crouch button; if either is missing, the handler's
    // `buttonSprite` is left as it was.
    if (links.crouch)
        if (fw::TouchButton* crouch = touch.crouch.Get()) links.crouch->buttonSprite = crouch->GetComponent<fw::Image>();

    // The name bar under the status bar, shown while the player looks at something usable.
    Object* bar = Group(root, "Item Name Bar", false);
    // A child of the canvas root, not of the gameplay panel, so hiding that panel does not hide
    // the bar; it is shown and hidden through `itemNameObject`.
    g.itemNameObject = bar;
    // Placed 110 above the bottom edge. Its height of 84 is fully used: the name takes 4 to 44
    // from the top, and the prompt, 36 high and 4 above the bottom, takes 44 to 80.
    RectTransform::Of(*bar).SetAnchored(Anchor::Bottom, {0, 110}, {460, 84});
    fw::Image* back = UiFactory::CreatePanel(*bar, "Name Back", Color{0.08f, 0.1f, 0.16f, 0.8f});
    back->raycastTarget = false;
    back->sprite = fw::UiSprites::kPanel;
    g.itemNameText = Text(*bar, "Item Name Text", "", 26, Anchor::Top, {0, 4}, {440, 40}, Color::White(), true);
    g.itemPromptText = Text(*bar, "Item Prompt Text", "", 24, Anchor::Bottom, {0, 4}, {440, 36}, kAccent, true);
    g.itemNameText->raycastTarget = false;
    g.itemPromptText->raycastTarget = false;
}

void BuildDialogs(GameManager& g, Object& root, const WorkshopData& d) {
    fw::Ref<GameManager> hub(&g);
    // One card serves every question: heading and description start empty, to be filled in by
    // whoever asks.
    Object* confirm = Group(root, "Confirmation Panel", false);
    g.confirmationPanel = confirm;
    Object& card = Card(*confirm, "", {600, 340});
    // Card makes the heading itself, so it has to be fetched by its object name, "Title". If that
    // name changes, the lookup finds nothing and the hub's heading field is never set.
    if (fw::Transform* t = card.transform.Find("Title")) g.confirmationHeadingText = t->object().GetComponent<fw::Label>();
    g.confirmationDescrText = Text(card, "Confirmation Description", "", 24, Anchor::Top, {0, 84}, {540, 140});
    // Confirm and Cancel get no action here, because what they do depends on the question; the hub
    // keeps the buttons so that it can be supplied.
    g.confirmButton = Action(card, "Confirm Button", d.Text("confirm"), Anchor::BottomLeft, {60, 26}, {210, 64}, kAccent);
    g.cancelButton =
        Action(card, "Cancel Button", d.Text("cancel"), Anchor::BottomRight, {60, 26}, {210, 64}, Color::Rgb(220, 220, 214));

    Object* levelUp = Group(root, "Level Up Panel", false);
    g.levelUpObject = levelUp;
    Object& lcard = Card(*levelUp, d.Text("levelUpTitle"), {520, 340}, 42);
    Text(lcard, "Cash Reward Label", "COINS", 22, Anchor::Top, {-120, 96}, {200, 30});
    UnitIcon(lcard, "Cash Reward Icon", Unit::Coins, {-180, 158});
    // Left-aligned so that the number starts next to its icon however many digits it has: the box
    // begins at -95 - 65 = -160, and the icon ends at -180 + 18 = -162.
    g.cashRewardText = Text(lcard, "Cash Reward Text", "0", 40, Anchor::Top, {-95, 130}, {130, 56}, kInk, true,
                            fw::TextAlignment::MiddleLeft);
    Text(lcard, "Energy Reward Label", "ENERGY", 22, Anchor::Top, {120, 96}, {200, 30});
    UnitIcon(lcard, "Energy Reward Icon", Unit::Energy, {60, 158});
    g.energyRewardText = Text(lcard, "Energy Reward Text", "0", 40, Anchor::Top, {145, 130}, {130, 56}, kInk, true,
                              fw::TextAlignment::MiddleLeft);
    Action(lcard, "Level Up Close Button", d.Text("close"), Anchor::Bottom, {0, 20}, {200, 56}, kAccent,
           [hub] { if (auto* h = hub.Get()) h->HideLevelUpPanel(); });

    Object* unlocking = Group(root, "Unlocking Panel", false);
    g.unlockingObject = unlocking;
    Object& ucard = Card(*unlocking, d.Text("unlockingTitle"), {520, 360});
    // Starts without a sprite, since the item is known only when something unlocks. The white tint
    // leaves the colours of the sprite set later unchanged.
    g.unlockingImage = UiFactory::CreateImage(ucard, "Unlocking Image", "", Color::White());
    RectTransform::Of(g.unlockingImage->object()).SetAnchored(Anchor::Top, {0, 80}, {120, 120});
    g.unlockingText = Text(ucard, "Unlocking Text", "", 28, Anchor::Top, {0, 210}, {460, 44}, kInk, true);
    Action(ucard, "Unlocking Close Button", d.Text("close"), Anchor::Bottom, {0, 20}, {200, 56}, kAccent,
           [hub] { if (auto* h = hub.Get()) h->HideUnlockingPanel(); });
}

// The titled panels of the scene data, with the extra contents some of them carry.
void BuildTitledPanels(GameManager& g, Object& root, const WorkshopData& d) {
    // Each key does several jobs: it names the record in the scene data, gives the object its
    // name, stands in for a missing title and selects the extra contents below. A new plain panel
    // needs only a row here and a hub field; renaming a key means changing the data and the
    // comparisons too.
    const std::vector<std::pair<const char*, fw::Ref<Object> GameManager::*>> fields = {
        {"pausePanel", &GameManager::pausePanel},
        {"toolsPanel", &GameManager::toolsPanel},
        {"siphoningPanel", &GameManager::siphoningPanel},
        {"completePanel", &GameManager::completePanel},
        {"tyreRotationPanel", &GameManager::tyreRotationPanel},
        {"shopPanel", &GameManager::shopPanel},
        {"endOfDayPanel", &GameManager::endOfDayPanel},
        {"dailyChallengesPanel", &GameManager::dailyChallengesPanel},
        {"serviceNotAvailablePanel", &GameManager::serviceNotAvailablePanel},
        {"deliveryCompletedPanel", &GameManager::deliveryCompletedPanel},
        {"adIsComingPanel", &GameManager::adIsComingPanel},
        {"skipMissionPanel", &GameManager::skipMissionPanel},
    };
    for (const auto& [field, member] : fields) {
        // A panel with no record is still built, with its key as the title and an empty body, so
        // the hub's field is set whatever the data leaves out.
        std::string title = field, body;
        // The last entry of a field holds.
        for (const PanelRecord& p : d.panels)
            if (p.field == field) {
                // Entries do not merge: a later one replaces title and body together. If the first
                // `pausePanel` entry has a title and the second has none, the card shows
                // "pausePanel", not the earlier title.
                title = p.title.value_or(field);
                body = p.body.value_or("");
            }
        std::string objectName = field;
        // Turns "pausePanel" into "PausePanel". The cast matters because `toupper` is undefined
        // for negative values, which a plain `char` may hold.
        objectName[0] = char(std::toupper(static_cast<unsigned char>(objectName[0])));
        Object* panel = Group(root, objectName, false);
        (g.*member) = panel;
        Object& card = Card(*panel, title, {600, 380});
        // The body ends at 76 + 60 = 136 and the close button starts at 380 - 20 - 56 = 304, so
        // the extras below have to fit between 136 and 304 from the top of the card.
        Text(card, "Body", body, 22, Anchor::Top, {0, 76}, {540, 60});
        CloseButton(card, *panel, d.Text("close"));
        // The key is a `const char*`; as a `std::string` it is compared by its text and not by its
        // address.
        const std::string f = field;
        if (f == "completePanel") {
            // Each amount beside its unit's icon: the coin by the coins, the XP badge by the experience.
            UnitIcon(card, "Level Coins Icon", Unit::Coins, {-170, 188});
            // The zeros here and in the experience label are only starting values; the hub holds
            // both labels so that the real amounts can be written in.
            g.levelCoinsReward = Text(card, "Level Coins Reward", "0", 36, Anchor::Top, {-80, 160}, {130, 56}, kInk, true,
                                      fw::TextAlignment::MiddleLeft);
            UnitIcon(card, "Level Exp Icon", Unit::Experience, {66, 188});
            g.levelExpReward = Text(card, "Level Exp Reward", "0 XP", 36, Anchor::Top, {160, 160}, {130, 56}, kInk, true,
                                    fw::TextAlignment::MiddleLeft);
        } else if (f == "skipMissionPanel") {
            g.skipMissionCostText = Text(card, "Skip Mission Cost Text", "0", 30, Anchor::Top, {0, 140}, {300, 44}, kInk, true);
            // The two ways to skip sit side by side, from -220 to -20 and from 20 to 220. Neither
            // has an action yet; the hub holds both buttons for that.
            g.skipButton = Action(card, "Skip Button", d.Text("skip"), Anchor::Top, {-120, 210}, {200, 60}, kAccent);
            g.skipButtonAD = Action(card, "Skip Ad Button", d.Text("skipAd"), Anchor::Top, {120, 210}, {200, 60},
                                    Color::Rgb(120, 200, 255));
        } else if (f == "adIsComingPanel") {
            g.adIsComingtext = Text(card, "Ad Is Coming Text", d.Text("adIsComing"), 34, Anchor::Top, {0, 150}, {400, 56},
                                    kInk, true);
        } else if (f == "siphoningPanel") {
            // Bar hands back the inner fill, empty at first, so progress with the tool is shown by
            // raising `toolFillImage->fillAmount` from 0.
            g.toolFillImage = Bar(card, "Tool Fill", Anchor::Top, {0, 150}, {420, 30}, Color::Rgb(200, 150, 40));
            g.changeToSiphoningButton = Action(card, "Change To Siphoning Button", d.Text("siphoning"), Anchor::Top,
                                               {-120, 210}, {200, 60}, kAccent);
            g.changeToGasCanButton = Action(card, "Change To Gas Can Button", d.Text("gasCan"), Anchor::Top,
                                            {120, 210}, {200, 60}, Color::Rgb(120, 200, 255));
        }
    }
}

}  // namespace

// The order of calls sets what covers what, as later objects on a canvas draw over earlier ones:
// the menu and loading screen come after the play controls, and the notice toast comes last on the
// hub canvas. The manager pointers in `links` may be null; the parts that need them are then left
// unconnected.
void BuildWorkshopUi(GameManager& g, SoundManager& sound, const WorkshopData& d, const WorkshopUiLinks& links) {
    fw::Canvas* hudCanvas = UiFactory::CreateCanvas("Hub Canvas", 0);
    Object& hud = hudCanvas->object();
    BuildStatusBar(g, hud);
    BuildDeliveriesAndObjective(g, hud, links);
    BuildGameplay(g, hud, *hudCanvas, d, links);
    BuildMainMenu(g, hud, d);
    BuildLoading(g, hud, d);
    BuildNoticeToast(hud);

    // Cards over everything else.
    fw::Canvas* top = UiFactory::CreateCanvas("Dialog Canvas", 10);
    // The dialog canvas sorts at 10 against the hub canvas's 0, so its cards cover even the
    // loading screen and the toast. Within it the confirmation card is built after the titled
    // panels, so it can ask its question on top of one of them.
    Object& dialogs = top->object();
    BuildTitledPanels(g, dialogs, d);
    BuildNamingPanel(g, links.opening, dialogs, d);
    BuildSettingsPanel(g, sound, dialogs, d);
    BuildDialogs(g, dialogs, d);
    BuildWelcome(g, dialogs, d);
    // The cricket invitation, shown by the opening handler after the first working day.
    Object* cricket = Group(dialogs, "Try Cricket Panel", false);
    Object& ccard = Card(*cricket, d.Text("tryCricketTitle"), {600, 340});
    Text(ccard, "Body", d.Text("tryCricketBody"), 22, Anchor::Top, {0, 80}, {540, 90});
    CloseButton(ccard, *cricket, d.Text("close"));
    // This panel belongs to the opening handler and not to the hub, which is why it is built here
    // and has no row in the table of titled panels. Without a handler it simply stays hidden.
    if (links.opening) links.opening->tryCricketPanel = cricket;
}

}  // namespace ferrowind
