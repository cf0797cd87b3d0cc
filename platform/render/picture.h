#pragma once
// Pictures the project makes, read from PNG files under assets/. The pixels stay in memory, so headless
// builds and tests can ask what a picture is; the windowed renderer uploads each as a texture the first
// time it draws it. A picture lives as long as something refers to it (an interface image, a picture quad)
// and is read again from its file after the last reference went. A file that is missing or cannot be read
// shows as a magenta and black checker, and says so in the log once per file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct Picture : std::enable_shared_from_this<Picture> {
    std::string path;  // as asked for, relative to assets/
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows from the top, four bytes a pixel
    bool placeholder = false;         // the file could not be read: this is the checker
    uint64_t serial = 0;              // a number no other picture of this run has

    // The pixel at (x, y) from the top-left, as 0xRRGGBBAA.
    uint32_t PixelAt(int x, int y) const;
};

using PictureRef = std::shared_ptr<const Picture>;

class PictureCache {
public:
    // Whether an interface sprite name names a picture file rather than a drawn shape.
    static bool IsPicturePath(std::string_view sprite);
    // The picture of a file under assets/ (never empty: the checker when the file cannot be read).
    static PictureRef Load(const std::string& path);
    // Whether a picture of this path is held by anything right now.
    static bool IsLoaded(const std::string& path);
    // Pictures held right now, of all paths.
    static int LoadedCount();
    // The folder paths are relative to (assets/ unless a test points it elsewhere).
    static void SetRoot(const std::string& folder);
    static std::string Root();
};

}  // namespace fw
