#pragma once
// Paints the flat layers over the 3D view on the CPU, into Dear ImGui draw lists: the screen-edge arrows
// and the interface on screen, and one layer per world-space canvas. A backend uploads the font atlas once
// and draws the lists; nothing here touches the graphics API, so headless tests can paint too.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

struct ImDrawCmd;
struct ImDrawData;
struct ImDrawList;
struct ImGuiContext;

namespace fw {

class RenderList;

class OverlayPainter {
public:
    // A world-space canvas: its draw list is in canvas pixels (origin top-left, y down) and
    // canvasToWorld places those pixels in the world.
    struct WorldLayer {
        Mat4 canvasToWorld;
        ImDrawList* list = nullptr;
    };

    OverlayPainter();
    ~OverlayPainter();
    OverlayPainter(const OverlayPainter&) = delete;
    OverlayPainter& operator=(const OverlayPainter&) = delete;

    // Paints one frame for a screen of this size in pixels.
    void Paint(const RenderList& list, Vec2 screen);

    // The screen layer of the last Paint, in pixels with the origin at the top-left and y down.
    ImDrawData* ScreenLayer() const;
    const std::vector<WorldLayer>& WorldLayers() const { return worldLayers_; }
    // The flat dims over the whole screen, taken out of the screen layer for the backend to mix into the 3D
    // view (clear when there is none). The layers they covered carry their share as tint marks: a command
    // of the screen layer whose callback is kTintMark sets the tint (a `const Color*` in its callback data)
    // that the commands after it mix in.
    Color ScreenTint() const { return screenTint_; }
    static void kTintMark(const ImDrawList*, const ImDrawCmd*) {}
    // Where the screen layer paints over the 3D view with nothing showing through, in screen pixels (origin
    // lower-left): the backend need not shade the 3D view there.
    const std::vector<Rect>& OpaqueCores() const { return opaqueCores_; }

    // The font atlas as RGBA pixels, for the backend to upload once; it hands back its texture.
    void FontAtlas(const unsigned char*& pixels, int& width, int& height);
    void SetFontTexture(void* texture);

    // The size in pixels of a line of text at a font size.
    Vec2 MeasureText(std::string_view text, float fontSize) const;
    // True when a real typeface was found; otherwise the small built-in one is used.
    bool HasTypeface() const { return hasTypeface_; }

private:
    ImDrawList* NextWorldList();

    ImGuiContext* context_ = nullptr;
    std::vector<WorldLayer> worldLayers_;
    std::vector<std::unique_ptr<ImDrawList>> worldLists_;
    Color screenTint_ = Color::Clear();
    std::vector<Color> layerTints_;
    std::vector<Rect> opaqueCores_;  // one a screen layer, pointed at by the tint marks
    bool hasTypeface_ = false;
    bool frameOpen_ = false;
};

}  // namespace fw
