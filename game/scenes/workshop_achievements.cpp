// The two achievement panels of the workshop: a card with a heading, a scrolling list of entries and a close
// button each, over the in-play view; the buttons that open them sit on the gameplay panel under the
// objective view. Entries come from two templates the tracker instantiates, one row per record.
#include "game/scenes/workshop_achievements.h"

#include "game/scenes/workshop_widgets.h"

#include <functional>
#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/achievements/achievement_ui.h"
#include "game/core/game_manager.h"
#include "game/core/scale_pulse.h"
#include "game/core/sound_manager.h"
#include "game/scenes/workshop_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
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

const Color kSoftInk = Color::Rgb(90, 96, 112);
const Color kEntry = Color::Rgb(255, 255, 255);
const Color kEntryDone = Color::Rgb(170, 232, 160);
const Color kListBack = Color::Rgb(226, 224, 216);
constexpr float kEntryHeight = 104;
constexpr const char* kPermanentTemplateName = "Achievement Entry";
constexpr const char* kDailyTemplateName = "Daily Achievement Entry";

// Silent when no sound manager exists, so the buttons work without one.
void Click() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClickSound();
}

}  // namespace

// The claim button takes the progress bar's place once the record can be claimed.
void BuildAchievementEntry(Object& root) {
    // Anchored to both top corners with a width delta of 0, the row takes its parent's full width.
    // The pivot at the top makes its fixed height of 104 extend downwards.
    RectTransform& rect = RectTransform::Of(root);
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, kEntryHeight};
    auto* back = root.AddComponent<fw::Image>();
    back->sprite = fw::UiSprites::kPanel;
    back->color = kEntry;
    // The row's parts are handed to this component as they are built. Title and reward start empty
    // and the progress reads "0 / 0", so a fresh row shows no record until they are filled in.
    auto* entry = root.AddComponent<AchievementUI>();
    entry->backgroundImage = back;
    entry->defaultColor = kEntry;
    entry->completedColor = kEntryDone;

    fw::Image* icon = UiFactory::CreateImage(root, "Icon", "", kAccent);
    icon->raycastTarget = false;
    RectTransform::Of(icon->object()).SetAnchored(Anchor::Left, {16, 0}, {72, 72});
    entry->achievementImage = icon;
    // A pulsing star on the icon's corner while the record is complete.
    fw::Image* badge = UiFactory::CreateImage(root, "Completion Effect", "Circle", Color::Rgb(60, 170, 80));
    badge->raycastTarget = false;
    RectTransform::Of(badge->object()).SetAnchored(Anchor::TopLeft, {70, 8}, {30, 30});
    auto* pulse = badge->object().AddComponent<ScalePulse>();
    pulse->minScale = 0.85f;
    pulse->maxScale = 1.15f;
    pulse->duration = 0.6f;
    Text(badge->object(), "Tick", "OK", 13, Anchor::Center, {0, 0}, {30, 30}, Color::White(), true);
    // Hidden from the start; completionEffect below is the reference through which it can be
    // shown.
    badge->object().SetActive(false);
    entry->completionEffect = &badge->object();

    entry->titleText = Text(root, "Title", "", 23, Anchor::TopLeft, {104, 10}, {380, 34}, kInk, true,
                            fw::TextAlignment::MiddleLeft);
    entry->rewardText = Text(root, "Reward", "", 17, Anchor::TopLeft, {104, 44}, {380, 24}, kSoftInk, false,
                             fw::TextAlignment::MiddleLeft);

    fw::Slider* bar = UiFactory::CreateSlider(root, "Progress Bar", 0, 1, 0);
    RectTransform::Of(bar->object()).SetAnchored(Anchor::BottomLeft, {104, 10}, {330, 26});
    // A gauge, not a control.
    bar->interactable = false;
    bar->transition = fw::SelectableTransition::None;
    if (fw::Transform* handle = bar->transform().Find("Handle Slide Area")) handle->object().SetActive(false);
    // With the handle's area hidden and its reference dropped, the slider has only the fill left
    // to show its value.
    bar->handleRect.Reset();
    if (fw::Transform* track = bar->transform().Find("Background"))
        if (auto* img = track->object().GetComponent<fw::Image>()) img->color = Color::Rgb(205, 208, 214);
    if (fw::Transform* fill = bar->transform().Find("Fill Area/Fill"))
        if (auto* img = fill->object().GetComponent<fw::Image>()) img->color = Color::Rgb(70, 175, 95);
    entry->progressBar = bar;
    // The bar runs from 104 to 434 and this text starts at 446, so widening the bar by more than
    // 12 makes them overlap.
    entry->progressText = Text(root, "Progress", "0 / 0", 20, Anchor::BottomLeft, {446, 8}, {120, 30}, kInk, true,
                               fw::TextAlignment::MiddleLeft);

    // Built without a click handler, unlike the panel buttons below, and passed to the entry,
    // which has to attach the claim itself. It starts hidden so that the progress bar shows first.
    fw::Button* claim = Action(root, "Claim Button", "CLAIM", Anchor::Right, {16, 0}, {140, 60}, kAccent, 24);
    claim->object().SetActive(false);
    entry->claimRewardButton = claim;
}

