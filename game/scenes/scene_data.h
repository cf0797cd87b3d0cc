#pragma once
// Reads the workshop's scene data (assets/workshop/*.json): positions, sizes, colours, names and texts,
// with safe fallbacks so a damaged file still gives a scene to walk in.
#include <string>

#include "platform/core/math.h"
#include "platform/storage/json.h"

namespace ferrowind {

class SceneData {
public:
    // Reads assets/<assetPath>. A missing or unparsable file logs an error and reads as empty.
    static SceneData Load(const std::string& assetPath);

    bool ok = false;
    std::string error;  // why it is not ok
    fw::Json root = fw::Json::object();

    const fw::Json& At(const char* key) const;
    // A text of the "texts" table; the key itself when missing, so a gap shows where it is.
    std::string Text(const std::string& key) const;
};

// Member readers that fall back when the member is missing or of the wrong kind.
fw::Vec3 ReadVec3(const fw::Json& j, const char* key, fw::Vec3 fallback = {});
fw::Color ReadColor(const fw::Json& j, const char* key, fw::Color fallback = fw::Color::White());
float ReadFloat(const fw::Json& j, const char* key, float fallback);
int ReadInt(const fw::Json& j, const char* key, int fallback);
std::string ReadString(const fw::Json& j, const char* key, const std::string& fallback = {});
bool ReadBool(const fw::Json& j, const char* key, bool fallback = false);

}  // namespace ferrowind
