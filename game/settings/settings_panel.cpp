/*
 * Builds the settings panel, the key bindings panel and the menu buttons that lead to them.
 * Controls do not keep a setting themselves: a press or drag calls a setter on the settings
 * component or the sound manager, and small components on the labels read the current value back
 * each frame, so a change made elsewhere shows too. Callbacks outlive the builders, so they
 * capture references that are checked before use, not the builders' locals by address. The pause
 * and main menu panels must already exist when the entries are added.
 */
#include "game/settings/settings_panel.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/stored_keys.h"
#include "game/scenes/workshop_data.h"
#include "game/scenes/workshop_widgets.h"
#include "game/settings/desktop_pause.h"
#include "game/settings/game_settings.h"
#include "game/settings/key_capture.h"
#include "platform/core/engine.h"
#include "platform/input/input_actions.h"
#include "platform/player/first_person_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "platform/window/display_mode.h"

namespace ferrowind {

using fw::Anchor;
using fw::Color;
using fw::Object;
using fw::RectTransform;
using fw::Vec2;
using namespace widgets;

namespace {

const Color kOn = Color::Rgb(96, 196, 110);
const Color kOff = Color::Rgb(196, 196, 190);
const Color kPlain = Color::Rgb(230, 230, 224);
const Color kDanger = Color::Rgb(240, 150, 130);

// Keeps an on/off button's face in step with what it switches: "ON" on green, "OFF" on grey, whoever
// changed it.
class SwitchFace : public fw::Component {
public:
    std::function<bool()> read;
    fw::Ref<fw::Image> face;
    fw::Ref<fw::Label> label;
    std::string onText = "ON", offText = "OFF";

    void Refresh() {
        // The builder sets read after adding the component, so an enable that comes first must
        // find nothing to do.
        if (!read) return;
        const bool on = read();
        if (fw::Image* i = face.Get()) i->color = on ? kOn : kOff;
        if (fw::Label* l = label.Get()) l->text = on ? onText : offText;
    }

protected:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

// A text that shows a value read each frame (a slider's percentage, the window size).
class ValueText : public fw::Component {
public:
    std::function<std::string()> read;
    fw::Ref<fw::Label> label;

protected:
    void LateUpdate() override {
        if (fw::Label* l = label.Get(); l && read) l->text = read();
    }
};

// The key bindings rows: each slot shows its key, or that it waits for one.
class BindingRows : public fw::Component {
public:
    struct Row {
        std::string action;
        fw::Ref<fw::Label> key, pad;
    };
    std::vector<Row> rows;

protected:
    void LateUpdate() override {
        const KeyCapture* capture = KeyCapture::instance.Get();
        for (const Row& r : rows) {
            for (bool gamepad : {false, true}) {
                fw::Label* l = (gamepad ? r.pad : r.key).Get();
                if (!l) continue;
                // Action and device must both match, so of all the slots only the one being bound
                // asks for a press.
                const bool waiting = capture && capture->Capturing() && capture->Action() == r.action &&
                                     capture->ForGamepad() == gamepad;
                l->text = waiting ? (gamepad ? "PRESS A BUTTON" : "PRESS A KEY")
                                  : KeyLabel(gamepad ? fw::InputActions::Pad(r.action) : fw::InputActions::Key(r.action));
            }
        }
    }
};

fw::Label* ButtonLabel(fw::Button* b) {
    if (!b) return nullptr;
    // The caption is looked up by the child name "Text"; without that child, or without a label on
    // it, the result is null and the face simply never changes its word.
    fw::Transform* t = b->transform().Find("Text");
    return t ? t->object().GetComponent<fw::Label>() : nullptr;
}

std::string Percent(float v) { return std::to_string(int(v * 100 + 0.5f)) + "%"; }

std::string Times(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1fx", double(v));
    return text;
}

// One labelled row of the panel, with its control to the right of the label.
struct Rows {
    Object& card;
    // Where a control starts, counted from its label. In the left column at 40 that is 290; a
    // slider's value text begins at 448 and ends at 518, just short of the right column at 520.
    float labelWidth = 250;

    void Label(const std::string& name, const std::string& text, Vec2 at) {
        Text(card, name + " Label", text, 22, Anchor::TopLeft, at, {labelWidth - 10, 48}, kInk, true,
             fw::TextAlignment::MiddleLeft);
    }

