/*
 * Lets the player name the garage and choose its logo. BuildNamingPanel makes the naming handler,
 * the panel with its text field and logo buttons, the logo on the garage front and the rename
 * button, and connects them through the handler: edits and logo presses go to it, and it holds the
 * board's label and the front image. The board's label is found by name, so the name board has to
 * be built first; without it the panel is still built, but the handler gets neither label nor
 * front image.
 */
#include "game/scenes/workshop_naming.h"

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/garage_name_and_logo_handler.h"
#include "game/garage/logo_records.h"
#include "game/scenes/workshop_widgets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/content_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/json.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace ferrowind {


namespace {

using fw::Anchor;
using fw::Color;
using fw::Object;
using fw::RectTransform;
using fw::UiFactory;
using fw::Vec2;
using fw::Vec3;
using namespace widgets;

constexpr const char* kLogoFile = "garage/logos.json";
const Color kHighlight = Color::Rgb(255, 150, 20);


// The file is read on the first call; later scenes get a copy of the same list, so a changed file
// takes effect only in a new run.
std::vector<std::string> LoadLogos() {
    static const std::vector<std::string> logos =
        fw::ReadContentFile<LogoList>(fw::AssetFile(kLogoFile), CheckLogos).value().logos;
    return logos;
}

void Click() {
    if (SoundManager* s = SoundManager::instance.Get()) s->PlayClickSound();
}

// The panel's title and line of help from the scene data's titled panels.
std::pair<std::string, std::string> PanelTexts(const WorkshopData& d) {
    // A record without a title gives an empty title; the built-in one is used only when there is
    // no record at all.
    if (const PanelRecord* p = d.Panel("chooseCompanyNamePanel")) return {p->title.value_or(""), p->body.value_or("")};
    return {"NAME YOUR GARAGE", ""};
}

// The logo beside the name board on the garage front, facing the yard.
fw::Image* BuildFrontLogo(fw::Label* boardLabel) {
    if (!boardLabel) return nullptr;
    fw::Canvas* board = boardLabel->GetComponentInParent<fw::Canvas>();
    if (!board) return nullptr;
    const Vec2 boardSize = RectTransform::Of(board->object()).sizeDelta;
    const float unitsPerPixel = board->worldUnitsPerPixel;
    fw::Canvas* canvas = UiFactory::CreateWorldCanvas("Garage Front Logo", {100, 100}, nullptr, unitsPerPixel);
    const float side = 100 * unitsPerPixel;
    // The canvas has no parent, so this is a world position. With 0.01 units per pixel and a board
    // 400 pixels wide, the logo is 1 wide and its centre lies 2.6 to the -x side: half of 4 + 1,
    // plus a gap of 0.1.
    canvas->transform().localPosition =
        board->transform().Position() + Vec3{-(boardSize.x * unitsPerPixel + side) * 0.5f - 0.1f, 0, 0};
    fw::Image* logo = UiFactory::CreateImage(canvas->object(), "Garage Front Logo Image");
    RectTransform::Of(logo->object()).SetStretch({0, 0, 0, 0});
    logo->raycastTarget = false;
    logo->preserveAspect = true;
    return logo;
}

}  // namespace

