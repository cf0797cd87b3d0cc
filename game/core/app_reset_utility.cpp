#include "game/core/app_reset_utility.h"

#include <system_error>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/local_notifications.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

namespace fs = std::filesystem;

bool AppResetUtility::ClearDataFolder(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return true;
    if (fs::is_symlink(folder, ec)) {
        fw::Log::Error("Reset: the data folder " + folder.string() + " is a link; it is left alone");
        return false;
    }
    if (!fw::DataFolder::IsOwned(folder)) {
        fw::Log::Error("Reset: " + folder.string() + " was not created by the game; its files are left alone");
        return false;
    }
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

void AppResetUtility::ClearAllDataAndRestart() {
    // Reminders already handed to the desktop would outlive the files; they go first.
    fw::LocalNotifications::CancelAllNotifications();
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.DeleteAll();
    prefs.Save();
    ClearDataFolder(fw::DataFolder::Path());
    RestartApp();
}

void AppResetUtility::RestartApp() {
    if (fw::Engine* engine = fw::Engine::CurrentOrNull()) engine->RequestRestart();
}

}  // namespace ferrowind
