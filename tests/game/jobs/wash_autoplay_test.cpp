// The ferrowind executable played headless by its bot through a whole wash: the bay bought, every spot of
// the car foamed and rinsed through the view ray, the keys and the buttons only, and the stored numbers,
// the stock and the bay afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/progress/save_file.h"
#include "platform/storage/data_folder.h"
#include "support/game_process.h"

namespace fs = std::filesystem;

using ferrowind::testing::GameBinary;
using ferrowind::testing::ReadJson;
using ferrowind::testing::RunGame;

TEST(WashAutoplay, TheBayIsBoughtAndACarWashedFromTheMainMenuToThePayment) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    fs::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string out;
    int code = RunGame("--headless --autoplay wash --seed 7 --data-dir '" + folder.string() + "'", out);
    fw::Json prefs = ReadJson(folder / "settings.json");
    fw::Json save = ReadJson(folder / ferrowind::SaveFile::kFileName);
    std::error_code ec;
    fs::remove_all(folder, ec);

    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("autoplay: SUCCESS"), std::string::npos) << out;
    for (const char* line : {"The shutter rolls up: the wash bay is open.",
                             "The car stands in the wash bay with 6 spots of mud.",
                             "All of it foams; the sprayer goes back on its stand."}) {
        SCOPED_TRACE(line);
        EXPECT_NE(out.find(line), std::string::npos) << out;
    }
    // 2500 coins for the bay, 200 and 70 experience for washing a car; each sprayer used while held.
    const std::string summary = "summary: coins 3500->1200 experience 0->70 level 4->4 missions 1 day 1 bay bought soap 30->";
    size_t at = out.find(summary);
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find("summary:", at + 1), std::string::npos) << "one summary line";

    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("VehicleWashArea", -1), 1);
    EXPECT_EQ(prefs.value("CarWash_played", -1), 1);
    const int soap = prefs.value("Product_SoapMachine", -1), water = prefs.value("Product_WateringMachine", -1);
    EXPECT_GT(soap, 0);
    EXPECT_LT(soap, 30);
    EXPECT_GT(water, 0);
    EXPECT_LT(water, 30);
    EXPECT_NE(out.find("soap 30->" + std::to_string(soap) + " water 30->" + std::to_string(water)), std::string::npos)
        << "the stock told is the stock stored";
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("coinsCollected", -1), 1200);
    EXPECT_EQ(save.value("experiencePoints", -1), 70);
}
