#pragma once
// Erases the player's stored settings and the files in the game's own data folder, then starts the game
// again as a fresh install. It never empties a folder the game did not create, and never follows a
// link out of it.
#include <filesystem>
#include <string>

namespace ferrowind {

class AppResetUtility {
public:
    // All of it or none of it: when the data folder cannot be emptied (not the game's own, a link) nothing is
    // erased, nothing restarts, and false comes back with the reason, for the player, in `refusal`.
    static bool ClearAllDataAndRestart(std::string* refusal = nullptr);
    static void RestartApp();
    // Why the folder must not be emptied, for the player; empty when it may be (or does not exist).
    static std::string WhyFolderIsNotCleared(const std::filesystem::path& folder);
    // Empties the folder if it is the game's own; returns false (and logs why) when it refuses.
    static bool ClearDataFolder(const std::filesystem::path& folder);
};

}  // namespace ferrowind
