// The platform's JSON readers against the same hostile inputs: the JSON helper, the stored settings and
// the animator controllers. None aborts, each reports bad data, and none keeps anything of the input.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/controller_loader.h"
#include "platform/storage/json.h"
#include "platform/storage/prefs.h"
#include "storage_test_support.h"
#include "support/hostile_json.h"

namespace fw {
namespace hostile {

struct Part {
    std::string label;
    float weight = 0;
};
FW_JSON_RECORD(Part, label, weight)

struct Crate {
    int32_t count = 0;
    std::vector<Part> parts;
};
FW_JSON_RECORD(Crate, count, parts)

}  // namespace hostile

namespace {

TEST(HostileInput, JsonHelperReportsEveryInputAsBadData) {
    for (const char* key : {"count", "parts"}) {
        for (const auto& input : test::HostileJsonInputs(key)) {
            SCOPED_TRACE(std::string(key) + ": " + input.name);
            auto parsed = FromJson<hostile::Crate>(input.text);
            EXPECT_FALSE(parsed.ok());
            EXPECT_FALSE(parsed.error().empty());
            EXPECT_EQ(parsed.value().count, 0);
            Json document;
            std::string error;
            if (detail::ParseJson(input.text, document, error)) {
                EXPECT_FALSE(FromJsonValue<hostile::Crate>(document).ok());
            } else {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

TEST(HostileInput, SettingsKeepTheFileAsideAndNothingOfIt) {
    for (const auto& input : test::HostileJsonInputs("Level")) {
        SCOPED_TRACE(input.name);
        test::TempFolder temp;
        test::LogCapture log;
        Prefs prefs(temp.path);
        test::WriteBytes(prefs.FilePath(), input.text);
        if (!prefs.Load()) {
            EXPECT_GT(test::LogCapture::Count(LogLevel::Error), 0);
        }
        // Nothing is read as a whole number; a huge integer is a valid float setting, nothing else stays.
        EXPECT_EQ(prefs.GetInt("Level", -7), -7);
        EXPECT_EQ(prefs.GetString("Level", "none"), "none");
        EXPECT_LE(prefs.KeyCount(), 1u);
        // Whatever the input was, the next write works and reads back.
        prefs.SetInt("Level", 2);
        EXPECT_TRUE(prefs.Save());
        Prefs again(temp.path);
        EXPECT_TRUE(again.Load());
        EXPECT_EQ(again.GetInt("Level"), 2);
    }
}

TEST(HostileInput, AnimatorControllersReportEveryInputAsBadData) {
    for (const char* key : {"states", "parameters", "name"}) {
        for (const auto& input : test::HostileJsonInputs(key)) {
            SCOPED_TRACE(std::string(key) + ": " + input.name);
            ControllerLoadResult result = ControllerLoader::Parse(input.text, "hostile.json");
            EXPECT_FALSE(result.ok());
            EXPECT_NE(result.error.find("hostile.json"), std::string::npos) << result.error;
        }
    }
}

}  // namespace
}  // namespace fw
