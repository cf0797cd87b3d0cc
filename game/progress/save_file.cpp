#include "game/progress/save_file.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_writer.h"

namespace ferrowind {

using fw::Log;

std::string SaveFile::Serialize(const PlayerSaveData& data) { return fw::ToJson(data, 4); }

namespace {
constexpr const char* kMembers[] = {"coinsCollected", "playerLevel", "experiencePoints", "experienceToNextLevel",
                                    "energyAvailable"};

// A save record: an object holding at least one of the five members. `missing` names the members it
// lacks (they read as 0).
bool ParseRecord(const std::string& bytes, PlayerSaveData& out, std::string& why, std::string* missing = nullptr) {
    fw::Json document;
    if (!fw::detail::ParseJson(bytes, document, why)) return false;
    if (!document.is_object()) {
        why = "expected a save record, got " + fw::detail::KindOf(document);
        return false;
    }
    std::string lacking;
    for (const char* member : kMembers)
        if (!document.contains(member)) lacking += std::string(lacking.empty() ? "" : ", ") + member;
    if (lacking.size() > 0 && !std::any_of(std::begin(kMembers), std::end(kMembers),
                                           [&](const char* m) { return document.contains(m); })) {
        why = "the record holds none of its members";
        return false;
    }
    auto parsed = fw::FromJsonValue<PlayerSaveData>(document);
    if (!parsed.ok()) {
        why = parsed.error();
        return false;
    }
    out = parsed.value();
    if (missing) *missing = std::move(lacking);
    return true;
}

// Reads and parses one file: true with `out` set when it holds a save record.
bool TryRead(const std::filesystem::path& path, PlayerSaveData& out, std::string& why, bool& missing) {
    std::string bytes, error;
    fw::ReadStatus status = fw::ReadWholeFile(path, bytes, &error);
    missing = status == fw::ReadStatus::Missing;
    if (status != fw::ReadStatus::Ok) {
        why = missing ? "missing" : error;
        return false;
    }
    std::string lacking;
    if (!ParseRecord(bytes, out, why, &lacking)) return false;
    if (!lacking.empty())
        Log::Warning("The save file " + path.string() + " lacks " + lacking + "; they read as 0");
    return true;
}
}  // namespace

SaveFile::LoadOutcome SaveFile::Load(PlayerSaveData& out) {
    // On the writer thread, after every write still under way: it owns every file operation on these paths.
    LoadOutcome outcome = LoadOutcome::Missing;
    fw::FileWriter::Instance().RunNow([&](std::string&) {
        outcome = LoadOnWriter(out);
        return true;
    });
    seen_ = fw::FileWriter::Instance().Outcome(WriterKey()).sequence;
    // Put the recovered record back in place so the next save keeps a good backup.
    if (outcome == LoadOutcome::RecoveredFromBackup) Write(out);
    return outcome;
}

SaveFile::LoadOutcome SaveFile::LoadOnWriter(PlayerSaveData& out) const {
    fw::RemoveStaleTempFiles(path_);
    fw::RemoveStaleTempFiles(BackupPath());
    std::string why;
    bool missing = false;
    if (TryRead(path_, out, why, missing)) return LoadOutcome::Loaded;
    bool mainMissing = missing;
    if (!mainMissing) fw::KeepAside(path_, "The save file " + path_.string() + " could not be read (" + why + ")");

    std::string backupWhy;
    bool backupMissing = false;
    if (TryRead(BackupPath(), out, backupWhy, backupMissing)) {
        Log::Error("Loaded the backup save file " + BackupPath().string());
        return LoadOutcome::RecoveredFromBackup;
    }
    if (!backupMissing) fw::KeepAside(BackupPath(), "The backup save file could not be read (" + backupWhy + ")");
    if (mainMissing && backupMissing) return LoadOutcome::Missing;
    Log::Error("No readable save file: starting from the default values");
    return LoadOutcome::Unreadable;
}

void SaveFile::Commit(const PlayerSaveData& data) {
    TakeOutcome();
    pendingData_ = data;
    pending_ = true;
    submitted_ = fw::FileWriter::Instance().NextSequence();
    fw::FileWriter::Instance().Stage(
        WriterKey(), submitted_, 0,
        [path = path_, backup = BackupPath(), bytes = Serialize(data)](std::string& error) {
            std::error_code ec;
            // The file in place becomes the backup, once it has been read back as a valid record.
            if (std::filesystem::is_regular_file(path, ec)) {
                std::string old, why;
                PlayerSaveData check;
                if (fw::ReadWholeFile(path, old) == fw::ReadStatus::Ok && ParseRecord(old, check, why))
                    fw::AtomicWriteFile(backup, old);
            }
            return fw::AtomicWriteFile(path, bytes, &error);
        });
}

bool SaveFile::Write(const PlayerSaveData& data) {
    Commit(data);
    fw::FileWriter::Instance().Wait();
    return TakeOutcome() && !pending_;
}

bool SaveFile::RetryPending() {
    TakeOutcome();
    if (!pending_) return true;
    return Write(pendingData_);
}

bool SaveFile::TakeOutcome() {
    const fw::FileWriter::Result result = fw::FileWriter::Instance().Outcome(WriterKey());
    if (result.sequence <= seen_) return !failureLogged_;
    seen_ = result.sequence;
    if (!result.ok) {
        if (!failureLogged_) Log::Error("The game could not be saved at " + path_.string() + ": " + result.error);
        failureLogged_ = true;
        return false;
    }
    // Only the latest commit's success leaves nothing pending; an older one was superseded.
    if (result.sequence == submitted_) pending_ = false;
    failureLogged_ = false;
    return true;
}

}  // namespace ferrowind
