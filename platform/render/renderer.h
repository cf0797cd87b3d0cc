#pragma once
// What the front end asks of a renderer backend: draw what the main camera sees, with the interface
// over it, and read the finished picture back. Game code never calls it; it only adds components.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace fw {

struct RenderStats {
    int drawCalls = 0;
    int shapes = 0;         // shapes drawn after the view test
    int shapesCulled = 0;   // shapes outside the view
    int billboards = 0;
    int textures = 0;       // pictures uploaded to the GPU
    int triangles = 0;      // in the 3D passes (shapes, outlines), before culling
    int viewPixelsDrawn = 0;  // of the 3D view this frame: all of it, or under a full-screen panel what changed
    int composedPixels = 0;   // of the window drawn over: all of it, or under a full-screen panel what changed
    double cpuMs = 0;       // gathering, painting and issuing the frame, without waiting for the GPU
    double gatherMs = 0;    // of which: reading the scene into the render list (our code)
    double paintMs = 0;     // of which: painting the overlay and interface into draw lists (our code)
    // The rest of cpuMs is the driver taking the draw calls (a software GPU shades vertices here).
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws one frame into the current framebuffer of this size in pixels.
    virtual void Render(Vec2 drawableSize) = 0;
    // Writes the last drawn frame as a PNG. A file that cannot be written logs an error and returns false.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // Reads the last drawn frame as RGBA rows from the top; empty when there is none.
    virtual bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) = 0;
    virtual const RenderStats& Stats() const = 0;
    // Waits until the GPU has drawn everything issued (for honest frame timings).
    virtual void Finish() = 0;
};

}  // namespace fw
