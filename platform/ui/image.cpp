/*
 * Works out the filled part of the rectangle and loads the picture file on demand.
 */
#include "platform/ui/image.h"

namespace fw {

Rect Image::FilledRect(const Rect& full) const {
    float f = ClampedFill();
    Rect r = full;
    if (fillMethod == FillMethod::Horizontal) {
        r.width = full.width * f;
        // Filling from the far edge moves the start: width 200 at 0.25 shifts x by 150.
        if (fillOrigin == 1) r.x = full.x + full.width - r.width;
    } else if (fillMethod == FillMethod::Vertical) {
        r.height = full.height * f;
        if (fillOrigin == 1) r.y = full.y + full.height - r.height;
    }
    return r;
}

}  // namespace fw

namespace fw {

const Picture* Image::ShownPicture() const {
    if (!PictureCache::IsPicturePath(sprite)) {
        picture_.reset();
        return nullptr;
    }
    // Loads again only when the sprite names a different path.
    if (!picture_ || picture_->path != sprite) picture_ = PictureCache::Load(sprite);
    return picture_.get();
}

}  // namespace fw
