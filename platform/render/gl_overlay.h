#pragma once
// Draws Dear ImGui draw lists with our own small GL pass (the library's own backend is desktop-GL only
// and knows nothing of world-space canvases): the screen layer in pixels, world layers through the camera.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_textures.h"
#include "platform/render/overlay_painter.h"

namespace fw {

class GlOverlay {
public:
    GlOverlay() = default;
    ~GlOverlay();
    GlOverlay(const GlOverlay&) = delete;
    GlOverlay& operator=(const GlOverlay&) = delete;

    // Builds the program and uploads the painter's font atlas. Interface pictures come from `textures`.
    bool Init(OverlayPainter& painter, GlTextures& textures, bool gles, std::string* error);
    // The screen layer, with the painter's clip rectangles, over a framebuffer of this size.
    // With `within`, only that part of the framebuffer is drawn (pixels, origin lower-left).
    int DrawScreen(const ImDrawData* data, Vec2 framebuffer, std::optional<Rect> within = std::nullopt);
    // Folds what the screen layer draws into a hash: equal hashes draw the same pixels.
    static uint64_t HashScreen(const ImDrawData* data);
    // World-space canvases, depth-tested against the scene, mixed towards the screen tint like the scene.
    int DrawWorld(const std::vector<OverlayPainter::WorldLayer>& layers, const Mat4& viewProjection, Color tint);
    // Folds what the world canvases draw (their placement, vertices, indices and commands) into the hash `h`.
    static uint64_t HashWorld(uint64_t h, const std::vector<OverlayPainter::WorldLayer>& layers);

private:
    int DrawList(const ImDrawList& list, bool scissor, Vec2 framebuffer, const Rect* within = nullptr);
    static uint64_t HashList(uint64_t h, const ImDrawList& list);

    GlProgram program_;
    GlTextures* textures_ = nullptr;
    GLint matrixLoc_ = -1, textureLoc_ = -1, tintLoc_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, fontTexture_ = 0;
};

}  // namespace fw
