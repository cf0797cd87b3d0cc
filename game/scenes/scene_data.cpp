/*
 * Turns JSON files into layout data and reads typed members out of it. Load reads a file, has
 * Parse check it and keeps the result in a cache for the run. The Read functions look a member up,
 * check its kind and range, and return the fallback if either fails. To name the file in a report,
 * WrongKind searches the cached trees for the owner's address, so callers should pass references
 * into the loaded data, not copies.
 */
#include "game/scenes/scene_data.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

#include "platform/core/log.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"

namespace ferrowind {

namespace {

// Static, so At can return a reference to it for a missing member. Every reader then finds nothing
// in it and gives its fallback.
const fw::Json& Empty() {
    static const fw::Json empty = fw::Json::object();
    return empty;
}

// Null means the key is absent or j is not an object, and the readers take both as a missing
// member without a report. A key holding a JSON null is present, so it is reported as the wrong
// kind.
const fw::Json* Member(const fw::Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Every file read, by its asset path; entries are never changed or removed, so references stay valid.
std::map<std::string, SceneData>& Cache() {
    static std::map<std::string, SceneData> cache;
    return cache;
}

// The path of `node` inside `under` ("interactables[3].at"), or false when it is not there (or nested
// deeper than any scene data goes).
bool FindPath(const fw::Json& under, const fw::Json* node, std::string& path, int depth = 0) {
    // Compares addresses, not values: two equal objects in one file would otherwise both give the
    // path of the first.
    if (&under == node) return true;
    if (depth > 64) return false;
    if (under.is_object()) {
        for (auto it = under.begin(); it != under.end(); ++it) {
            std::string inner;
            if (FindPath(it.value(), node, inner, depth + 1)) {
                // A dot goes only before a name. An inner path of "[3]" under "interactables"
                // gives "interactables[3]", while an inner "at" under "door" gives "door.at".
                path = it.key() + (inner.empty() || inner.front() == '[' ? inner : "." + inner);
                return true;
            }
        }
    } else if (under.is_array()) {
        for (size_t i = 0; i < under.size(); ++i) {
            std::string inner;
            if (FindPath(under[i], node, inner, depth + 1)) {
                path = "[" + std::to_string(i) + "]" + (inner.empty() || inner.front() == '[' ? inner : "." + inner);
                return true;
            }
        }
    }
    return false;
}

// A member of the wrong kind: reported with the file and the path when the data came through Load.
void WrongKind(const fw::Json& owner, const char* key, const fw::Json& value, const std::string& expected) {
    std::string what = expected + ", got " + fw::detail::KindOf(value);
    // Data from Parse alone is not in the cache, so the loop finds no owner and the report below
    // names only the key.
    for (const auto& [assetPath, data] : Cache()) {
        std::string path;
        if (FindPath(data.root, &owner, path)) {
            fw::ContentErrors::Report(data.file, (path.empty() ? "" : path + ".") + key + ": " + what);
            return;
        }
    }
    fw::ContentErrors::Report(std::string("Scene data: ") + key + ": " + what);
}

// The size is tested as a double before anything is narrowed: 1e39 is a valid JSON number but lies
// outside a float's range.
bool FitsFloat(const fw::Json& v) {
    return v.is_number() && std::abs(v.get<double>()) <= double(std::numeric_limits<float>::max());
}

// A number written as 2.0 is not an integer here and is refused. Unsigned and signed values are
// read in their own 64-bit type, so 3000000000 is rejected instead of wrapping to a negative int.
bool FitsInt(const fw::Json& v) {
    if (!v.is_number_integer()) return false;
    return v.is_number_unsigned() ? std::in_range<int>(v.get<std::uint64_t>()) : std::in_range<int>(v.get<std::int64_t>());
}

}  // namespace

// On failure root stays the empty object it starts as, so the data can still be read and every
// member falls back.
SceneData SceneData::Parse(std::string_view text, const std::string& name) {
    SceneData data;
    data.file = name;
    fw::Json parsed;
    std::string parseError;
    if (!fw::detail::ParseJson(text, parsed, parseError))
        data.error = name + ": " + parseError;
    else if (!parsed.is_object())
        data.error = name + ": expected an object, got " + fw::detail::KindOf(parsed);
    else {
        data.root = std::move(parsed);
        data.ok = true;
    }
    return data;
}

// A failed read is cached like a good one, so a bad file is reported once and later calls return
// the same empty data. The key is the path as given.
const SceneData& SceneData::Load(const std::string& assetPath) {
    auto found = Cache().find(assetPath);
    if (found != Cache().end()) return found->second;
    std::filesystem::path file = std::filesystem::path(FW_ASSETS_DIR) / assetPath;
    std::string bytes, readError;
    SceneData data;
    if (fw::ReadWholeFile(file, bytes, &readError) != fw::ReadStatus::Ok) {
        data.file = file.string();
        data.error = "cannot read " + file.string() + (readError.empty() ? "" : ": " + readError);
    } else {
        data = Parse(bytes, file.string());
    }
    // Reported: the start stops on it (tests go on with the defaults).
    if (!data.ok) fw::ContentErrors::Report("Scene data: " + data.error + "; building with defaults");
    return Cache().emplace(assetPath, std::move(data)).first->second;
}

const fw::Json& SceneData::At(const char* key) const {
    const fw::Json* m = Member(root, key);
    return m ? *m : Empty();
}

// A text of the wrong kind is reported and then treated like a missing one.
std::string SceneData::Text(const std::string& key) const {
    const fw::Json& texts = At("texts");
    const fw::Json* m = Member(texts, key.c_str());
    if (m && !m->is_string()) WrongKind(texts, key.c_str(), *m, "expected a string");
    return m && m->is_string() ? m->get<std::string>() : key;
}

fw::Vec3 ReadVec3(const fw::Json& j, const char* key, fw::Vec3 fallback) {
    const fw::Json* m = Member(j, key);
    if (!m) return fallback;
    bool fits = m->is_array() && m->size() == 3;
    // The size check comes first and fits ends the loop, so a shorter array is never indexed past
    // its end.
    for (size_t i = 0; fits && i < 3; ++i) fits = FitsFloat((*m)[i]);
    if (!fits) {
        WrongKind(j, key, *m, "expected three numbers");
        return fallback;
    }
    return {(*m)[0].get<float>(), (*m)[1].get<float>(), (*m)[2].get<float>()};
}

fw::Color ReadColor(const fw::Json& j, const char* key, fw::Color fallback) {
    const fw::Json* m = Member(j, key);
    if (!m) return fallback;
    bool fits = m->is_array() && (m->size() == 3 || m->size() == 4);
    // FitsInt comes before get, so only values that fit an int are converted. One bad part, such
    // as 256, gives up the whole colour for the fallback.
    for (size_t i = 0; fits && i < m->size(); ++i) fits = FitsInt((*m)[i]) && (*m)[i].get<int>() >= 0 && (*m)[i].get<int>() <= 255;
    if (!fits) {
        WrongKind(j, key, *m, "expected three whole numbers from 0 to 255 (red, green, blue)");
        return fallback;
    }
    return fw::Color::Rgb((*m)[0].get<int>(), (*m)[1].get<int>(), (*m)[2].get<int>());
}

float ReadFloat(const fw::Json& j, const char* key, float fallback) {
    const fw::Json* m = Member(j, key);
    if (!m) return fallback;
    if (!FitsFloat(*m)) {
        WrongKind(j, key, *m, "expected a number");
        return fallback;
    }
    return m->get<float>();
}

int ReadInt(const fw::Json& j, const char* key, int fallback) {
    const fw::Json* m = Member(j, key);
    if (!m) return fallback;
    if (!FitsInt(*m)) {
        WrongKind(j, key, *m, "expected a whole number");
        return fallback;
    }
    return m->get<int>();
}

std::string ReadString(const fw::Json& j, const char* key, const std::string& fallback) {
    const fw::Json* m = Member(j, key);
    if (!m) return fallback;
    if (!m->is_string()) {
        WrongKind(j, key, *m, "expected a string");
        return fallback;
    }
    return m->get<std::string>();
}

bool ReadBool(const fw::Json& j, const char* key, bool fallback) {
    const fw::Json* m = Member(j, key);
    if (!m) return fallback;
    if (!m->is_boolean()) {
        WrongKind(j, key, *m, "expected true or false");
        return fallback;
    }
    return m->get<bool>();
}

}  // namespace ferrowind
