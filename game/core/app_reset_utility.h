#pragma once
// Erases the player's stored settings and the files in the game's own data folder, then starts the game
// again as a fresh install. It never empties a folder the game did not create, and never follows a
// link out of it.
#include <filesystem>

namespace ferrowind {

class AppResetUtility {
public:
    static void ClearAllDataAndRestart();
    static void RestartApp();
    // Empties the folder if it is the game's own; returns false (and logs why) when it refuses.
    static bool ClearDataFolder(const std::filesystem::path& folder);
};

}  // namespace ferrowind
