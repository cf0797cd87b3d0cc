#include "platform/storage/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/data_folder.h"
#include "storage_test_support.h"

namespace fw {
namespace {
namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;

using test::ReadBytes;
using test::WriteBytes;

nlohmann::json FromJsonBytes(const std::string& bytes) { return nlohmann::json::parse(bytes, nullptr, false); }

std::vector<fs::path> CorruptFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

// A fresh Prefs on the same folder, as after an engine restart.
Prefs Reopen(const fs::path& folder) {
    Prefs prefs(folder);
    EXPECT_TRUE(prefs.Load());
    return prefs;
}

TEST(Prefs, ValuesSurviveARestartWithTheirTypes) {
    TempFolder temp;
    LogCapture log;
    {
        Prefs prefs(temp.path);
        EXPECT_TRUE(prefs.Load());  // no file yet: empty, no error
        prefs.SetInt("Level", 7);
        prefs.SetInt("Min", INT32_MIN);
        prefs.SetInt("Max", INT32_MAX);
        prefs.SetFloat("Volume", 1.0f);
        prefs.SetFloat("Tenth", 0.1f);
        prefs.SetFloat("Tiny", 7.038531e-26f);
        prefs.SetFloat("Negative", -2.5f);
        prefs.SetString("Name", "Åsa's \"garage\"\n");
        prefs.SetString("Empty", "");
        EXPECT_TRUE(prefs.FlushIfDirty());
        EXPECT_FALSE(prefs.IsDirty());
    }
    Prefs prefs = Reopen(temp.path);
    EXPECT_EQ(prefs.KeyCount(), 9u);
    EXPECT_EQ(prefs.GetInt("Level"), 7);
    EXPECT_EQ(prefs.GetInt("Min"), INT32_MIN);
    EXPECT_EQ(prefs.GetInt("Max"), INT32_MAX);
    EXPECT_EQ(prefs.GetFloat("Volume", -1), 1.0f);
    EXPECT_EQ(prefs.GetInt("Volume", -1), -1);  // 1.0f stayed a float, not an integer
    EXPECT_EQ(prefs.GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("Tiny"), 7.038531e-26f);
    EXPECT_EQ(prefs.GetFloat("Negative"), -2.5f);
    EXPECT_EQ(prefs.GetString("Name"), "Åsa's \"garage\"\n");
    EXPECT_TRUE(prefs.HasKey("Empty"));
    EXPECT_EQ(prefs.GetString("Empty", "default"), "");

    // The file is plain JSON: integers as integers, floats as floats, readable numbers.
    auto file = nlohmann::json::parse(ReadBytes(prefs.FilePath()));
    EXPECT_TRUE(file["Level"].is_number_integer());
    EXPECT_TRUE(file["Volume"].is_number_float());
    EXPECT_NE(ReadBytes(prefs.FilePath()).find("\"Tenth\": 0.1,"), std::string::npos);
    EXPECT_EQ(LogCapture::Count(LogLevel::Error) + LogCapture::Count(LogLevel::Warning), 0);
}

TEST(Prefs, EachKeyHasOneTypeAndOtherTypesReadAsDefault) {
    Prefs prefs(fs::path("/nonexistent"));  // never written in this test
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "text");
    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults used below: GetInt(-1), GetFloat(-1), GetString("def").
    const Case cases[] = {
        {"i", 5, -1.0f, "def"},
        {"f", -1, 2.5f, "def"},
        {"s", -1, -1.0f, "text"},
        {"missing", -1, -1.0f, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(prefs.GetString(c.key, "def"), c.asString);
    }
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.GetString("missing"), "");

    // Setting a key as another type replaces it.
    prefs.SetString("i", "now text");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "now text");

    LogCapture log;
    prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("f"), 2.5f);
    EXPECT_EQ(LogCapture::Count(LogLevel::Warning, "'f'", "not finite"), 2);
}

TEST(Prefs, DeleteKeyAndDeleteAllArePersisted) {
    TempFolder temp;
    {
        Prefs prefs(temp.path);
        prefs.SetInt("a", 1);
        prefs.SetFloat("b", 2);
        prefs.SetString("c", "3");
        prefs.DeleteKey("b");
        prefs.DeleteKey("never-set");
        EXPECT_FALSE(prefs.HasKey("b"));
        ASSERT_TRUE(prefs.Save());
    }
    {
        Prefs prefs = Reopen(temp.path);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_EQ(prefs.GetString("c"), "3");
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_TRUE(prefs.FlushIfDirty());
    }
    EXPECT_EQ(Reopen(temp.path).KeyCount(), 0u);
}

