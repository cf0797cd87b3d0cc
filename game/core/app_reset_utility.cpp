#include "game/core/app_reset_utility.h"

#include <system_error>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/local_notifications.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_writer.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

namespace fs = std::filesystem;

std::string AppResetUtility::WhyFolderIsNotCleared(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::exists(fs::symlink_status(folder, ec))) return {};
    if (fs::is_symlink(folder, ec))
        return "The data folder " + folder.string() + " is a link, so the game does not empty it.";
    if (!fs::is_directory(folder, ec)) return "The data folder " + folder.string() + " is not a folder.";
    if (!fw::DataFolder::IsOwned(folder))
        return "The data folder " + folder.string() + " was not created by the game, so its files are left alone.";
    return {};
}

bool AppResetUtility::ClearDataFolder(const fs::path& folder) {
    std::error_code ec;
    if (const std::string why = WhyFolderIsNotCleared(folder); !why.empty()) {
        fw::Log::Error("Reset: " + why);
        return false;
    }
    if (folder.empty() || !fs::is_directory(folder, ec)) return true;
    std::vector<fs::path> entries;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().filename() != fw::DataFolder::kOwnerMarker) entries.push_back(it->path());
    bool ok = true;
    for (const fs::path& p : entries) {
        // remove_all deletes a link itself, never what it points to.
        fs::remove_all(p, ec);
        if (ec) {
            fw::Log::Error("Reset: could not delete " + p.string() + ": " + ec.message());
            ok = false;
        }
    }
    return ok;
}

bool AppResetUtility::ClearAllDataAndRestart(std::string* refusal) {
    // Checked before anything is erased, so a refused reset leaves the settings and the save as they were.
    const fs::path folder = fw::DataFolder::Path();
    if (std::string why = WhyFolderIsNotCleared(folder); !why.empty()) {
        fw::Log::Error("Reset refused: " + why + " Nothing was erased.");
        if (refusal) *refusal = std::move(why);
        return false;
    }
    // Reminders already handed to the desktop would outlive the files; they go first.
    fw::LocalNotifications::CancelAllNotifications();
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.DeleteAll();
    prefs.Save();
    // Every commit still staged or under way lands before the files go, so none comes back after.
    fw::FileWriter::Instance().Wait();
    // A file that cannot be deleted is logged; the rest is gone, so the fresh start goes ahead.
    ClearDataFolder(folder);
    RestartApp();
    return true;
}

void AppResetUtility::RestartApp() {
    if (fw::Engine* engine = fw::Engine::CurrentOrNull()) engine->RequestRestart();
}

}  // namespace ferrowind
