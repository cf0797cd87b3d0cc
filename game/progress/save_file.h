#pragma once
// The player's save file: one indented JSON record of five numbers, replaced atomically on every save.
// The previous good file is kept beside it as a backup, so a file that cannot be read later (a crash of
// the disk, a hand edit) is kept aside and the backup, or else the defaults, are loaded instead.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/storage/json.h"

namespace ferrowind {

struct PlayerSaveData {
    int32_t coinsCollected = 0;
    int32_t playerLevel = 0;
    int32_t experiencePoints = 0;
    int32_t experienceToNextLevel = 0;
    int32_t energyAvailable = 0;
    bool operator==(const PlayerSaveData&) const = default;
};
FW_JSON_RECORD(PlayerSaveData, coinsCollected, playerLevel, experiencePoints, experienceToNextLevel,
               energyAvailable)

class SaveFile {
public:
    static constexpr const char* kFileName = "Ferrowind.json";
    static constexpr const char* kBackupSuffix = ".bak";

    explicit SaveFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path BackupPath() const { return path_.string() + kBackupSuffix; }

    enum class LoadOutcome {
        Loaded,              // the file was read
        Missing,             // there is no file and no backup: a first start
        RecoveredFromBackup, // the file was bad and kept aside; the backup was read
        Unreadable,          // the file (and any backup) was bad and kept aside; nothing was read
    };
    // Reads the record into `out` (left untouched unless something was read). Members missing from the
    // file read as 0.
    LoadOutcome Load(PlayerSaveData& out);

    // Replaces the file with `data`, keeping the current good file as the backup, and waits for it. On
    // failure the error is logged, nothing on disk changes, and the record is kept to be written by the
    // next Write, Commit or Retry.
    bool Write(const PlayerSaveData& data);
    // The same write handed to the storage's writer thread, released at the end of the frame; a newer
    // commit replaces one not yet started. A failure is logged at the next call.
    void Commit(const PlayerSaveData& data);
    // Writes the record of a failed Write again; true if nothing is pending afterwards.
    bool RetryPending();
    bool HasPendingWrite() {
        TakeOutcome();
        return pending_;
    }

    static std::string Serialize(const PlayerSaveData& data);

private:
    // Takes in the outcome of the latest finished commit; true when it succeeded.
    bool TakeOutcome();
    LoadOutcome LoadOnWriter(PlayerSaveData& out) const;
    std::string WriterKey() const { return "save:" + path_.string(); }

    std::filesystem::path path_;
    uint64_t submitted_ = 0, seen_ = 0;
    PlayerSaveData pendingData_{};
    bool pending_ = false;
    bool failureLogged_ = false;
};

}  // namespace ferrowind