TEST(Prefs, FlushWritesOnlyWhenSomethingChanged) {
    TempFolder temp;
    Prefs prefs(temp.path);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.FlushIfDirty());

    // With the file gone, a flush that writes would bring it back.
    fs::remove(prefs.FilePath());
    prefs.SetInt("a", 1);  // same value: not a change
    prefs.DeleteKey("missing");
    EXPECT_TRUE(prefs.FlushIfDirty());
    EXPECT_FALSE(fs::exists(prefs.FilePath()));

    prefs.SetInt("a", 2);
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_TRUE(prefs.FlushIfDirty());
    EXPECT_EQ(Reopen(temp.path).GetInt("a"), 2);

    // Save() writes whether or not anything changed.
    fs::remove(prefs.FilePath());
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(fs::exists(prefs.FilePath()));
}

// A file that cannot be read or parsed is never written over: it is kept aside, and the game goes on
// with empty settings when there is no backup.
TEST(Prefs, BadFileIsKeptAsideAndSettingsStartEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
        bool folder = false;  // settings.json is a folder (with the bytes in a file inside it)
    };
    const Case cases[] = {
        {"truncated", "{\n  \"Level\": 4,\n  \"Name\": \"Bo"},
        {"cut after a key", "{\"Level\": "},
        {"empty", ""},
        {"binary garbage", std::string("\x00\xff\x13\x37 settings", 14)},
        {"not an object", "[1, 2, 3]"},
        {"trailing junk", "{\"Level\": 4} {"},
        {"number out of range", "{\"Level\": 1e999}"},
        {"cannot be read: a folder", "{\"Level\": 4}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        LogCapture log;
        Prefs prefs(temp.path);
        if (c.folder) {
            fs::create_directories(prefs.FilePath());
            WriteBytes(prefs.FilePath() / "inside", c.bytes);
        } else {
            WriteBytes(prefs.FilePath(), c.bytes);
        }

        EXPECT_FALSE(prefs.Load());
        EXPECT_EQ(prefs.KeyCount(), 0u);
        const auto aside = CorruptFilesIn(temp.path);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(c.folder ? aside[0] / "inside" : aside[0]), c.bytes);
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, prefs.FilePath().string(), aside[0].string()), 1);
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, "starting with empty settings"), 1);

        // The game goes on: new values save and load fine.
        prefs.SetInt("Level", 1);
        ASSERT_TRUE(prefs.FlushIfDirty());
        Prefs again = Reopen(temp.path);
        EXPECT_EQ(again.GetInt("Level"), 1);
        EXPECT_EQ(CorruptFilesIn(temp.path).size(), 1u);
    }
}

// The file before the latest write is kept as settings.json.bak; a damaged or missing file loads it and
// is written back whole at the next flush. A bad backup is kept aside too.
TEST(Prefs, DamagedFileLoadsTheLastGoodBackup) {
    TempFolder temp;
    LogCapture log;
    {
        Prefs prefs(temp.path);
        ASSERT_TRUE(prefs.Load());
        prefs.SetInt("Coins", 1);
        ASSERT_TRUE(prefs.FlushIfDirty());
        EXPECT_FALSE(fs::exists(prefs.BackupPath()));  // nothing good to keep yet
        prefs.SetInt("Coins", 2);
        prefs.SetString("Bought", "lift");
        ASSERT_TRUE(prefs.FlushIfDirty());
    }
    Prefs prefs(temp.path);
    EXPECT_EQ(Reopen(temp.path).GetInt("Coins"), 2);
    EXPECT_EQ(FromJsonBytes(ReadBytes(prefs.BackupPath())).value("Coins", 0), 1);

    for (const char* damage : {"{\"Coins\": 3", "", "missing"}) {
        SCOPED_TRACE(damage);
        Log::ClearCaptured();
        if (std::string_view(damage) == "missing")
            fs::remove(prefs.FilePath());
        else
            WriteBytes(prefs.FilePath(), damage);
        EXPECT_EQ(prefs.Load(), std::string_view(damage) == "missing");
        EXPECT_EQ(prefs.GetInt("Coins"), 1);
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Loaded the backup settings file"), 1);
        EXPECT_TRUE(prefs.IsDirty());
        ASSERT_TRUE(prefs.FlushIfDirty());
        EXPECT_EQ(Reopen(temp.path).GetInt("Coins"), 1);
        EXPECT_EQ(FromJsonBytes(ReadBytes(prefs.BackupPath())).value("Coins", 0), 1);
    }
    EXPECT_EQ(CorruptFilesIn(temp.path).size(), 2u);

    // Both bad: both kept aside, empty settings.
    WriteBytes(prefs.FilePath(), "[");
    WriteBytes(prefs.BackupPath(), "{\"Coins\": 1e999}");
    EXPECT_FALSE(prefs.Load());
    EXPECT_EQ(prefs.KeyCount(), 0u);
    EXPECT_EQ(CorruptFilesIn(temp.path).size(), 4u);
    EXPECT_FALSE(fs::exists(prefs.BackupPath()));
}

