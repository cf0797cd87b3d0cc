#include "game/scenes/scene_data.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"

namespace ferrowind {

namespace {
const fw::Json& Empty() {
    static const fw::Json empty = fw::Json::object();
    return empty;
}
const fw::Json* Member(const fw::Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
}  // namespace

SceneData SceneData::Load(const std::string& assetPath) {
    SceneData data;
    std::filesystem::path file = std::filesystem::path(FW_ASSETS_DIR) / assetPath;
    std::string bytes, readError;
    if (fw::ReadWholeFile(file, bytes, &readError) != fw::ReadStatus::Ok) {
        data.error = "cannot read " + file.string() + (readError.empty() ? "" : ": " + readError);
    } else {
        fw::Json parsed = fw::Json::parse(bytes, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            data.error = file.string() + " is not a JSON object";
        else {
            data.root = std::move(parsed);
            data.ok = true;
        }
    }
    // Reported: the start stops on it (tests go on with the defaults).
    if (!data.ok) fw::ContentErrors::Report("Scene data: " + data.error + "; building with defaults");
    return data;
}

const fw::Json& SceneData::At(const char* key) const {
    const fw::Json* m = Member(root, key);
    return m ? *m : Empty();
}

std::string SceneData::Text(const std::string& key) const {
    const fw::Json& texts = At("texts");
    const fw::Json* m = Member(texts, key.c_str());
    return m && m->is_string() ? m->get<std::string>() : key;
}

fw::Vec3 ReadVec3(const fw::Json& j, const char* key, fw::Vec3 fallback) {
    const fw::Json* m = Member(j, key);
    if (!m || !m->is_array() || m->size() != 3) return fallback;
    for (const auto& v : *m)
        if (!v.is_number()) return fallback;
    return {(*m)[0].get<float>(), (*m)[1].get<float>(), (*m)[2].get<float>()};
}

fw::Color ReadColor(const fw::Json& j, const char* key, fw::Color fallback) {
    const fw::Json* m = Member(j, key);
    if (!m || !m->is_array() || m->size() < 3) return fallback;
    for (const auto& v : *m)
        if (!v.is_number_integer()) return fallback;
    auto c = [&](size_t i) { return std::clamp((*m)[i].get<int>(), 0, 255); };
    return fw::Color::Rgb(c(0), c(1), c(2));
}

float ReadFloat(const fw::Json& j, const char* key, float fallback) {
    const fw::Json* m = Member(j, key);
    return m && m->is_number() ? m->get<float>() : fallback;
}

int ReadInt(const fw::Json& j, const char* key, int fallback) {
    const fw::Json* m = Member(j, key);
    return m && m->is_number_integer() ? m->get<int>() : fallback;
}

std::string ReadString(const fw::Json& j, const char* key, const std::string& fallback) {
    const fw::Json* m = Member(j, key);
    return m && m->is_string() ? m->get<std::string>() : fallback;
}

bool ReadBool(const fw::Json& j, const char* key, bool fallback) {
    const fw::Json* m = Member(j, key);
    return m && m->is_boolean() ? m->get<bool>() : fallback;
}

}  // namespace ferrowind
