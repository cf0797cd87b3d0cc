/*
 * Keeps one GL texture per picture serial, so pixels changed under a known serial are not uploaded
 * again; every call that touches GL, the destructor included, needs the context current.
 */
#include "platform/render/gl_textures.h"

namespace fw {

GlTextures::~GlTextures() {
    for (auto& [serial, e] : textures_) glDeleteTextures(1, &e.texture);
}

GLuint GlTextures::For(const Picture& picture) {
    auto [it, added] = textures_.try_emplace(picture.serial);
    // Only a new texture is left bound on return, so the caller must bind the result itself.
    if (!added) return it->second.texture;
    Entry& e = it->second;
    // Weak, so the cache never keeps a picture alive; with no shared owner it is already expired
    // and the next Prune deletes the texture.
    e.picture = picture.weak_from_this();
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // The checker stays crisp; pictures are smoothed.
    const bool crisp = picture.placeholder;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, crisp ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, crisp ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    // The mipmap filter needs these levels, or the texture is incomplete.
    if (!crisp) glGenerateMipmap(GL_TEXTURE_2D);
    return e.texture;
}

void GlTextures::Prune() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fw