TEST(Prefs, StoredValuesOfTheWrongTypeAreSkippedKeepingTheRest) {
    TempFolder temp;
    LogCapture log;
    WriteBytes(temp.path / Prefs::kFileName,
               R"({"Int": 3, "Float": 1.5, "Text": "ok", "List": [1, 2], "Obj": {"x": 1}, "Flag": true,
                   "Nothing": null, "Huge": 5000000000, "TooBigFloat": 1e300, "Unsigned": 4000000000})");
    Prefs prefs(temp.path);
    EXPECT_TRUE(prefs.Load());
    EXPECT_EQ(prefs.GetInt("Int"), 3);
    EXPECT_EQ(prefs.GetFloat("Float"), 1.5f);
    EXPECT_EQ(prefs.GetString("Text"), "ok");
    EXPECT_EQ(prefs.KeyCount(), 3u);
    for (const char* skipped : {"List", "Obj", "Flag", "Nothing", "Huge", "TooBigFloat", "Unsigned"}) {
        SCOPED_TRACE(skipped);
        EXPECT_FALSE(prefs.HasKey(skipped));
        EXPECT_EQ(LogCapture::Count(LogLevel::Warning, std::string("'") + skipped + "'", "skipped"), 1);
    }
    EXPECT_EQ(LogCapture::Count(LogLevel::Error), 0);
    EXPECT_TRUE(CorruptFilesIn(temp.path).empty());
}

