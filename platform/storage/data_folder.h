#pragma once
// The persistent data folder (settings, save file) and the file helpers that keep what is stored there
// intact: atomic replacement, reading a whole file, and keeping a bad file aside instead of losing it.
#include <filesystem>
#include <string>
#include <string_view>

namespace fw {

// Where the game keeps its files. The default follows the desktop's conventions:
// $XDG_DATA_HOME/ferrowind, else $HOME/.local/share/ferrowind. The command line and tests override it.
class DataFolder {
public:
    // The folder the desktop's conventions give, without touching the disk.
    static std::filesystem::path Default();
    // Overrides the folder for the rest of the run; an empty path goes back to the default.
    static void Set(std::filesystem::path path);
    // The folder in use, created if missing. A folder that cannot be created is logged as an error
    // (once per folder) and still returned: writes into it will then fail and report themselves.
    static std::filesystem::path Path();

    // The marker a folder the game created (or was given empty) carries: only such a folder is ever emptied.
    static constexpr const char* kOwnerMarker = ".ferrowind-data";
    static void Claim(const std::filesystem::path& folder);
    static bool IsOwned(const std::filesystem::path& folder);
};

// A fresh, empty, uniquely named folder under the system temp folder (tests always use one).
// Returns an empty path, with an error logged, if none could be made. The caller removes it.
std::filesystem::path MakeTempDataFolder();

// Replaces `path` with `bytes` so that a crash or kill at any moment leaves either the old file or the
// new one, never a torn mix: writes a temporary file beside it, flushes it to disk, renames it over
// `path` and flushes the folder. Returns false, with the reason in `error`, on any failure; the old
// file is then untouched and no temporary file is left behind. Never throws.
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Removes temporary files that AtomicWriteFile left beside `path` when the process was killed mid-write.
// Call it when opening the file, before anyone writes it.
void RemoveStaleTempFiles(const std::filesystem::path& path);

enum class ReadStatus { Ok, Missing, Failed };

// Reads the whole file into `bytes`. Missing means there is no file (not an error for first runs);
// Failed means it exists but could not be read (a folder, no permission...), with the reason in `error`.
ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* error = nullptr);

// Renames a bad file to `<name>.corrupt-YYYYMMDD-HHMMSS` (local time; `-2`, `-3`... added if that name is
// taken) so that nothing is lost and the game can start fresh, and logs an error made of `reason` and
// where the file went. Returns the new path, or an empty path (also logged) if it could not be moved.
std::filesystem::path KeepAside(const std::filesystem::path& path, std::string_view reason);

}  // namespace fw
