// The scenes' layout data: any text parses without a crash, and every member of every object, read as
// each kind the builders ask for, gives a usable value (finite numbers, colours in range) or the fallback.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "game/scenes/scene_data.h"
#include "platform/storage/content_errors.h"

namespace {

void Check(bool good, const char* what) {
    if (!good) fw::fuzz::Fail(what);
}

bool Finite(fw::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void ReadEverything(const fw::Json& j, int depth) {
    if (depth > 64) return;
    if (j.is_array()) {
        for (const auto& item : j) ReadEverything(item, depth + 1);
        return;
    }
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const char* key = it.key().c_str();
        Check(Finite(ferrowind::ReadVec3(j, key, {1, 2, 3})), "a position that is not finite");
        fw::Color c = ferrowind::ReadColor(j, key);
        Check(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1, "a colour out of range");
        Check(std::isfinite(ferrowind::ReadFloat(j, key, 0)), "a number that is not finite");
        ferrowind::ReadInt(j, key, 0);
        ferrowind::ReadString(j, key, "");
        ferrowind::ReadBool(j, key, false);
        ReadEverything(it.value(), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::fuzz::Scratch();  // a quiet log
    fw::ContentErrors::Clear();
    ferrowind::SceneData scene = ferrowind::SceneData::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.json");
    if (!scene.ok) {
        Check(!scene.error.empty(), "refused scene data without a message");
        return 0;
    }
    ReadEverything(scene.root, 0);
    scene.Text("title");
    fw::ContentErrors::Clear();
    return 0;
}
