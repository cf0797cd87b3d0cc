// The ferrowind executable played headless by its bot from a fresh install: consent, the welcome screen,
// the main menu, Play and the workshop, leaving a save file with a new player's numbers on disk.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/progress/save_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/json.h"

namespace fs = std::filesystem;

namespace {

fs::path GameBinary() {
    // The game sits one folder above the test binary in every build tree.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "ferrowind";
}

int RunGame(const std::string& args, std::string& output) {
    std::string cmd = "'" + GameBinary().string() + "' " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) output.append(buf.data(), n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(WorkshopAutoplay, AFreshInstallIsPlayedIntoTheWorkshopAndSaved) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    fs::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string output;
    int code = RunGame("--headless --autoplay --seed 3 --data-dir '" + folder.string() + "'", output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("autoplay: SUCCESS"), std::string::npos) << output;
    for (const char* step : {"click 'Welcome Button'", "click 'Play Button'", "wait until the loading ends in the workshop",
                             "wait until the save file holds a new player's numbers"}) {
        SCOPED_TRACE(step);
        EXPECT_NE(output.find(step), std::string::npos);
    }

    // The file itself, member by member and in order, as the game wrote it.
    std::string bytes;
    ASSERT_EQ(fw::ReadWholeFile(folder / ferrowind::SaveFile::kFileName, bytes), fw::ReadStatus::Ok);
    fw::Json saved = fw::Json::parse(bytes, nullptr, false);
    ASSERT_TRUE(saved.is_object()) << bytes;
    const std::pair<const char*, int> expected[] = {{"coinsCollected", 3500}, {"playerLevel", 0}, {"experiencePoints", 0},
                                                    {"experienceToNextLevel", 100}, {"energyAvailable", 100}};
    ASSERT_EQ(saved.size(), std::size(expected)) << bytes;
    size_t i = 0;
    for (auto it = saved.begin(); it != saved.end(); ++it, ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(it.key(), expected[i].first);
        EXPECT_EQ(it.value(), expected[i].second);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