void BuildNamingPanel(GameManager& hub, GameOpeningHandler* opening, Object& dialogs, const WorkshopData& d) {
    auto* handler = fw::CreateObject("Garage Name And Logo Handler")->AddComponent<GarageNameAndLogoHandler>();
    handler->logoSprites = LoadLogos();

    const auto [title, body] = PanelTexts(d);
    Object* panel = Group(dialogs, "ChooseCompanyNamePanel", false);
    hub.chooseCompanyNamePanel = panel;
    Object& card = Card(*panel, title, {760, 600});
    Text(card, "Body", body, 22, Anchor::Top, {0, 72}, {700, 40});

    fw::InputField* field = UiFactory::CreateInputField(card, "Company Name Field", GarageNameAndLogoHandler::kPlaceholder);
    RectTransform::Of(field->object()).SetAnchored(Anchor::Top, {0, 120}, {560, 64});
    // Long enough for any name a player means; the board fits what it can show.
    field->characterLimit = 60;
    fw::Ref<GarageNameAndLogoHandler> naming(handler);
    field->onValueChanged.AddListener([naming](const std::string&) {
        if (auto* n = naming.Get()) n->ChangeName();
    });
    handler->garageNameField = field;

    // Two rows of four logos; each button's first child is the orange frame of the chosen one.
    Object* grid = UiFactory::CreateObject(card, "Logo Grid");
    RectTransform::Of(*grid).SetAnchored(Anchor::Top, {0, 206}, {4 * 124.0f, 2 * 124.0f});
    const int count = static_cast<int>(handler->logoSprites.size());
    for (int i = 0; i < count; ++i) {
        // Cells are 124 apart and buttons 112 wide, leaving 12 between them. Logo 5 is column 1,
        // row 1, at {-62, 62}; rows count downwards here, so y is negated for the button. Eight
        // logos fill the grid, and a ninth would start a row below it.
        const Vec2 at{-186.0f + 124.0f * float(i % 4), -62.0f + 124.0f * float(i / 4)};
        fw::Button* b = Action(*grid, "Logo Button " + std::to_string(i), "", Anchor::Center, {at.x, -at.y},
                               {112, 112}, Color::Rgb(236, 234, 226), [naming, i] {
                                   Click();
                                   if (auto* n = naming.Get()) n->ChooseIcon(i);
                               });
        // The button's own label is not needed; the frame goes first, the picture over it.
        if (fw::Transform* t = b->transform().Find("Text")) fw::Destroy(&t->object());
        fw::Image* frame = UiFactory::CreateImage(b->object(), "Selected", {}, kHighlight);
        // Negative insets push the frame 6 past each side: 112 becomes 124, the width of a cell,
        // so neighbouring frames would meet without overlapping.
        RectTransform::Of(frame->object()).SetStretch({-6, -6, -6, -6});
        frame->raycastTarget = false;
        frame->transform().SetSiblingIndex(0);
        frame->object().SetActive(false);
        fw::Image* logo = UiFactory::CreateImage(b->object(), "Logo", handler->logoSprites[size_t(i)]);
        RectTransform::Of(logo->object()).SetStretch({8, 8, 8, 8});
        logo->raycastTarget = false;
        logo->preserveAspect = true;
        // Added in the order of logoSprites, so the index given to ChooseIcon picks matching
        // entries in both lists.
        handler->logoButtons.push_back(b);
    }

    fw::Ref<Object> shown(panel);
    // Done only hides the panel; the name and the logo have already gone to the handler as they
    // were changed.
    handler->doneButton = Action(card, "Naming Done Button", d.Text("done"), Anchor::Bottom, {0, 22}, {220, 60},
                                 kAccent, [shown] {
                                     Click();
                                     SetShown(shown, false);
                                 });

    // The board above the door shows the name, one line shrunk to fit; the front shows the logo.
    fw::Label* boardLabel = fw::Ui::FindWidget<fw::Label>("Garage Name Text Label", true);
    if (boardLabel) {
        boardLabel->wrap = false;
        boardLabel->autoSize = true;
        boardLabel->minFontSize = 22;
        // The size the board was built with becomes the upper limit, so a long name shrinks
        // towards 22 and a short one does not grow.
        boardLabel->maxFontSize = boardLabel->fontSize;
        boardLabel->text = GarageNameAndLogoHandler::kDefaultName;
        handler->shopNameText = boardLabel;
    } else {
        fw::Log::Warning("Naming: the scene has no garage name board to show the name on");
    }
    handler->shopImage = BuildFrontLogo(boardLabel);

    // The hub's rename button opens the panel from the in-play controls.
    if (Object* gameplay = hub.gameplayPanel.Get()) {
        // At 16 across and 328 down, this meets BuildWorkshopInput's test for a side button, which
        // puts it in the left column in order of height.
        fw::Button* rename = Action(*gameplay, "Rename Button", d.Text("renameButton"), Anchor::TopLeft, {16, 328},
                                    {230, 56}, Color::Rgb(236, 234, 226), 20, [naming, shown] {
                                        Click();
                                        if (auto* n = naming.Get()) n->SetNamingPanel();
                                        SetShown(shown, true);
                                    });
        if (opening) opening->renameButton = &rename->object();
    }
}

}  // namespace ferrowind
