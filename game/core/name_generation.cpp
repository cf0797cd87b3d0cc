/*
 * Draws customer names from two pools and reads those pools from a JSON asset. Content loads them
 * on first use and keeps them for the rest of the run.
 */
#include "game/core/name_generation.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"

namespace ferrowind {

std::string NameGeneration::GetRandomName() const {
    auto pick = [](const std::vector<std::string>& pool) {
        // An empty pool yields an empty string without drawing a number, so the name then keeps
        // its space: no first names and "Walker" give " Walker".
        return pool.empty() ? std::string() : pool[size_t(fw::Random::Range(0, int(pool.size())))];
    };
    // Drawn in this order so a seed gives the same customer every time.
    std::string first = pick(firstNames);
    std::string last = pick(lastNames);
    return first + " " + last;
}

NameGeneration NameGeneration::Load(const std::string& assetPath) {
    std::filesystem::path file = std::filesystem::path(FW_ASSETS_DIR) / assetPath;
    std::string bytes, error;
    if (fw::ReadWholeFile(file, bytes, &error) == fw::ReadStatus::Ok) {
        auto parsed = fw::FromJson<NameGeneration>(bytes);
        // Both lists must have an entry, or the whole file is turned down and the fallback pair
        // replaces both pools; good first names are not kept beside a fallback last name.
        if (parsed.ok() && !parsed.value().firstNames.empty() && !parsed.value().lastNames.empty())
            return parsed.value();
        fw::ContentErrors::Report("The names file " + file.string() + " is not valid: " +
                       (parsed.ok() ? std::string("a list is empty") : parsed.error()));
    } else {
        fw::ContentErrors::Report("The names file " + file.string() + " could not be read");
    }
    return NameGeneration{{"Sam"}, {"Walker"}};
}

const NameGeneration& NameGeneration::Content() {
    static const NameGeneration names = Load("customers/names.json");
    return names;
}

}  // namespace ferrowind
