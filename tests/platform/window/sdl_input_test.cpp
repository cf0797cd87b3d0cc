// SDL events into the game: keys and buttons reach the input model, pointer positions are turned to pixels
// from the bottom-left, a captured mouse turns the view, fingers become touches, pads read as sticks and as
// the keys they stand for, and the window's close, focus and minimise reach the engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/device/vibration.h"
#include "platform/input/input_actions.h"
#include "platform/testing/test_world.h"
#include "platform/window/sdl_input.h"

using namespace fw;

namespace {

SDL_Event Key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event MouseButton(bool down, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event PadButton(bool down, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 3;
    e.cbutton.button = button;
    return e;
}
SDL_Event PadAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Hears the application notifications a window's events turn into.
class AppWatcher : public Component {
public:
    std::vector<std::string> heard;
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

}  // namespace

TEST(SdlInput, KeysMapAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    const Case cases[] = {{SDLK_e, KeyCode::E},          {SDLK_g, KeyCode::G},           {SDLK_w, KeyCode::W},
                          {SDLK_3, KeyCode::Alpha3},     {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
                          {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_F5, KeyCode::F5},     {SDLK_BACKSPACE, KeyCode::Backspace}};
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName(c.key));
        TestWorld world;
        SdlInput in;
        in.Handle(Key(true, c.sym), world.engine());
        world.Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        // A held key's auto-repeat is not a new press.
        in.Handle(Key(true, c.sym, true), world.engine());
        world.Step();
        EXPECT_TRUE(Input::GetKey(c.key));
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        in.Handle(Key(false, c.sym), world.engine());
        world.Step();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
    }
    EXPECT_EQ(SdlInput::MapKey(SDLK_CAPSLOCK), KeyCode::None);
}

TEST(SdlInput, PointerPositionsArePixelsFromTheBottomLeft) {
    TestWorld world;
    SdlInput in;
    // A window of 640x360 units drawn with 1280x720 pixels (a high-density screen).
    in.SetGeometry({640, 360}, {1280, 720});
    in.Handle(Motion(100, 60, 3, 4), world.engine());
    world.Step();
    EXPECT_EQ(Input::MousePosition(), (Vec2{200, 600}));
    // A free pointer moves the cursor; it does not turn the view.
    EXPECT_EQ(Input::MouseDelta(), (Vec2{0, 0}));

    in.Handle(MouseButton(true, SDL_BUTTON_RIGHT, 320, 180), world.engine());
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::MousePosition(), (Vec2{640, 360}));
    in.Handle(MouseButton(false, SDL_BUTTON_RIGHT, 320, 180), world.engine());
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    in.Handle(wheel, world.engine());
    world.Step();
    EXPECT_FLOAT_EQ(Input::MouseScroll(), 2);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Ada");
    in.Handle(text, world.engine());
    world.Step();
    EXPECT_EQ(Input::TypedText(), "Ada");
}

