#pragma once
// Draws a picture file on a flat square in the world: a sign on a board, or, as a decal, a sticker on a
// surface. The square is the object's local x-y plane, 1x1 around its origin (the transform's scale is its
// size), read upright when seen along the object's forward axis. A decal's forward points into the surface
// it lies on; it is drawn just in front of that surface so the two never flicker against each other.
// The tint multiplies the picture and its alpha fades it: game code may change both every frame. Pictures
// are drawn at their own colours, unlit. Put a decal under an unscaled object (a vehicle's root, not its
// scaled body box), or the box's scale stretches it too.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/picture.h"

namespace fw {

class PictureQuad final : public Component {
public:
    std::string picture;  // a PNG under assets/, e.g. "pictures/demo/board.png"
    Color tint = Color::White();
    bool decal = false;

    // What it shows, read on first ask and held while it lives (the checker when the file cannot be read).
    // Headless-safe: tests ask this and ShownAlpha() instead of reading a framebuffer.
    const Picture& ShownPicture() const;
    float ShownAlpha() const { return Clamp01(tint.a); }
    // Whether the renderer draws it this frame: enabled on an active object and not faded out.
    bool Visible() const { return live_ && ShownAlpha() > 0.002f; }

    // Every picture quad that is enabled on an active object.
    static const std::vector<PictureQuad*>& AllLive();
    // What it shows, as the renderer holds it for the frame.
    const PictureRef& ShownRef() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable PictureRef shown_;
    bool live_ = false;
};

}  // namespace fw
