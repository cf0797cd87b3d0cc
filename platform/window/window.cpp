/*
 * Owns the SDL window and its GL context from Open to Close and pumps events between them. Open
 * tries the context kinds in order and keeps the first that works. PumpEvents applies a waiting
 * display mode request, brings the sizes up to date and then passes events to input_, so that
 * pointer positions are converted with the current size. ownsVideo_ records whether this object
 * started SDL's video and so has to stop it.
 */
#include "platform/window/window.h"

#include "platform/core/log.h"
#include "platform/render/driver_allocations.h"
#include "platform/render/gl_api.h"

namespace fw {

namespace {

struct ContextKind {
    int profile;
    int major, minor;
    bool gles;
};

}  // namespace

Window::Window() = default;
Window::~Window() { Close(); }

bool Window::VideoAvailable(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    DriverAllocations driver;
    // Left running when it works: the window opens on it next, and starting it twice costs start-up time.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

bool Window::Open(const WindowOptions& options, std::string* error) {
    Close();
    DriverAllocations driver;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("cannot start video: ") + SDL_GetError();
            return false;
        }
        // Video that was already running, for instance from VideoAvailable, is not claimed and
        // stays up after Close.
        ownsVideo_ = true;
    }
    // Pads are welcome but not needed.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("Window: game controllers unavailable: ") + SDL_GetError());

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string reasons;
    const ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    for (const ContextKind& kind : kinds) {
        if (options.forceGles && !kind.gles) continue;
        // SDL uses these attributes when it creates the window, so they are set before it, and the
        // next kind gets a fresh window, not just another context.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height), flags);
        if (!window_) {
            reasons += std::string(kind.gles ? " GLES 3: " : " GL 3.3: ") + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = kind.gles;
            break;
        }
        // The reason is read before the window is destroyed, since later SDL calls can replace the
        // error text.
        reasons += std::string(kind.gles ? " GLES 3: " : " GL 3.3: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_) {
        if (error) *error = "cannot create a window with a GL context:" + reasons;
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // True only when vsync was asked for and SDL accepted it; success in turning it off does not
    // count.
    vsync_ = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync;
    if (options.vsync && !vsync_) Log::Info("Window: vsync is not available; the game paces its own frames");
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string(gles_ ? "GLES " : "OpenGL ") + (version ? version : "?") + " on " +
                   (renderer ? renderer : "?") + " (" + SDL_GetCurrentVideoDriver() + ")";
    // There is no engine to tell here; PumpEvents passes it the screen size.
    UpdateGeometry(nullptr);
    // The mode the window opened in is where the game's requests start from.
    DisplayMode::Request({options.fullscreen, options.width, options.height});
    // Request also fills the pending slot, so it is emptied here; otherwise the first pump would
    // apply the mode the window just opened in.
    DisplayMode::TakePending();
    return true;
}

void Window::Close() {
    DriverAllocations driver;
    // The mouse is let go while video still runs, because SetMouseCaptured skips SDL once video is
    // down. The context then goes before its window.
    input_.SetMouseCaptured(false);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it is unknown, so that also falls back to 60.
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

Vec2 Window::DrawableSize() const {
    if (!window_) return {};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void Window::UpdateGeometry(Engine* engine) {
    if (!window_) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 drawable = DrawableSize();
    input_.SetGeometry({float(ww), float(wh)}, drawable);
    // A zero size is not passed on, and the engine hears of a size only when it differs from its
    // own, so this can run on every pump.
    if (engine && drawable.x > 0 && drawable.y > 0 && !(engine->ScreenSize() == drawable))
        engine->SetScreenSize(drawable);
}

void Window::ApplyDisplayMode(const DisplayModeRequest& mode) {
    if (!window_) return;
    // The desktop flag includes the plain full-screen bit, so either kind of full screen gives
    // true.
    const bool isFullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (mode.fullscreen != isFullscreen &&
        SDL_SetWindowFullscreen(window_, mode.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Window: cannot change to ") + (mode.fullscreen ? "full screen" : "a window") + ": " +
                     SDL_GetError());
    if (!mode.fullscreen) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // A window already at the requested size stays where it is. Otherwise it is resized, to no
        // less than 320x240, and centred again: a request for 200x300 gives 320x300.
        if (w != mode.width || h != mode.height) {
            SDL_SetWindowSize(window_, std::max(320, mode.width), std::max(240, mode.height));
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
}

void Window::PumpEvents(Engine& engine) {
    if (std::optional<DisplayModeRequest> mode = DisplayMode::TakePending()) ApplyDisplayMode(*mode);
    UpdateGeometry(&engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Done before Handle, so pointer events later in the same loop use the new size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateGeometry(&engine);
        input_.Handle(e, engine);
    }
}

void Window::Swap() {
    DriverAllocations driver;
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace fw