TEST(SdlInput, ACapturedMouseTurnsTheViewUntilEscape) {
    TestWorld world;
    SdlInput in;
    in.captureOnClick = true;
    bool overInterface = true;
    in.pointerOverInterface = [&](Vec2) { return overInterface; };
    // A click on the interface is a click, not a capture.
    in.Handle(MouseButton(true, SDL_BUTTON_LEFT, 10, 10), world.engine());
    in.Handle(MouseButton(false, SDL_BUTTON_LEFT, 10, 10), world.engine());
    world.Step();
    EXPECT_FALSE(in.MouseCaptured());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    world.Step();
    // A click in the view captures and is swallowed.
    overInterface = false;
    in.Handle(MouseButton(true, SDL_BUTTON_LEFT, 10, 10), world.engine());
    world.Step();
    EXPECT_TRUE(in.MouseCaptured());
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Motion now turns the view: up on the desk is up in the game.
    in.Handle(Motion(10, 10, 5, -3), world.engine());
    in.Handle(Motion(10, 10, 2, 0), world.engine());
    world.Step();
    EXPECT_EQ(Input::MouseDelta(), (Vec2{7, 3}));
    in.Handle(Key(true, SDLK_ESCAPE), world.engine());
    world.Step();
    EXPECT_FALSE(in.MouseCaptured());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(SdlInput, FingersBecomeTouches) {
    TestWorld world;
    SdlInput in;
    in.SetGeometry({1000, 500}, {1000, 500});
    in.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.2f), world.engine());
    in.Handle(Finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f), world.engine());
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Fingers are numbered from 0 as they land; y counts up from the bottom.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{250, 400}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    in.Handle(Finger(SDL_FINGERMOTION, 77, 0.3f, 0.2f), world.engine());
    in.Handle(Finger(SDL_FINGERUP, 91, 0.5f, 0.5f), world.engine());
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    // The freed number goes to the next finger.
    in.Handle(Finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f), world.engine());
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST(SdlInput, PadsReadAsSticksAndButtonsThatDoTheirActions) {
    struct Case {
        Uint8 button;
        KeyCode pad;
        const char* action;  // what the button does unless rebound; nullptr: nothing of its own
        KeyCode alias;       // the keyboard key it also holds (the d-pad's arrows), or None
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::GamepadSouth, actions::Use, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::GamepadEast, actions::Drop, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::GamepadWest, nullptr, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::GamepadNorth, actions::Jump, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::GamepadStart, actions::Pause, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::GamepadLeftShoulder, nullptr, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::None, nullptr, KeyCode::UpArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        TestWorld world;
        SdlInput in;
        in.Handle(PadButton(true, c.button), world.engine());
        world.Step();
        if (c.pad != KeyCode::None) {
            EXPECT_TRUE(Input::GetKeyDown(c.pad));
        }
        if (c.action) {
            EXPECT_TRUE(InputActions::GetDown(c.action));
        }
        if (c.alias != KeyCode::None) {
            EXPECT_TRUE(Input::GetKeyDown(c.alias));
        }
        // The face buttons hold no keyboard key: a player who moves Use off E must not find the pad on E.
        EXPECT_FALSE(Input::GetKey(KeyCode::E));
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
        in.Handle(PadButton(false, c.button), world.engine());
        world.Step();
        if (c.pad != KeyCode::None) {
            EXPECT_TRUE(Input::GetKeyUp(c.pad));
        }
        if (c.alias != KeyCode::None) {
            EXPECT_TRUE(Input::GetKeyUp(c.alias));
        }
    }

    TestWorld world;
    SdlInput in;
    in.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), world.engine());
    in.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767), world.engine());  // pushed away: forward
    in.Handle(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 3000), world.engine());    // inside the dead zone
    in.Handle(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 16384), world.engine());   // pulled back half: look down
    world.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0);
    EXPECT_NEAR(Input::GetAxis("Look Y"), -(0.5f - 0.2f) / 0.8f, 1e-3f);
}

TEST(SdlInput, WindowEventsReachTheEngineAndLosingFocusLetsGo) {
    TestWorld world;
    SdlInput in;
    auto* watcher = CreateObject("Watcher")->AddComponent<AppWatcher>();
    in.Handle(Key(true, SDLK_w), world.engine());
    in.Handle(MouseButton(true, SDL_BUTTON_LEFT, 5, 5), world.engine());
    in.Handle(PadButton(true, SDL_CONTROLLER_BUTTON_A), world.engine());
    in.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), world.engine());
    world.Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    in.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), world.engine());
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::GamepadSouth));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);

    in.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), world.engine());
    // A restore that follows no minimise (un-maximising) is no resume.
    in.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED), world.engine());
    in.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), world.engine());
    in.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED), world.engine());
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));

    EXPECT_FALSE(world.engine().QuitRequested());
    in.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE), world.engine());
    EXPECT_TRUE(world.engine().QuitRequested());
}

namespace {
struct RumbleHeard {
    int calls = 0;
    Uint16 low = 0, high = 0;
};
int SDLCALL HearRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* heard = static_cast<RumbleHeard*>(userdata);
    // A rumble is followed by a stop at its end; only the buzzes count here.
    if (low == 0 && high == 0) return 0;
    ++heard->calls;
    heard->low = low;
    heard->high = high;
    return 0;
}
}  // namespace

// A buzz the game asks for reaches a connected pad's rumble motor (an SDL virtual pad here), and with no
// pad, or once the input is gone, it is only counted.
TEST(SdlInput, AVibrationRequestRumblesTheConnectedPads) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        TestWorld world;
        SdlInput in;
        ASSERT_TRUE(Vibration::HasMotor());
        Vibration::Reset();
        Vibration::Vibrate();  // no pad yet: counted, nothing rumbles
        EXPECT_EQ(Vibration::Count(), 1u);
        EXPECT_EQ(in.Rumble(1, 0.1f), 0);

        RumbleHeard heard;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        desc.userdata = &heard;
        desc.Rumble = HearRumble;
        int device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        added.cdevice.which = device;
        in.Handle(added, world.engine());
        ASSERT_EQ(in.ControllerCount(), 1);

        Vibration::Vibrate();
        EXPECT_EQ(Vibration::Count(), 2u);
        EXPECT_EQ(heard.calls, 1);
        EXPECT_EQ(heard.low, Uint16(Vibration::kStrength * 65535.0f));
        EXPECT_EQ(heard.high, heard.low);
        SDL_JoystickDetachVirtual(device);
    }
    EXPECT_FALSE(Vibration::HasMotor());
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 3u);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
