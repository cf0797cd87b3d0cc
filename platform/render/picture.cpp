/*
 * Reads picture files into memory as RGBA bytes and shares one copy among all who ask for the same
 * path. Load first looks for a copy that is still held; failing that it reads the file, and paints
 * the checker when reading fails. The cache itself keeps no picture alive, its holders do. Paths,
 * reports, root folder and serial counter share one state without a lock, so calls must not
 * overlap between threads.
 */
#include "platform/render/picture.h"

#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>

#include "platform/core/log.h"

namespace fw {

namespace {

struct CacheState {
    // Weak, so an entry can outlast its picture: lock it, and treat an expired one as absent.
    std::unordered_map<std::string, std::weak_ptr<const Picture>> pictures;
    // Files already reported as unreadable: each is reported once a run, however often it is asked for.
    std::set<std::string> reported;
    std::string root = FW_ASSETS_DIR;
    uint64_t nextSerial = 1;
};

CacheState& State() {
    static CacheState state;
    return state;
}

// Two-pixel squares of magenta and black, drawn without smoothing so it stays crisp at any size.
void MakePlaceholder(Picture& p) {
    p.placeholder = true;
    p.width = p.height = 8;
    p.rgba.resize(size_t(p.width * p.height * 4));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Halving groups pixels in pairs: (2, 0) gives 1 + 0, odd, so black; (2, 2) gives 1 +
            // 1, even, so magenta.
            bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
            unsigned char* px = &p.rgba[size_t((y * p.width + x) * 4)];
            px[0] = magenta ? 255 : 0;
            px[1] = 0;
            px[2] = magenta ? 255 : 0;
            px[3] = 255;
        }
}

// Fills `p` only once decoding has succeeded; every failure leaves it untouched and puts the
// reason in `why`.
bool ReadPng(const std::filesystem::path& file, Picture& p, std::string& why) {
    // A folder opens like a file here but throws on the first read: only a regular file is a picture.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "the file is missing or is no regular file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "the file is missing or cannot be opened";
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the file holds, which the w * h * 4 copy
    // below relies on.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        why = std::string("it is not a readable PNG (") + (reason ? reason : "unknown") + ")";
        return false;
    }
    p.width = w;
    p.height = h;
    p.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace

uint32_t Picture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const unsigned char* px = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    // Red ends up in the top byte: an opaque magenta pixel reads as 0xFF00FFFF.
    return uint32_t(px[0]) << 24 | uint32_t(px[1]) << 16 | uint32_t(px[2]) << 8 | uint32_t(px[3]);
}

bool PictureCache::IsPicturePath(std::string_view sprite) {
    // A bare ".png" is refused, and the match is case-sensitive.
    return sprite.size() > 4 && sprite.ends_with(".png");
}

PictureRef PictureCache::Load(const std::string& path) {
    CacheState& s = State();
    if (auto it = s.pictures.find(path); it != s.pictures.end())
        if (PictureRef alive = it->second.lock()) return alive;
    auto p = std::make_shared<Picture>();
    p->path = path;
    // A picture read again after expiring gets a new serial, though its path is the same.
    p->serial = s.nextSerial++;
    std::string why;
    if (!ReadPng(std::filesystem::path(s.root) / path, *p, why)) {
        MakePlaceholder(*p);
        if (s.reported.insert(path).second)
            Log::Warning("Picture: cannot show '" + path + "': " + why + "; a checker stands in for it");
    }
    // The checker is stored too, so a bad file is not tried again while somebody holds its
    // checker.
    s.pictures[path] = p;
    return p;
}

bool PictureCache::IsLoaded(const std::string& path) {
    auto& pictures = State().pictures;
    auto it = pictures.find(path);
    return it != pictures.end() && !it->second.expired();
}

// Counts and tidies in one pass: expired entries are erased on the way.
int PictureCache::LoadedCount() {
    int n = 0;
    for (auto it = State().pictures.begin(); it != State().pictures.end();) {
        if (it->second.expired()) {
            it = State().pictures.erase(it);
        } else {
            ++n;
            ++it;
        }
    }
    return n;
}

void PictureCache::SetRoot(const std::string& folder) {
    // Other files: each unreadable one is worth a line again.
    State().root = folder;
    State().reported.clear();
}
std::string PictureCache::Root() { return State().root; }

}  // namespace fw