namespace {

// What BuildListPanel hands back for wiring. The pointers don't own anything: the objects belong
// to the canvas they were built under. content stays null if the scroll view has none.
struct ListPanel {
    Object* panel = nullptr;
    Object* content = nullptr;
    fw::Label* heading = nullptr;
    fw::Button* close = nullptr;
};

// Builds one closed panel: a dimming layer, then the card over it with title, heading, list and
// close button. The dim must be created before the card, since later siblings draw on top.
ListPanel BuildListPanel(Object& canvas, const std::string& name, const std::string& title,
                         const std::string& heading, const std::string& closeText) {
    ListPanel p;
    p.panel = UiFactory::CreateObject(canvas, name);
    // Switched off before its children are added, so the panel starts closed. SetShown in the
    // opening button's handler brings it up.
    p.panel->SetActive(false);
    UiFactory::CreatePanel(*p.panel, "Dim", kDim);
    fw::Image* card = UiFactory::CreatePanel(*p.panel, "Card", kCard);
    card->sprite = fw::UiSprites::kPanel;
    // The card's 660 is shared out from the top: title 16 to 64, heading 64 to 94, list 102 to
    // 562. The close button, 56 high and 22 above the bottom edge, covers 582 to 638. A list more
    // than 20 taller would run into it.
    RectTransform::Of(card->object()).SetCentered({780, 660});
    Object& c = card->object();
    Text(c, "Title", title, 34, Anchor::Top, {0, 16}, {720, 48}, kInk, true);
    p.heading = Text(c, "Heading", heading, 20, Anchor::Top, {0, 64}, {720, 30}, kSoftInk);
    fw::ScrollRect* scroll = UiFactory::CreateScrollView(c, name + " List", {720, 460});
    RectTransform::Of(scroll->object()).SetAnchored(Anchor::Top, {0, 102}, {720, 460});
    if (auto* back = scroll->GetComponent<fw::Image>()) back->color = kListBack;
    scroll->scrollSensitivity = 50;
    if (fw::Scrollbar* bar = scroll->verticalScrollbar.Get()) {
        if (auto* track = bar->GetComponent<fw::Image>()) track->color = Color::Rgb(200, 198, 190);
        if (auto* handle = bar->targetGraphic.Get()) handle->color = Color::Rgb(120, 126, 140);
    }
    if (fw::RectTransform* content = scroll->content.Get()) {
        p.content = &content->object();
        if (auto* layout = p.content->GetComponent<fw::VerticalLayoutGroup>()) {
            // With rows 104 high, three take 10 + 312 + 20 + 10 = 352 and fit the 460 of the list.
            // Four take 466, so scrolling starts at the fourth record.
            layout->spacing = 10;
            layout->padding = {10, 10, 10, 10};
        }
    }
    // The click handler outlives this function, so it captures its own reference to the panel and
    // not the local p.
    fw::Ref<Object> panel(p.panel);
    p.close = Action(c, name + " Close Button", closeText, Anchor::Bottom, {0, 22}, {200, 56}, Color::Rgb(220, 220, 214),
                     24, [panel] {
                         Click();
                         SetShown(panel, false);
                     });
    return p;
}

}  // namespace

