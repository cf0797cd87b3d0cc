// The save file keeps the player's progress through bad files and failed writes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/progress/save_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
std::string ReadText(const std::filesystem::path& p) {
    std::string bytes;
    fw::ReadWholeFile(p, bytes);
    return bytes;
}
int CountAside(const std::filesystem::path& folder) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
}
}  // namespace

TEST(SaveFile, WritesIndentedRecordInDeclaredOrder) {
    fw::TestWorld world;
    SaveFile file(world.dataFolder() / SaveFile::kFileName);
    ASSERT_TRUE(file.Write({3500, 0, 0, 100, 100}));
    EXPECT_EQ(ReadText(file.Path()),
              "{\n    \"coinsCollected\": 3500,\n    \"playerLevel\": 0,\n    \"experiencePoints\": 0,\n"
              "    \"experienceToNextLevel\": 100,\n    \"energyAvailable\": 100\n}");
    PlayerSaveData back;
    EXPECT_EQ(file.Load(back), SaveFile::LoadOutcome::Loaded);
    EXPECT_EQ(back, (PlayerSaveData{3500, 0, 0, 100, 100}));

    // A member missing from the file reads as 0.
    WriteText(file.Path(), R"({"coinsCollected": 12, "playerLevel": 3})");
    EXPECT_EQ(file.Load(back), SaveFile::LoadOutcome::Loaded);
    EXPECT_EQ(back, (PlayerSaveData{12, 3, 0, 0, 0}));
    bool warned = false;
    for (const auto& line : fw::Log::Captured())
        warned = warned || line.text.find("lacks experiencePoints, experienceToNextLevel, energyAvailable") !=
                               std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(SaveFile, BadFilesAreKeptAsideAndTheBackupOrNothingIsLoaded) {
    struct Case {
        const char* name;
        std::string mainText;
        bool withBackup;
        SaveFile::LoadOutcome expected;
    };
    const Case cases[] = {
        {"truncated, backup good", "{\"coinsCollected\": 9", true, SaveFile::LoadOutcome::RecoveredFromBackup},
        {"garbage, backup good", "\x01\x02 not json", true, SaveFile::LoadOutcome::RecoveredFromBackup},
        {"wrong type, no backup", "{\"coinsCollected\": \"lots\"}", false, SaveFile::LoadOutcome::Unreadable},
        {"empty, no backup", "", false, SaveFile::LoadOutcome::Unreadable},
        {"no members at all, backup good", "{}", true, SaveFile::LoadOutcome::RecoveredFromBackup},
        {"only unknown members, backup good", "{\"coins\": 5}", true, SaveFile::LoadOutcome::RecoveredFromBackup},
        {"not an object, backup good", "[1, 2, 3, 4, 5]", true, SaveFile::LoadOutcome::RecoveredFromBackup},
        {"number out of range, backup good", "{\"coinsCollected\": 1e999}", true,
         SaveFile::LoadOutcome::RecoveredFromBackup},
        {"no members at all, no backup", "{}", false, SaveFile::LoadOutcome::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fw::TestWorld world;
        SaveFile file(world.dataFolder() / SaveFile::kFileName);
        PlayerSaveData older{100, 1, 10, 150, 90}, newer{200, 2, 5, 225, 80};
        if (c.withBackup) {
            ASSERT_TRUE(file.Write(older));
            ASSERT_TRUE(file.Write(newer));  // `older` is now the backup
        }
        WriteText(file.Path(), c.mainText);
        PlayerSaveData loaded{-1, -1, -1, -1, -1};
        EXPECT_EQ(file.Load(loaded), c.expected);
        EXPECT_EQ(CountAside(world.dataFolder()), 1);  // the bad bytes are not lost
        if (c.withBackup) {
            EXPECT_EQ(loaded, older);
            // The recovered record is back in place.
            PlayerSaveData again;
            EXPECT_EQ(file.Load(again), SaveFile::LoadOutcome::Loaded);
            EXPECT_EQ(again, older);
            // The backup still holds the good record: a bad file is never copied into it.
            SaveFile backup(file.BackupPath());
            EXPECT_EQ(backup.Load(again), SaveFile::LoadOutcome::Loaded);
            EXPECT_EQ(again, older);
        } else {
            EXPECT_EQ(loaded, (PlayerSaveData{-1, -1, -1, -1, -1}));
        }
        EXPECT_FALSE(fw::Log::Captured().empty());
    }
}

TEST(SaveFile, FailedWriteIsLoggedOnceAndRetried) {
    fw::TestWorld world;
    // A regular file where the save folder should be makes every write fail, even for root.
    auto folder = world.dataFolder() / "saves";
    WriteText(folder, "not a folder");
    SaveFile file(folder / SaveFile::kFileName);
    size_t linesBefore = fw::Log::Captured().size();
    EXPECT_FALSE(file.Write({2, 0, 0, 100, 100}));
    EXPECT_FALSE(file.Write({3, 0, 0, 100, 100}));
    EXPECT_TRUE(file.HasPendingWrite());
    EXPECT_EQ(fw::Log::Captured().size(), linesBefore + 1);  // logged once
    EXPECT_EQ(ReadText(folder), "not a folder");             // nothing on disk changed

    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(file.RetryPending());
    PlayerSaveData back;
    EXPECT_EQ(file.Load(back), SaveFile::LoadOutcome::Loaded);
    EXPECT_EQ(back.coinsCollected, 3);  // the latest record was kept for the retry
}

// A kill in the middle of any of the game's own writes leaves a temp file beside it; opening the save and
// the settings removes every one of them (the backups' and the folder marker's included).
TEST(SaveFile, OpeningRemovesTheTempFilesOfEveryWrite) {
    fw::TestWorld world;
    const auto folder = world.dataFolder();
    const std::vector<std::string> stale = {"Ferrowind.json.tmp-Ab12Cd", "Ferrowind.json.bak.tmp-Ef34Gh",
                                            "settings.json.tmp-Ij56Kl", "settings.json.bak.tmp-Mn78Op",
                                            ".ferrowind-data.tmp-Qr90St"};
    for (const auto& name : stale) WriteText(folder / name, "torn");
    WriteText(folder / "notes.tmp-Ab12Cd", "not ours");
    SaveFile file(folder / SaveFile::kFileName);
    PlayerSaveData data;
    file.Load(data);
    fw::Prefs prefs(folder);
    prefs.Load();
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.tmp-Ab12Cd"));
}
