#pragma once
// The GPU copies of pictures, uploaded the first time a picture is drawn and deleted once nothing holds
// the picture any more (checked once a frame), so textures follow the interface images and picture quads
// that use them.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/gl_api.h"
#include "platform/render/picture.h"

namespace fw {

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The texture of a picture that something holds for this frame.
    GLuint For(const Picture& picture);
    // Deletes the textures of pictures that are gone.
    void Prune();
    int Count() const { return int(textures_.size()); }

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        GLuint texture = 0;
    };
    std::unordered_map<uint64_t, Entry> textures_;
};

}  // namespace fw
