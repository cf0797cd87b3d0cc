#pragma once
// The native size of an image's picture: for a sprite that names a PNG file (a path relative to the assets
// folder ending in ".png") the width and height its file declares, read from the file's header without
// decoding it, so headless runs and tests know it as well as the renderer does.
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace fw {

class Image;

// The picture's size in pixels, or nothing for a procedural sprite or a file that is missing or not a PNG.
std::optional<Vec2> PictureNativeSize(const std::string& sprite);
// Gives the image's rectangle its picture's native size; false (size unchanged) when the size is unknown.
bool SetNativeSize(Image& image);

}  // namespace fw
