#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, or GLES 3 when the driver refuses
// that, and the pump that hands its events to the engine and the input model.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/window/display_mode.h"
#include "platform/window/sdl_input.h"

namespace fw {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // for pictures taken without showing anything
    bool forceGles = false;
    std::string title = "Ferrowind";
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL's video (and leaves it running); false without a display, with SDL's reason in `error`.
    static bool VideoAvailable(std::string* error = nullptr);

    // Opens the window and makes its GL context current. On failure returns false with the reason.
    bool Open(const WindowOptions& options, std::string* error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    bool IsGles() const { return gles_; }
    // Whether swapping waits for the display (asked for and granted by the driver).
    bool VsyncActive() const { return vsync_; }
    // The display's refresh rate in frames a second, or 60 when it cannot be told.
    int RefreshRate() const;
    // "OpenGL 3.3 (core) on llvmpipe ..." for the log.
    const std::string& ContextDescription() const { return description_; }

    // Hands every pending event to the engine and the input model, and keeps the screen size current.
    void PumpEvents(Engine& engine);
    void Swap();
    Vec2 DrawableSize() const;
    SdlInput& input() { return input_; }

private:
    void UpdateGeometry(Engine* engine);
    // Full screen or a window of the asked size (the game asks through DisplayMode).
    void ApplyDisplayMode(const DisplayModeRequest& mode);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool vsync_ = false;
    bool ownsVideo_ = false;
    std::string description_;
    SdlInput input_;
};

}  // namespace fw
