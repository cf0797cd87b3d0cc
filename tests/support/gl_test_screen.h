#pragma once
// A hidden window with a GL context and the real renderer, for tests that look at drawn pixels; or the
// reason there can be none (no display), so the test can skip and say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/gl_renderer.h"
#include "platform/testing/test_world.h"
#include "platform/window/window.h"

namespace fw::gltest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
    int Distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    int Brightness() const { return (r + g + b) / 3; }
    bool Red() const { return r > 150 && g < 80 && b < 80; }
};

// A frame read back from the renderer, addressed in game pixels (origin lower-left).
struct Picture {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    Rgb At(float x, float y) const {
        int px = std::clamp(int(x), 0, width - 1), row = std::clamp(height - 1 - int(y), 0, height - 1);
        const unsigned char* p = &rgba[(size_t(row) * size_t(width) + size_t(px)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels of the rectangle within `tolerance` of the colour.
    int Count(Rect r, Rgb colour, int tolerance) const {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) n += At(float(x), float(y)).Distance(colour) <= tolerance;
        return n;
    }
};

class GpuScreen {
public:
    std::string unavailable;
    Window window;
    std::unique_ptr<GlRenderer> renderer;

    GpuScreen(TestWorld& world, int width, int height, bool gles = false) {
        // With no display at all, SDL's offscreen driver may still give a GL context through EGL.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        o.vsync = false;
        o.forceGles = gles;
        std::string why;
        if (!window.Open(o, &why)) {
            unavailable = "no display for a GL window (" + why + ")";
            return;
        }
        renderer = GlRenderer::Create(window.IsGles(), &why);
        if (!renderer) {
            unavailable = "no renderer: " + why;
            return;
        }
        world.engine().SetScreenSize(window.DrawableSize());
    }
    ~GpuScreen() {
        renderer.reset();
        window.Close();
    }
    Picture Draw() {
        Picture p;
        renderer->Render(window.DrawableSize());
        EXPECT_TRUE(renderer->ReadPixels(p.rgba, p.width, p.height));
        return p;
    }
};

}  // namespace fw::gltest