    fw::Button* Switch(const std::string& name, const std::string& text, Vec2 at, std::function<bool()> read,
                       std::function<void()> flip) {
        Label(name, text, at);
        // A 40 high button set 4 down is centred in the 48 high label row. The "OFF" is a
        // placeholder until SwitchFace reads the real state.
        fw::Button* b = Action(card, name + " Button", "OFF", Anchor::TopLeft, {at.x + labelWidth, at.y + 4},
                               {120, 40}, kOff, 20, std::move(flip));
        auto* face = b->object().AddComponent<SwitchFace>();
        face->read = std::move(read);
        face->face = b->GetComponent<fw::Image>();
        face->label = ButtonLabel(b);
        return b;
    }

    fw::Slider* Scale(const std::string& name, const std::string& text, Vec2 at, float min, float max, float value,
                      std::function<void(float)> set, std::function<std::string(float)> show) {
        Label(name, text, at);
        fw::Slider* s = fw::UiFactory::CreateSlider(card, name + " Slider", min, max, value);
        RectTransform::Of(s->object()).SetAnchored(Anchor::TopLeft, {at.x + labelWidth, at.y + 10}, {150, 28});
        // Added once the slider has its starting value, so building the panel does not store
        // anything through the setter.
        s->onValueChanged.AddListener(std::move(set));
        // A grey track filled in the accent colour up to the value, so the level reads at a glance.
        if (fw::Transform* back = s->transform().Find("Background"))
            if (auto* img = back->object().GetComponent<fw::Image>()) img->color = Color::Rgb(200, 200, 194);
        if (fw::RectTransform* fill = s->fillRect.Get())
            if (auto* img = fill->GetComponent<fw::Image>()) img->color = kAccent;
        fw::Label* shown = Text(card, name + " Value", show(value), 20, Anchor::TopLeft,
                                {at.x + labelWidth + 158, at.y}, {70, 48}, kInk, true, fw::TextAlignment::MiddleLeft);
        auto* v = shown->object().AddComponent<ValueText>();
        v->label = shown;
        fw::Ref<fw::Slider> slider(s);
        // The text follows the slider, not the setting behind it, and shows the value 0 if the
        // slider is gone.
        v->read = [slider, show] { return show(slider ? slider->value() : 0.0f); };
        return s;
    }

