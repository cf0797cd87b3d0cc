#pragma once
// Stored settings: integers, floats and strings by key, kept in settings.json in the data folder and
// written atomically so that a crash or kill loses at most the changes since the last flush.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace fw {

// Each key holds one type: asking for it as another type gives the default, and setting it as another
// type replaces it. Changes live in memory until Save() or the end-of-frame FlushIfDirty() writes them.
// A corrupt file is kept aside and the game starts with empty settings; a folder that cannot be written
// keeps everything working in memory and is retried at the next change or Save().
// Use from the main thread only.
class Prefs {
public:
    static constexpr const char* kFileName = "settings.json";
    // The last good file before the latest write, beside it: settings.json.bak.
    static constexpr const char* kBackupSuffix = ".bak";

    // Settings stored in `folder`/settings.json. Nothing is read until Load().
    explicit Prefs(std::filesystem::path folder);
    // Waits for its own writes still under way.
    ~Prefs();
    Prefs(Prefs&&) = default;

    // The settings the game uses. Opened from DataFolder::Path() and loaded on first use, unless one
    // was set with SetCurrent (tests set a fresh one on a temp folder for each test).
    static Prefs& Current();
    // Makes `prefs` the current settings and returns them. The previous ones are dropped unflushed:
    // flush them first if that matters.
    static Prefs& SetCurrent(std::unique_ptr<Prefs> prefs);
    // Drops the current settings (unflushed), so the next Current() opens the data folder again.
    static void ResetCurrent();
    // The current settings if they were opened, else nullptr (nothing is opened by asking).
    static Prefs* CurrentIfOpen();

    // Replaces what is in memory with the file's contents. A missing file gives empty settings. A file
    // that cannot be read or parsed is kept aside (KeepAside) with an error logged, and the backup is
    // loaded instead (or nothing, if it is bad too); then Load returns false. A bad file that cannot be
    // moved aside is never written over: the settings then stay in memory for the run. Values of a type
    // settings cannot hold are skipped with a warning, keeping the rest.
    bool Load();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int32_t value);
    // Not-a-number and infinities cannot be stored: they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now. Returns false if it could not be written (the values stay in memory).
    bool Save();
    // Writes the file now if anything changed since the last successful write, and waits for it. After a
    // failed write it waits for a further change (or Save()) before trying again.
    bool FlushIfDirty();
    // The end-of-frame form of FlushIfDirty: hands a snapshot of the settings to the storage's writer
    // thread (FileWriter) and returns at once. A change made while it is written is written by a later
    // commit; a failure is reported at the next call.
    void CommitIfDirty();

    // True while there are changes the file does not have yet.
    bool IsDirty() const { return changeGeneration != savedGeneration; }
    const std::filesystem::path& FilePath() const { return filePath; }
    const std::filesystem::path& BackupPath() const { return backupPath; }
    size_t KeyCount() const { return values.size(); }

    using Value = std::variant<int32_t, float, std::string>;

    // Hears every change of the values of any settings: the key and its new value, or no value when the
    // key was deleted (an empty key when all were). The front end's event log listens; empty: nobody.
    using ChangeObserver = std::function<void(std::string_view key, const Value* value)>;
    static void SetChangeObserver(ChangeObserver observer);

private:
    template <class T>
    void Store(std::string_view key, T value);
    void MarkChanged();
    // Stages a snapshot for the writer; with `wait`, waits for it and returns whether it was written.
    bool Write(bool wait);
    // Takes in the outcome of the latest finished write: logs a failure once, or a recovery; returns
    // whether that write succeeded.
    bool TakeOutcome();
    bool LoadOnWriter(bool& recovered);
    std::string Serialize() const;
    std::string WriterKey() const { return "settings:" + filePath.string(); }

    // What the writer thread alone touches (Load runs there too, while the main thread waits for it).
    struct Disk {
        // What the file and the backup hold, as last read or written whole (empty: unknown or none).
        std::string fileBytes;
        std::string backupBytes;
        // A bad file that could not be moved aside: it is never written over.
        bool fileHeld = false;
    };

    std::filesystem::path folder;
    std::filesystem::path filePath;
    std::filesystem::path backupPath;
    std::unique_ptr<Disk> disk = std::make_unique<Disk>();
    std::map<std::string, Value, std::less<>> values;
    // Every change takes the next generation; a write carries the generation of its snapshot, so a change
    // made while it runs stays dirty.
    uint64_t changeGeneration = 0;
    uint64_t savedGeneration = 0;
    uint64_t submittedGeneration = 0;
    // The writer's number of the last outcome taken in.
    uint64_t seenSequence = 0;
    // Set when a write fails; cleared by the next change, so a failing folder is not retried every frame.
    bool waitingForChange = false;
    // True from a failed write until the next successful one, so the failure is reported once.
    bool writeFailing = false;
};

}  // namespace fw
