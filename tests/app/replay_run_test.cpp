// Runs that repeat: a seeded run plays on a wall clock of its own, so two runs of a script give the same
// event log and the same state hash on any date, while another seed or another clock gives another; a
// recorded session played back headless ends in the same state; a replay file that cannot be played is
// refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/storage/data_folder.h"
#include "support/game_process.h"

namespace fs = std::filesystem;

namespace {

struct ScriptRun {
    int code = -1;
    std::string output, eventLog, hash;
};

// A fresh data folder of its own for each run, removed afterwards.
struct RunFolder {
    fs::path path = fw::MakeTempDataFolder();
    ~RunFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string HashOf(const std::string& output) {
    std::smatch m;
    static const std::regex summary(R"(summary:.* state ([0-9a-f]{16})\n)");
    return std::regex_search(output, m, summary) ? m[1].str() : "";
}

ScriptRun PlayHeadless(const std::string& args) {
    RunFolder folder;
    ScriptRun r;
    const fs::path log = folder.path / "events.log";
    r.code = ferrowind::testing::RunGame("--headless " + args + " --event-log '" + log.string() + "' --data-dir '" +
                                             (folder.path / "data").string() + "'",
                                         r.output);
    std::string bytes;
    fw::ReadWholeFile(log, bytes);
    r.eventLog = bytes;
    r.hash = HashOf(r.output);
    return r;
}

}  // namespace

TEST(RepeatableRuns, TheSameSeedGivesTheSameEventsAndStateAndAnotherSeedOrClockAnother) {
    ASSERT_TRUE(fs::exists(ferrowind::testing::GameBinary()));
    for (const char* script : {"puncture", "shop"}) {
        SCOPED_TRACE(script);
        const std::string args = std::string("--autoplay ") + script + " --seed 7";
        ScriptRun a = PlayHeadless(args), b = PlayHeadless(args);
        ASSERT_EQ(a.code, 0) << a.output;
        ASSERT_EQ(a.hash.size(), 16u) << a.output;
        EXPECT_EQ(a.hash, b.hash);
        EXPECT_EQ(a.eventLog, b.eventLog);
        // The log tells the stored changes and the story by frame, and ends with the hash.
        EXPECT_NE(a.eventLog.find(" say "), std::string::npos) << a.eventLog;
        EXPECT_NE(a.eventLog.find(" set "), std::string::npos) << a.eventLog;
        EXPECT_NE(a.eventLog.find("state " + a.hash + "\n"), std::string::npos);
        // The seeded clock starts on 2026-01-01 whatever the machine's date: the day's rotation is stored so.
        EXPECT_NE(a.eventLog.find("_DATE \"20260101\""), std::string::npos) << a.eventLog;

        ScriptRun later = PlayHeadless(args + " --clock 2026-03-05T10:00:00Z");
        ASSERT_EQ(later.code, 0) << later.output;
        EXPECT_NE(later.hash, a.hash) << "another day is stored as another day";
        EXPECT_NE(later.eventLog.find("_DATE \"20260305\""), std::string::npos) << later.eventLog;
    }
    // The shop's order carries a random number: another seed, another state.
    ScriptRun seven = PlayHeadless("--autoplay shop --seed 7"), nine = PlayHeadless("--autoplay shop --seed 9");
    ASSERT_EQ(nine.code, 0) << nine.output;
    EXPECT_NE(seven.hash, nine.hash);
}

TEST(RepeatableRuns, ARecordedSessionReplaysHeadlessToTheSameState) {
    RunFolder folder;
    const fs::path replay = folder.path / "session.replay";
    ScriptRun recorded = PlayHeadless("--autoplay delivery --seed 5 --record '" + replay.string() + "'");
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    ASSERT_EQ(recorded.hash.size(), 16u) << recorded.output;
    ScriptRun replayed = PlayHeadless("--replay '" + replay.string() + "'");
    ASSERT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_EQ(replayed.hash, recorded.hash) << replayed.output;
    EXPECT_NE(replayed.output.find("replayed "), std::string::npos);
    // The stored changes come at the same frames; only the script's story is not told again.
    auto changes = [](const std::string& log) {
        std::string kept;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.find(" say ") == std::string::npos) kept += line + "\n";
        return kept;
    };
    EXPECT_EQ(changes(replayed.eventLog), changes(recorded.eventLog));

    // A replay plays in a folder of its own, never over stored progress.
    RunFolder used;
    std::ofstream(used.path / "settings.json") << "{\"PlayedBefore\": 1}";
    std::string out;
    EXPECT_EQ(ferrowind::testing::RunGame("--headless --replay '" + replay.string() + "' --data-dir '" +
                                              used.path.string() + "'",
                                          out),
              2);
    EXPECT_NE(out.find("holds stored progress"), std::string::npos) << out;
}

TEST(RepeatableRuns, AReplayFileThatCannotBePlayedIsRefusedWithAReason) {
    RunFolder folder;
    const fs::path replay = folder.path / "session.replay";
    ASSERT_EQ(PlayHeadless("--autoplay puncture --seed 1 --frames 120 --record '" + replay.string() + "'").code, 1);
    std::string good;
    ASSERT_EQ(fw::ReadWholeFile(replay, good), fw::ReadStatus::Ok);
    auto write = [&](const std::string& bytes) {
        std::ofstream(replay, std::ios::binary | std::ios::trunc) << bytes;
        return replay.string();
    };
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x01;
    const Case cases[] = {
        {"missing", (folder.path / "nothing.replay").string(), "there is no replay file"},
        {"cut short", "", "ends early"},
        {"damaged", "", "does not read"},
        {"a picture", "", "not a replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = c.file;
        if (std::string(c.what) == "cut short") file = write(good.substr(0, good.size() * 2 / 3));
        if (std::string(c.what) == "damaged") file = write(flipped);
        if (std::string(c.what) == "a picture") file = write("\x89PNG\r\n\x1a\n");
        std::string out;
        EXPECT_EQ(ferrowind::testing::RunGame("--headless --replay '" + file + "'", out), 2) << out;
        EXPECT_NE(out.find("ferrowind: "), std::string::npos) << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    }
    std::string out;
    EXPECT_EQ(ferrowind::testing::RunGame("--headless --replay '" + replay.string() + "' --autoplay puncture", out), 2);
    EXPECT_EQ(ferrowind::testing::RunGame("--headless --clock 2026-02-30", out), 2);
    EXPECT_NE(out.find("--clock wants a UTC moment"), std::string::npos) << out;
}
