#include "platform/storage/prefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_writer.h"
#include "platform/storage/json.h"

namespace fw {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<Prefs>& CurrentSlot() {
    // The writer is made first so that it outlives the settings, which wait for it when they go.
    FileWriter::Instance();
    static std::unique_ptr<Prefs> current;
    return current;
}

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + text + "'".
std::string Quoted(const fs::path& path) {
    std::string text;
    text.reserve(path.native().size() + 2);
    text += '\'';
    text += path.native();
    text += '\'';
    return text;
}

}  // namespace

Prefs::Prefs(fs::path folderPath)
    : folder(std::move(folderPath)), filePath(folder / kFileName), backupPath(filePath.string() + kBackupSuffix) {}

Prefs::~Prefs() {
    if (disk) FileWriter::Instance().Wait();
}

Prefs& Prefs::Current() {
    auto& slot = CurrentSlot();
    if (!slot) {
        slot = std::make_unique<Prefs>(DataFolder::Path());
        slot->Load();
    }
    return *slot;
}

Prefs& Prefs::SetCurrent(std::unique_ptr<Prefs> prefs) {
    CurrentSlot() = std::move(prefs);
    return Current();
}

Prefs* Prefs::CurrentIfOpen() { return CurrentSlot().get(); }

void Prefs::ResetCurrent() {
    CurrentSlot().reset();
}

namespace {

// Reads one settings file into `out`. Ok: read and parsed. Missing: no such file. Failed: it exists but
// cannot be read or does not hold settings, with the reason in `problem`.
ReadStatus ReadSettings(const fs::path& file, std::map<std::string, Prefs::Value, std::less<>>& out,
                        std::string& bytes, std::string& problem) {
    out.clear();
    std::string error;
    const ReadStatus status = ReadWholeFile(file, bytes, &error);
    if (status == ReadStatus::Missing) return status;
    if (status == ReadStatus::Failed) {
        problem = "cannot be read (" + error + ")";
        return status;
    }
    // Settings are read with the sorted document type: key order does not matter here.
    nlohmann::json document;
    std::string parseError;
    if (!detail::ParseJson(bytes, document, parseError)) {
        problem = bytes.empty() ? "is empty" : "is not valid JSON (" + parseError + ")";
        return ReadStatus::Failed;
    }
    if (!document.is_object()) {
        problem = "does not hold a JSON object";
        return ReadStatus::Failed;
    }
    for (const auto& [key, item] : document.items()) {
        if (item.is_number_integer()) {
            const bool fits = item.is_number_unsigned() ? std::in_range<int32_t>(item.get<uint64_t>())
                                                        : std::in_range<int32_t>(item.get<int64_t>());
            if (fits) {
                out[key] = static_cast<int32_t>(item.get<int64_t>());
                continue;
            }
        } else if (item.is_number_float()) {
            const double number = item.get<double>();
            if (std::isfinite(number) && std::abs(number) <= double(std::numeric_limits<float>::max())) {
                out[key] = static_cast<float>(number);
                continue;
            }
        } else if (item.is_string()) {
            out[key] = item.get<std::string>();
            continue;
        }
        Log::Warning("Settings file " + Quoted(file) + ": key '" + key + "' holds " + detail::KindOf(item) +
                     (item.is_number() ? " out of range" : "") +
                     ", which is not a whole number, float or text; skipped it.");
    }
    return ReadStatus::Ok;
}

}  // namespace

bool Prefs::Load() {
    values.clear();
    waitingForChange = false;
    // Everything on the disk happens on the writer thread, after any write still under way; this thread
    // waits for it, so `values` is handed over whole.
    bool loaded = false;
    bool recovered = false;
    FileWriter::Instance().RunNow([&](std::string&) {
        loaded = LoadOnWriter(recovered);
        return true;
    });
    savedGeneration = submittedGeneration = changeGeneration;
    // Outcomes of writes made before (by an earlier reader of the same file) are not ours.
    seenSequence = FileWriter::Instance().Outcome(WriterKey()).sequence;
    // Written back in place at the next flush, so the file and its backup are both good again.
    if (recovered) MarkChanged();
    return loaded;
}

