#pragma once
// The scenes' layout data (assets/workshop/*.json, assets/cricket/cricket.json...): positions, sizes, colours,
// names and texts. Each file is read once and kept unchanged for the run. A member the builders read that is
// present but of the wrong kind is reported as bad content (the start stops) naming the file, the member's
// path and what was expected; a member left out takes the builder's own value.
#include <string>

#include "platform/core/math.h"
#include "platform/storage/json.h"

namespace ferrowind {

class SceneData {
public:
    // Reads assets/<assetPath> the first time and hands out the same data after. A missing or unparsable
    // file is reported (the start stops) and reads as empty.
    static const SceneData& Load(const std::string& assetPath);
    // Reads scene data from text, for tests and fuzzing; `name` stands for the file in messages. Reports
    // nothing: a failure is in ok and error.
    static SceneData Parse(std::string_view text, const std::string& name);

    bool ok = false;
    std::string error;  // why it is not ok
    std::string file;   // where it was read from, for messages
    fw::Json root = fw::Json::object();

    const fw::Json& At(const char* key) const;
    // A text of the "texts" table; the key itself when missing, so a gap shows where it is.
    std::string Text(const std::string& key) const;
};

// Member readers: the fallback when the member is missing; when it is present but of the wrong kind, the
// fallback and a report naming the file (for data Load read) and the member's path.
fw::Vec3 ReadVec3(const fw::Json& j, const char* key, fw::Vec3 fallback = {});
fw::Color ReadColor(const fw::Json& j, const char* key, fw::Color fallback = fw::Color::White());
float ReadFloat(const fw::Json& j, const char* key, float fallback);
int ReadInt(const fw::Json& j, const char* key, int fallback);
std::string ReadString(const fw::Json& j, const char* key, const std::string& fallback = {});
bool ReadBool(const fw::Json& j, const char* key, bool fallback = false);

}  // namespace ferrowind