// The usual entry point, using the game's own achievements content. The variant below takes the
// content as an argument and does all the work.
WorkshopAchievementsParts BuildWorkshopAchievements(GameManager& hub, AchievementTracker& tracker) {
    return BuildWorkshopAchievementsFrom(hub, tracker, AchievementsFile::Content());
}

// Sets up the tracker first, then the two panels, then the hub and the opening buttons. The
// returned parts lack the two opening buttons if the hub has no gameplay panel.
WorkshopAchievementsParts BuildWorkshopAchievementsFrom(GameManager& hub, AchievementTracker& tracker,
                                                        const AchievementsFile& content) {
    WorkshopAchievementsParts parts;
    fw::Engine& engine = fw::Engine::Current();
    tracker.database = AchievementsDataBase::From(content);
    // Both templates use the same builder, so permanent and daily rows look alike and differ only
    // in template name and in the list they go to.
    tracker.permanentAchievementTemplate = &engine.RegisterTemplate(kPermanentTemplateName, BuildAchievementEntry);
    tracker.dailyAchievementTemplate = &engine.RegisterTemplate(kDailyTemplateName, BuildAchievementEntry);
    // Must be set before the panels are built: the daily panel takes openingHeading as its first
    // heading.
    tracker.openingHeading = content.Text("openingHeading");
    tracker.dailyHeading = content.Text("dailyHeading");

    // Over the in-play view, under the shared dialog so a question asked meanwhile still shows on top.
    fw::Canvas* canvas = UiFactory::CreateCanvas("Achievements Canvas", 9);
    ListPanel achievements = BuildListPanel(canvas->object(), "Achievements Panel", content.Text("achievementsTitle"),
                                            content.Text("achievementsHeading"), content.Text("close"));
    ListPanel daily = BuildListPanel(canvas->object(), "Daily Challenges Panel", content.Text("dailyTitle"),
                                     tracker.openingHeading, content.Text("close"));
    // Rows go under the scroll content, not the panel, so that they are laid out and scroll. Only
    // the daily panel's heading label is passed to the tracker as well, which lets its text change
    // after the opening one.
    tracker.permanentParent = achievements.content;
    tracker.dailyParent = daily.content;
    tracker.dailyHeadingText = daily.heading;
    parts.achievementsPanel = achievements.panel;
    parts.dailyChallengesPanel = daily.panel;
    parts.achievementsCloseButton = achievements.close;
    parts.dailyChallengesCloseButton = daily.close;

    // This panel replaces any placeholder the hub's interface made for it.
    if (Object* old = hub.dailyChallengesPanel.Get(); old && old != daily.panel) fw::Destroy(old);
    hub.dailyChallengesPanel = daily.panel;

    Object* gameplay = hub.gameplayPanel.Get();
    // By now the tracker and both panels are fully wired, so an early return loses only the
    // buttons that open them.
    if (!gameplay) {
        fw::Log::Error("Achievements: the hub has no gameplay panel to put the achievement buttons on");
        return parts;
    }
    // Copied into the two handlers below, which run long after the local ListPanel values are
    // gone.
    fw::Ref<Object> achievementsPanel(achievements.panel), dailyPanel(daily.panel);
    parts.achievementsButton = &Action(*gameplay, "Achievements Button", content.Text("achievementsButton"),
                                       Anchor::TopLeft, {16, 196}, {230, 56}, kAccent, 20, [achievementsPanel] {
                                           Click();
                                           SetShown(achievementsPanel, true);
                                       })->object();
    // The button above starts at 196 and is 56 high, ending at 252, so 262 leaves a gap of 10, the
    // same as HudColumn's default.
    parts.dailyChallengesButton = &Action(*gameplay, "Challenges Button", content.Text("dailyButton"), Anchor::TopLeft,
                                          {16, 262}, {230, 56}, Color::Rgb(120, 200, 255), 20, [dailyPanel] {
                                              Click();
                                              SetShown(dailyPanel, true);
                                          })->object();
    return parts;
}

}  // namespace ferrowind
