#include "game/progress/save_file.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace ferrowind {

using fw::Log;

std::string SaveFile::Serialize(const PlayerSaveData& data) { return fw::ToJson(data, 4); }

namespace {
// Reads and parses one file: true with `out` set when it holds a save record.
bool TryRead(const std::filesystem::path& path, PlayerSaveData& out, std::string& why, bool& missing) {
    std::string bytes, error;
    fw::ReadStatus status = fw::ReadWholeFile(path, bytes, &error);
    missing = status == fw::ReadStatus::Missing;
    if (status != fw::ReadStatus::Ok) {
        why = missing ? "missing" : error;
        return false;
    }
    auto parsed = fw::FromJson<PlayerSaveData>(bytes);
    if (!parsed.ok()) {
        why = parsed.error();
        return false;
    }
    out = parsed.value();
    return true;
}
}  // namespace

SaveFile::LoadOutcome SaveFile::Load(PlayerSaveData& out) {
    fw::RemoveStaleTempFiles(path_);
    std::string why;
    bool missing = false;
    if (TryRead(path_, out, why, missing)) return LoadOutcome::Loaded;
    bool mainMissing = missing;
    if (!mainMissing) fw::KeepAside(path_, "The save file " + path_.string() + " could not be read (" + why + ")");

    std::string backupWhy;
    bool backupMissing = false;
    if (TryRead(BackupPath(), out, backupWhy, backupMissing)) {
        Log::Error("Loaded the backup save file " + BackupPath().string());
        // Put the recovered record back in place so the next save keeps a good backup.
        Write(out);
        return LoadOutcome::RecoveredFromBackup;
    }
    if (!backupMissing) fw::KeepAside(BackupPath(), "The backup save file could not be read (" + backupWhy + ")");
    if (mainMissing && backupMissing) return LoadOutcome::Missing;
    Log::Error("No readable save file: starting from the default values");
    return LoadOutcome::Unreadable;
}

bool SaveFile::Write(const PlayerSaveData& data) {
    pendingData_ = data;
    pending_ = true;
    return RetryPending();
}

bool SaveFile::RetryPending() {
    if (!pending_) return true;
    std::error_code ec;
    // The file in place was written by us and read back fine at start: it becomes the backup.
    if (std::filesystem::is_regular_file(path_, ec)) {
        std::string bytes;
        if (fw::ReadWholeFile(path_, bytes) == fw::ReadStatus::Ok && fw::FromJson<PlayerSaveData>(bytes).ok())
            fw::AtomicWriteFile(BackupPath(), bytes);
    }
    std::string error;
    if (!fw::AtomicWriteFile(path_, Serialize(pendingData_), &error)) {
        if (!failureLogged_) Log::Error("The game could not be saved at " + path_.string() + ": " + error);
        failureLogged_ = true;
        return false;
    }
    pending_ = false;
    failureLogged_ = false;
    return true;
}

}  // namespace ferrowind
