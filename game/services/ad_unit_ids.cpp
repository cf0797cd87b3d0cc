/*
 * Locates and reads the JSON file of ad unit identifiers. Load has two failure exits, one for an
 * unreadable file and one for invalid content; both report a content error naming the file and
 * return a record of empty strings.
 */
#include "game/services/ad_unit_ids.h"

#include "platform/core/log.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"

namespace ferrowind {

std::filesystem::path AdUnitIds::DefaultFile() { return std::filesystem::path(FW_ASSETS_DIR) / "ads" / "ad_units.json"; }

AdUnitIds AdUnitIds::Load(const std::filesystem::path& file) {
    std::string bytes, error;
    if (fw::ReadWholeFile(file, bytes, &error) != fw::ReadStatus::Ok) {
        // The reader's own message is added in brackets only when there is one.
        fw::ContentErrors::Report("The ad unit identifiers " + file.string() + " could not be read" +
                       (error.empty() ? std::string() : " (" + error + ")") + "; ads will not load");
        return {};
    }
    auto parsed = fw::FromJson<AdUnitIds>(bytes);
    if (!parsed.ok()) {
        fw::ContentErrors::Report("The ad unit identifiers " + file.string() + " are not valid (" + parsed.error() +
                       "); ads will not load");
        return {};
    }
    return parsed.value();
}

}  // namespace ferrowind