    // "<  value  >": steps through a list of choices.
    void Stepper(const std::string& name, const std::string& text, Vec2 at, std::function<std::string()> read,
                 std::function<void(int)> step) {
        Label(name, text, at);
        // The callback is copied into both buttons, one asking for -1 and the other for +1; the
        // limits are left to the callback.
        Action(card, name + " Less", "<", Anchor::TopLeft, {at.x + labelWidth, at.y + 4}, {40, 40}, kPlain, 22,
               [step] { step(-1); });
        // Reads once now for the first text, which has to happen before read is moved into the
        // component below.
        fw::Label* shown = Text(card, name + " Value", read(), 20, Anchor::TopLeft, {at.x + labelWidth + 42, at.y},
                                {116, 48}, kInk, true);
        auto* v = shown->object().AddComponent<ValueText>();
        v->label = shown;
        v->read = std::move(read);
        // The row is 40 for the button, 116 for the text and 40 again with gaps of 2, so this
        // button starts at 42 + 116 + 2 = 160.
        Action(card, name + " More", ">", Anchor::TopLeft, {at.x + labelWidth + 160, at.y + 4}, {40, 40}, kPlain, 22,
               [step] { step(+1); });
    }
};

const std::vector<float>& InterfaceSizes() {
    // Kept in rising order, since the stepper treats the next index as the next larger size.
    static const std::vector<float> sizes = {0.75f, 0.9f, 1.0f, 1.1f, 1.25f, 1.5f};
    return sizes;
}

// The index of the choice nearest to a value.
template <class T, class Distance>
size_t Nearest(const std::vector<T>& list, Distance distance) {
    // The list must not be empty, as index 0 is returned without a look. On a tie the earlier
    // entry stays, because only a strictly smaller distance replaces it.
    size_t best = 0;
    for (size_t i = 1; i < list.size(); ++i)
        if (distance(list[i]) < distance(list[best])) best = i;
    return best;
}

// Each action gets a row with two buttons, and each button starts a capture for its own action and
// device. The captured key goes to Rebind, which stores it; the rows component then shows the
// result without being told.
Object* BuildKeyBindingsPanel(Object& dialogs, const WorkshopData& d, fw::Ref<GameSettings> settings) {
    Object* panel = Group(dialogs, "Key Bindings Panel", false);
    Object& card = Card(*panel, d.Text("keysTitle"), {760, 570});
    // Sits on the panel itself, so when the panel's components are disabled its OnDisable ends a
    // wait that is still open.
    auto* capture = panel->AddComponent<KeyCapture>();
    auto* rows = panel->AddComponent<BindingRows>();
    const float x0 = 60, xKey = 330, xPad = 530;
    Text(card, "Action Heading", d.Text("keysAction"), 18, Anchor::TopLeft, {x0, 70}, {240, 32}, kInk, true,
         fw::TextAlignment::MiddleLeft);
    Text(card, "Keyboard Heading", d.Text("keysKeyboard"), 18, Anchor::TopLeft, {xKey, 70}, {180, 32}, kInk, true);
    Text(card, "Gamepad Heading", d.Text("keysGamepad"), 18, Anchor::TopLeft, {xPad, 70}, {180, 32}, kInk, true);
    fw::Ref<KeyCapture> cap(capture);
    float y = 106;
    // Rows step down by 44 from 106, so the third is at 194; with 40 high buttons that leaves 4
    // between them.
    for (const fw::ActionBinding& b : fw::InputActions::All()) {
        Text(card, b.name + " Action", b.label, 22, Anchor::TopLeft, {x0, y}, {260, 42}, kInk, true,
             fw::TextAlignment::MiddleLeft);
        BindingRows::Row row{b.name, {}, {}};
        for (bool gamepad : {false, true}) {
            // A copy for the callbacks, which run long after the loop variable is gone.
            const std::string action = b.name;
            fw::Button* button = Action(card, b.name + (gamepad ? " Pad Button" : " Key Button"), "", Anchor::TopLeft,
                                        {gamepad ? xPad : xKey, y}, {180, 40}, kPlain, 18, [cap, settings, action, gamepad] {
                                            KeyCapture* c = cap.Get();
                                            if (!c) return;
                                            // Pressing another slot during a wait moves the wait
                                            // there, as Begin cancels the old one first.
                                            c->Begin(action, gamepad, [settings, action](fw::KeyCode key) {
                                                // None means the player gave up, so the old binding
                                                // stays. A key that Rebind refuses is not stored
                                                // either.
                                                if (GameSettings* s = settings.Get(); s && key != fw::KeyCode::None)
                                                    s->Rebind(action, key);
                                            });
                                        });
            (gamepad ? row.pad : row.key) = ButtonLabel(button);
        }
        rows->rows.push_back(row);
        y += 44;
    }
    // After the loop y is one step below the last row, so the help moves down as actions are
    // added.
    Text(card, "Keys Help", d.Text("keysHelp"), 18, Anchor::TopLeft, {x0, y + 4}, {640, 30}, kInk, false,
         fw::TextAlignment::MiddleLeft);
    Action(card, "Reset Keys Button", d.Text("keysReset"), Anchor::BottomLeft, {40, 16}, {300, 52}, kDanger, 22,
           [settings, cap] {
               // Ends an open wait first, so a key pressed afterwards cannot overwrite one of the
               // defaults just restored.
               if (KeyCapture* c = cap.Get()) c->Cancel();
               if (GameSettings* s = settings.Get()) s->ResetBindings();
           });
    fw::Ref<Object> self(panel);
    Action(card, "Keys Back Button", d.Text("back"), Anchor::BottomRight, {40, 16}, {200, 52}, kAccent, 22,
           [self] { SetShown(self, false); });
    return panel;
}

}  // namespace

void BuildSettingsPanel(GameManager& g, SoundManager& sound, Object& dialogs, const WorkshopData& d) {
    // The two components live on an object apart from the panel, so hiding the panel does not stop
    // the focus handling or the pause key.
    Object* holder = fw::CreateObject("Game Settings");
    auto* settings = holder->AddComponent<GameSettings>();
    auto* pause = holder->AddComponent<DesktopPause>();
    if (Object* player = g.playerObject.Get()) settings->player = player->GetComponent<fw::FirstPersonController>();
    fw::Ref<DesktopPause> pauseRef(pause);
    settings->pauseForFocusLoss = [pauseRef] {
        if (DesktopPause* p = pauseRef.Get()) p->PauseForFocusLoss();
    };
    // The panel's sliders start from what is stored; the component applies the same values at its start.
    settings->Load();
    const DesktopSettings& now = settings->values;

    Object* panel = Group(dialogs, "Settings Panel", false);
    // The hub gets the panel here so that it and the pause key can find it: DesktopPause checks
    // this field before closing the settings.
    g.settingsPanel = panel;
    Object& card = Card(*panel, d.Text("settingsTitle"), {1000, 570});
    fw::Ref<GameSettings> s(settings);
    fw::Ref<SoundManager> sm(&sound);
    fw::Ref<GameManager> hub(&g);
    Rows rows{card};
    const float left = 40, right = 520;

    Text(card, "Sound Heading", d.Text("soundHeading"), 20, Anchor::TopLeft, {left, 62}, {440, 30}, kAccent, true,
         fw::TextAlignment::MiddleLeft);
    Text(card, "Screen Heading", d.Text("screenHeading"), 20, Anchor::TopLeft, {right, 62}, {440, 30}, kAccent, true,
         fw::TextAlignment::MiddleLeft);

    // The sound manager's two switches read its state; the word and the colour are their faces.
    auto soundOn = [sm] { return sm && sm->soundState == SoundPropertyState::On; };
    rows.Switch("Sound", d.Text("soundLabel"), {left, 94}, soundOn, [sm] {
        if (SoundManager* m = sm.Get()) m->ToggleSound();
    });
    auto vibrationOn = [sm] { return sm && sm->vibrationState == SoundPropertyState::On; };
    rows.Switch("Vibration", d.Text("vibrationLabel"), {left, 146}, vibrationOn, [sm] {
        if (SoundManager* m = sm.Get()) m->ToggleVibration();
    });
    rows.Scale("Master Volume", d.Text("masterVolume"), {left, 198}, 0, 1, now.masterVolume,
               [s](float v) { if (GameSettings* g2 = s.Get()) g2->SetMasterVolume(v); }, Percent);
    rows.Scale("Music Volume", d.Text("musicVolume"), {left, 250}, 0, 1, now.musicVolume,
               [s](float v) { if (GameSettings* g2 = s.Get()) g2->SetMusicVolume(v); }, Percent);
    rows.Scale("Effects Volume", d.Text("effectsVolume"), {left, 302}, 0, 1, now.effectsVolume,
               [s](float v) { if (GameSettings* g2 = s.Get()) g2->SetEffectsVolume(v); }, Percent);
    Text(card, "Mouse Heading", d.Text("mouseHeading"), 20, Anchor::TopLeft, {left, 356}, {440, 30}, kAccent, true,
         fw::TextAlignment::MiddleLeft);
    // The slider's ends are the stored key's own limits, so dragging cannot ask for a value that
    // storing would clamp.
    rows.Scale("Mouse Sensitivity", d.Text("mouseSensitivity"), {left, 388}, keys::MouseSensitivity.min,
               keys::MouseSensitivity.max, now.mouseSensitivity,
               [s](float v) { if (GameSettings* g2 = s.Get()) g2->SetMouseSensitivity(v); }, Times);
    rows.Switch("Invert Look", d.Text("invertLook"), {left, 440}, [s] { return s && s->values.invertLook; },
                [s] { if (GameSettings* g2 = s.Get()) g2->SetInvertLook(!g2->values.invertLook); });

    rows.Switch("Fullscreen", d.Text("fullscreen"), {right, 94}, [s] { return s && s->values.fullscreen; },
                [s] { if (GameSettings* g2 = s.Get()) g2->SetFullscreen(!g2->values.fullscreen); });
    rows.Stepper(
        "Window Size", d.Text("windowSize"), {right, 146},
        [s] {
            if (!s) return std::string();
            return std::to_string(s->values.windowWidth) + " x " + std::to_string(s->values.windowHeight);
        },
        [s](int step) {
            GameSettings* g2 = s.Get();
            if (!g2) return;
            const auto& sizes = fw::DisplayMode::WindowSizes();
            // The distance is the gap in width plus the gap in height: a 1300 x 700 window is 20 +
            // 20 = 40 from 1280 x 720. A size not in the list thus still has a place to step from.
            size_t i = Nearest(sizes, [&](const std::pair<int, int>& wh) {
                return std::abs(wh.first - g2->values.windowWidth) + std::abs(wh.second - g2->values.windowHeight);
            });
            // The sum is made in int, because -1 on an unsigned index 0 would wrap round. At
            // either end the clamp keeps the index, and the same size is set again.
            i = size_t(std::clamp(int(i) + step, 0, int(sizes.size()) - 1));
            g2->SetWindowSize(sizes[i].first, sizes[i].second);
        });
    rows.Stepper(
        "Interface Size", d.Text("interfaceSize"), {right, 198}, [s] { return s ? Percent(s->values.interfaceScale) : ""; },
        [s](int step) {
            GameSettings* g2 = s.Get();
            if (!g2) return;
            const auto& sizes = InterfaceSizes();
            // From a stored 1.2 the nearest choice is 1.25, so "<" leads to 1.1 and ">" to 1.5.
            size_t i = Nearest(sizes, [&](float v) { return std::abs(v - g2->values.interfaceScale); });
            i = size_t(std::clamp(int(i) + step, 0, int(sizes.size()) - 1));
            g2->SetInterfaceScale(sizes[i]);
        });
    rows.Switch("Pause On Focus Loss", d.Text("pauseOnFocusLoss"), {right, 250},
                [s] { return s && s->values.pauseOnFocusLoss; },
                [s] { if (GameSettings* g2 = s.Get()) g2->SetPauseOnFocusLoss(!g2->values.pauseOnFocusLoss); });
    rows.Switch("Mute On Focus Loss", d.Text("muteOnFocusLoss"), {right, 302},
                [s] { return s && s->values.muteOnFocusLoss; },
                [s] { if (GameSettings* g2 = s.Get()) g2->SetMuteOnFocusLoss(!g2->values.muteOnFocusLoss); });
    Text(card, "More Heading", d.Text("moreHeading"), 20, Anchor::TopLeft, {right, 356}, {440, 30}, kAccent, true,
         fw::TextAlignment::MiddleLeft);

    Object* keysPanel = BuildKeyBindingsPanel(dialogs, d, s);
    // Lets the pause key close the bindings before it reaches the settings underneath.
    pause->keyBindingsPanel = keysPanel;
    fw::Ref<Object> keys(keysPanel);
    rows.Label("Controls", d.Text("controlsLabel"), {right, 388});
    // Opens the bindings while the settings panel stays shown, so going back needs only the one to
    // be hidden.
    Action(card, "Controls Button", d.Text("controlsButton"), Anchor::TopLeft, {right + rows.labelWidth, 392},
           {200, 40}, kPlain, 20, [keys] { SetShown(keys, true); });
    rows.Label("Privacy", d.Text("privacyLabel"), {right, 440});
    Action(card, "Privacy Button", d.Text("privacyButton"), Anchor::TopLeft, {right + rows.labelWidth, 444},
           {200, 40}, kPlain, 20, [hub] { if (auto* h = hub.Get()) h->OpenPrivacyOptions(); });

    // Apart from everything else, in the warning colour: it asks before it erases anything.
    Action(card, "Reset Data Button", d.Text("resetData"), Anchor::BottomLeft, {40, 16}, {220, 48}, kDanger, 20,
           [hub] { if (auto* h = hub.Get()) h->ResetStorageButton(); });
    Action(card, "Settings Close Button", d.Text("close"), Anchor::Bottom, {0, 16}, {200, 48}, kAccent, 22,
           [hub] { if (auto* h = hub.Get()) h->CloseSettings(); });
}

// Expects the panels to be built already: a panel, card or button that is not found is passed over
// without a word.
void BuildSettingsEntries(GameManager& g, const WorkshopData& d) {
    fw::Ref<GameManager> hub(&g);
    if (Object* pause = g.pausePanel.Get())
        if (fw::Transform* card = pause->transform.Find("Card")) {
            // The row under the pause title: home, settings and quit; the data reset lives in the settings.
            if (fw::Transform* reset = card->Find("Reset Data Button")) fw::Engine::Current().Destroy(&reset->object());
            // Offsets 190 apart with buttons 170 wide leave a gap of 20 between settings and quit.
            if (fw::Transform* quit = card->Find("Quit Button"))
                RectTransform::Of(quit->object()).SetAnchored(Anchor::Top, {190, 150}, {170, 56});
            Action(card->object(), "Settings Button", d.Text("settingsButton"), Anchor::Top, {0, 150}, {170, 56},
                   kPlain, [hub] { if (auto* h = hub.Get()) h->OpenSettings(); });
        }
    if (Object* menu = g.mainMenuPanel.Get())
        if (fw::Transform* column = menu->transform.Find("Menu Column"))
            Action(column->object(), "Quit Button", d.Text("quitButton"), Anchor::Top, {0, 494}, {300, 56}, kPlain,
                   [hub] { if (auto* h = hub.Get()) h->QuitGame(); });
}

}  // namespace ferrowind