bool Prefs::LoadOnWriter(bool& recovered) {
    Disk& d = *disk;
    d = Disk();
    recovered = false;

    // Left behind by a kill in the middle of a write; the files themselves are whole.
    RemoveStaleTempFiles(filePath);
    RemoveStaleTempFiles(backupPath);
    RemoveStaleTempFiles(folder / DataFolder::kOwnerMarker);

    std::string bytes, problem;
    const ReadStatus main = ReadSettings(filePath, values, bytes, problem);
    if (main == ReadStatus::Ok) {
        d.fileBytes = std::move(bytes);
        return true;
    }
    if (main == ReadStatus::Failed) {
        // Never written over: it may hold every purchase and flag. Kept aside if it can be moved, and if it
        // cannot, the settings are not written at all this run.
        if (KeepAside(filePath, "The settings file " + Quoted(filePath) + " " + problem + ".").empty()) {
            d.fileHeld = true;
            Log::Error("The settings will not be saved this run, so that " + Quoted(filePath) +
                       " is not written over.");
        }
    }

    std::string backupProblem;
    const ReadStatus backup = ReadSettings(backupPath, values, bytes, backupProblem);
    if (backup == ReadStatus::Ok) {
        Log::Error("Loaded the backup settings file " + Quoted(backupPath) + ".");
        d.backupBytes = std::move(bytes);
        recovered = true;
        return main == ReadStatus::Missing;
    }
    if (backup == ReadStatus::Failed)
        KeepAside(backupPath, "The backup settings file " + Quoted(backupPath) + " " + backupProblem + ".");
    if (main == ReadStatus::Missing && backup == ReadStatus::Missing) return true;
    Log::Error("No readable settings file; starting with empty settings.");
    return false;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

namespace {
Prefs::ChangeObserver& Observer() {
    static Prefs::ChangeObserver observer;
    return observer;
}
}  // namespace

void Prefs::SetChangeObserver(ChangeObserver observer) { Observer() = std::move(observer); }

template <class T>
void Prefs::Store(std::string_view key, T value) {
    auto it = values.find(key);
    if (it == values.end()) {
        it = values.emplace(std::string(key), Value(std::move(value))).first;
    } else {
        // Setting the same value again (games do it every frame) is not a change worth a write.
        if (const auto* old = std::get_if<T>(&it->second); old && *old == value) return;
        it->second = Value(std::move(value));
    }
    MarkChanged();
    if (Observer()) Observer()(key, &it->second);
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    Store(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Setting '" + std::string(key) +
                     "' cannot store a float that is not finite; kept the old value.");
        return;
    }
    Store(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    MarkChanged();
    if (Observer()) Observer()(key, nullptr);
}

void Prefs::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    MarkChanged();
    if (Observer()) Observer()("", nullptr);
}

void Prefs::MarkChanged() {
    ++changeGeneration;
    waitingForChange = false;
}

bool Prefs::Save() {
    return Write(true);
}

bool Prefs::FlushIfDirty() {
    TakeOutcome();
    if (!IsDirty()) return true;
    if (waitingForChange) return false;
    return Write(true);
}

void Prefs::CommitIfDirty() {
    TakeOutcome();
    if (!IsDirty() || waitingForChange || submittedGeneration == changeGeneration) return;
    Write(false);
}

std::string Prefs::Serialize() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int32_t>(&value))
            document[key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            // Always a JSON float, so 1.0f reads back as a float key ("1.0"), never as an integer.
            document[key] = detail::FloatToJson(*f);
        else
            document[key] = std::get<std::string>(value);
    }
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Prefs::Write(bool wait) {
    const uint64_t generation = changeGeneration;
    submittedGeneration = generation;
    FileWriter::Instance().Stage(
        WriterKey(), FileWriter::Instance().NextSequence(), generation,
        [d = disk.get(), folder = folder, filePath = filePath, backupPath = backupPath,
         bytes = Serialize()](std::string& error) {
            if (d->fileHeld) {
                error = "the settings file " + Quoted(filePath) + " could not be read and is not written over";
                return false;
            }
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
            // The file in place was read or written whole by us: it becomes the backup before it is
            // replaced. A backup that cannot be written leaves the older one, still good, and does not
            // stop the save.
            if (!d->fileBytes.empty() && d->fileBytes != d->backupBytes &&
                AtomicWriteFile(backupPath, d->fileBytes, &error))
                d->backupBytes = d->fileBytes;
            if (!AtomicWriteFile(filePath, bytes, &error)) return false;
            d->fileBytes = bytes;
            return true;
        });
    if (!wait) return true;
    FileWriter::Instance().Wait();
    return TakeOutcome();
}

bool Prefs::TakeOutcome() {
    const FileWriter::Result result = FileWriter::Instance().Outcome(WriterKey());
    if (result.sequence <= seenSequence) return !writeFailing;
    seenSequence = result.sequence;
    if (!result.ok) {
        // Not retried until a further change (or Save()), so a failing folder is not tried every frame.
        if (result.generation == changeGeneration) waitingForChange = true;
        if (!writeFailing)
            Log::Error("Cannot save settings: " + result.error +
                       ". They are kept in memory and will be saved at the next change once the folder " +
                       Quoted(folder) + " can be written.");
        writeFailing = true;
        return false;
    }
    savedGeneration = std::max(savedGeneration, result.generation);
    if (writeFailing) Log::Info("Settings saved to " + Quoted(filePath) + " again.");
    writeFailing = false;
    return true;
}

}  // namespace fw
