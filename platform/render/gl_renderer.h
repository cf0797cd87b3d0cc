#pragma once
// The OpenGL renderer: lit primitive shapes drawn in one instanced call per mesh, see-through shapes far to
// near, shadow blobs, outlines (a stencil mask and a shell pushed out in screen pixels), particles as
// camera-facing quads, and the overlay of arrows and interface. Needs a current GL 3.3 core or GLES 3
// context; the headless game never creates one.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace fw {

class GlRenderer final : public Renderer {
public:
    // A renderer for the context current on this thread, or nullptr with the reason in `error`.
    static std::unique_ptr<GlRenderer> Create(bool gles, std::string* error);
    ~GlRenderer() override;

    void Render(Vec2 drawableSize) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) override;
    const RenderStats& Stats() const override;
    void Finish() override;
    // Whether the 3D view under a full-screen panel is kept aside and redrawn only where it changed (on by
    // default; off draws it whole every frame, the picture is the same).
    void SetKeepStillView(bool keep);

    struct State;

private:
    GlRenderer();
    std::unique_ptr<State> state_;
};

}  // namespace fw