TEST(Prefs, UnwritableFolderLogsOnceKeepsValuesAndRecovers) {
    struct Case {
        const char* name;
        // Makes the folder unwritable (even for root) and returns how to undo it.
        std::function<fs::path(const fs::path& temp)> block;
        std::function<void(const fs::path& temp)> unblock;
    };
    const Case cases[] = {
        {"parent of the data folder is a regular file",
         [](const fs::path& t) {
             WriteBytes(t / "blocker", "not a folder");
             return t / "blocker" / "data";
         },
         [](const fs::path& t) { fs::remove(t / "blocker"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        LogCapture log;
        const fs::path folder = c.block(temp.path);
        Prefs prefs(folder);
        prefs.Load();
        // A folder in the way of reading logs that; only what the writes log is counted below.
        Log::ClearCaptured();

        prefs.SetInt("Coins", 10);
        prefs.SetString("Name", "Bo");
        // A hundred frames of end-of-frame flushes, with an explicit Save among them.
        for (int frame = 0; frame < 100; ++frame) {
            EXPECT_FALSE(prefs.FlushIfDirty());
            if (frame == 50) {
                EXPECT_FALSE(prefs.Save());
            }
        }
        prefs.SetInt("Coins", 11);
        EXPECT_FALSE(prefs.FlushIfDirty());
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Cannot save settings", folder.string()), 1);
        EXPECT_EQ(LogCapture::Count(LogLevel::Error), 1);
        EXPECT_EQ(prefs.GetInt("Coins"), 11);
        EXPECT_EQ(prefs.GetString("Name"), "Bo");

        // The folder becomes usable; nothing is retried until a further change, then all is written.
        c.unblock(temp.path);
        EXPECT_FALSE(prefs.FlushIfDirty());
        EXPECT_FALSE(fs::exists(folder / Prefs::kFileName));
        prefs.SetInt("Coins", 12);
        EXPECT_TRUE(prefs.FlushIfDirty());
        EXPECT_FALSE(prefs.IsDirty());
        EXPECT_EQ(LogCapture::Count(LogLevel::Info, "saved", "again"), 1);
        Prefs again = Reopen(folder);
        EXPECT_EQ(again.GetInt("Coins"), 12);
        EXPECT_EQ(again.GetString("Name"), "Bo");
    }
}

TEST(Prefs, SaveRetriesAtOnceAfterAFailure) {
    TempFolder temp;
    LogCapture log;
    WriteBytes(temp.path / "blocker", "x");
    Prefs prefs(temp.path / "blocker");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.FlushIfDirty());
    fs::remove(temp.path / "blocker");
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Reopen(temp.path / "blocker").GetInt("a"), 1);
}

TEST(Prefs, CurrentOpensTheDataFolderAndCanBeReplaced) {
    TempFolder temp;
    {
        Prefs seeded(temp.path);
        seeded.SetInt("Level", 3);
        ASSERT_TRUE(seeded.Save());
    }
    DataFolder::Set(temp.path);
    Prefs::ResetCurrent();
    EXPECT_EQ(Prefs::Current().FilePath(), temp.path / Prefs::kFileName);
    EXPECT_EQ(Prefs::Current().GetInt("Level"), 3);

    TempFolder other;
    Prefs& fresh = Prefs::SetCurrent(std::make_unique<Prefs>(other.path));
    EXPECT_EQ(&fresh, &Prefs::Current());
    EXPECT_FALSE(Prefs::Current().HasKey("Level"));
    Prefs::ResetCurrent();
    DataFolder::Set({});
}

// "k3", "counter 12"...; appended, because GCC 12 at -O3 warns falsely (-Wrestrict) on "k" + to_string(n).
std::string Numbered(std::string_view prefix, int n) {
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

// The child of the crash test: sets 20 keys to the same counter and flushes, forever, until killed.
[[noreturn]] void WriteCountersForever(const fs::path& folder) {
    Log::SetConsole(false);
    Log::StopCapture();
    Prefs prefs(folder);
    prefs.Load();
    int32_t n = prefs.GetInt("k0", -1) + 1;
    for (;;) {
        for (int k = 0; k < 20; ++k) prefs.SetInt(Numbered("k", k), n);
        prefs.SetString("label", Numbered("counter ", n));
        if (!prefs.FlushIfDirty()) ::_exit(3);
        ++n;
    }
}

TEST(PrefsCrashSafety, KilledWriterNeverLeavesATornFile) {
    TempFolder temp;
    const fs::path file = temp.path / Prefs::kFileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 30);
    std::uniform_int_distribution<int> kills(40, 60);

    int lastN = -1;
    const int rounds = kills(random);
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteCountersForever(temp.path);

        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Killed by us, not stopped by a failed write.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        // The file and its backup are each whole: one counter in every key. -1: no such file.
        auto wholeCounter = [](const fs::path& path) {
            std::string bytes;
            const ReadStatus read = ReadWholeFile(path, bytes);
            if (read == ReadStatus::Missing) return -1;
            EXPECT_EQ(read, ReadStatus::Ok);
            const auto document = nlohmann::json::parse(bytes, nullptr, false);
            if (!document.is_object() || document.size() != 21u || !document.contains("k0")) {
                ADD_FAILURE() << "torn file " << path << ":\n" << bytes;
                return -2;
            }
            const int n = document.at("k0").get<int>();
            for (int k = 0; k < 20; ++k) EXPECT_EQ(document.at(Numbered("k", k)), n) << bytes;
            EXPECT_EQ(document.at("label"), Numbered("counter ", n));
            return n;
        };
        const int n = wholeCounter(file);
        const int backupN = wholeCounter(temp.path / (std::string(Prefs::kFileName) + Prefs::kBackupSuffix));
        ASSERT_FALSE(HasFailure());
        if (n == -1) {
            // Only before the very first write has completed.
            ASSERT_EQ(lastN, -1);
            continue;
        }
        // The backup is an older good state, never a newer one.
        ASSERT_LE(backupN, n);
        // A completed write is never undone by a later kill.
        ASSERT_GE(n, lastN);
        lastN = n;
    }
    EXPECT_GT(lastN, 0) << "the writer never completed a write";
    EXPECT_TRUE(CorruptFilesIn(temp.path).empty());

    // A restart reads the last state cleanly and clears what the kills left behind.
    LogCapture log;
    Prefs prefs = Reopen(temp.path);
    EXPECT_EQ(prefs.GetInt("k19"), lastN);
    EXPECT_EQ(LogCapture::Count(LogLevel::Error) + LogCapture::Count(LogLevel::Warning), 0);
    // The file and its backup, nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
}  // namespace fw
