/*
 * Keeps the list of enabled quads that the renderer walks, and fetches each quad's picture only
 * when asked.
 */
#include "platform/render/picture_quad.h"

#include <algorithm>

namespace fw {

namespace {
std::vector<PictureQuad*>& Live() {
    static std::vector<PictureQuad*> live;
    return live;
}
}  // namespace

const std::vector<PictureQuad*>& PictureQuad::AllLive() { return Live(); }

void PictureQuad::OnEnable() {
    live_ = true;
    Live().push_back(this);
}

void PictureQuad::OnDisable() {
    std::erase(Live(), this);
    live_ = false;
}

const PictureRef& PictureQuad::ShownRef() const {
    // Comparing paths makes a changed `picture` load on the next ask. The checker carries its path
    // too, so a failed load is not repeated.
    if (!shown_ || shown_->path != picture) shown_ = PictureCache::Load(picture);
    return shown_;
}

const Picture& PictureQuad::ShownPicture() const { return *ShownRef(); }

}  // namespace fw
