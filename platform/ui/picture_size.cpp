/*
 * Finds a picture's pixel size from the start of its PNG file and applies it to an image's
 * rectangle. SetNativeSize asks PictureNativeSize, which checks the path and then answers from a
 * cache that ReadPngSize fills on the first request for a name.
 */
#include "platform/ui/picture_size.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace fw {

namespace {

std::optional<Vec2> ReadPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // These 24 bytes hold the signature (0-7), the first chunk's length and type (8-15), then
    // width and height (16-23); a shorter file fails the read.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != kSignature[i]) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    // Most significant byte first: 0, 0, 2, 128 reads as 2 * 256 + 128 = 640.
    auto be32 = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return Vec2{float(w), float(h)};
}

}  // namespace

std::optional<Vec2> PictureNativeSize(const std::string& sprite) {
    if (sprite.size() < 5 || sprite.compare(sprite.size() - 4, 4, ".png") != 0) return std::nullopt;
    // Only paths inside the assets folder.
    std::filesystem::path relative(sprite);
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    // Failed reads are remembered too, so a file that appears or changes after its first request
    // is not noticed during the run.
    static std::map<std::string, std::optional<Vec2>> cache;
    auto it = cache.find(sprite);
    if (it == cache.end()) it = cache.emplace(sprite, ReadPngSize(std::filesystem::path(FW_ASSETS_DIR) / relative)).first;
    return it->second;
}

bool SetNativeSize(Image& image) {
    std::optional<Vec2> size = PictureNativeSize(image.sprite);
    if (!size) return false;
    RectTransform& rect = RectTransform::Of(image.object());
    rect.SetWidth(size->x);
    rect.SetHeight(size->y);
    return true;
}

}  // namespace fw
