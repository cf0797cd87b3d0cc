// A reset empties the game's own folder and settings and asks for a fresh start, and touches nothing else.
#include <gtest/gtest.h>

#include <fstream>

#include "game/core/app_reset_utility.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;
namespace fs = std::filesystem;

TEST(AppReset, EmptiesOnlyTheGamesFolderAndRestarts) {
    fw::TestWorld world;
    fs::path folder = world.dataFolder();
    fs::path outside = folder.parent_path() / (folder.filename().string() + "-outside");
    fs::create_directories(outside);
    std::ofstream(outside / "precious.txt") << "keep me";
    std::ofstream(folder / "Ferrowind.json") << "{}";
    fs::create_directories(folder / "cache" / "deep");
    std::ofstream(folder / "cache" / "deep" / "x.bin") << "x";
    fs::create_directory_symlink(outside, folder / "link-out");
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    world.Step();

    AppResetUtility::ClearAllDataAndRestart();
    EXPECT_FALSE(fw::Prefs::Current().HasKey("PlayedOpening"));
    EXPECT_FALSE(fs::exists(folder / "Ferrowind.json"));
    EXPECT_FALSE(fs::exists(folder / "cache"));
    EXPECT_FALSE(fs::is_symlink(folder / "link-out"));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));  // the link was removed, not what it pointed to
    EXPECT_TRUE(world.engine().RestartRequested());
    fs::remove_all(outside);
}

TEST(AppReset, RefusesAFolderTheGameDidNotCreate) {
    fw::TestWorld world;
    fs::path foreign = world.dataFolder() / "someone-elses";
    fs::create_directories(foreign);
    std::ofstream(foreign / "notes.txt") << "mine";
    EXPECT_FALSE(AppResetUtility::ClearDataFolder(foreign));
    EXPECT_TRUE(fs::exists(foreign / "notes.txt"));
    EXPECT_TRUE(fw::DataFolder::IsOwned(world.dataFolder()));
}

// A reset that cannot empty the folder erases nothing at all: the settings, their file and the save stay,
// and the game does not restart; the player is told why.
TEST(AppReset, RefusedResetErasesNothing) {
    fw::TestWorld world;
    fs::path folder = world.dataFolder();
    fs::remove(folder / fw::DataFolder::kOwnerMarker);
    std::ofstream(folder / "Ferrowind.json") << "{\"coinsCollected\": 9}";
    std::ofstream(folder / "notes.txt") << "someone else's";
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    ASSERT_TRUE(fw::Prefs::Current().Save());
    ASSERT_FALSE(fw::DataFolder::IsOwned(fw::DataFolder::Path()));

    std::string why;
    EXPECT_FALSE(AppResetUtility::ClearAllDataAndRestart(&why));
    EXPECT_NE(why.find("not created by the game"), std::string::npos) << why;
    EXPECT_TRUE(fw::Prefs::Current().HasKey("PlayedOpening"));
    fw::Prefs reread(folder);
    reread.Load();
    EXPECT_EQ(reread.GetInt("PlayedOpening"), 1);
    EXPECT_TRUE(fs::exists(folder / "Ferrowind.json"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    EXPECT_FALSE(world.engine().RestartRequested());
}
