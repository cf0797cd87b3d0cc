/*
 * Reads the cricket record on first use and checks the fields that must hold one of a few known
 * names. Content hands CheckCricket to the reader, and CheckCricket returns an empty string for a
 * good record or the message for the first bad name.
 */
#include "game/scenes/cricket_data.h"

#include <initializer_list>
#include <string_view>

#include "platform/storage/content_file.h"

namespace ferrowind {

namespace {

// "" when `value` is one of `names`, else the message for the member at `path`.
std::string OneOf(const std::string& path, const std::string& value, std::initializer_list<std::string_view> names) {
    std::string expected;
    size_t i = 0;
    for (std::string_view name : names) {
        // The match is exact, capitals included, so "pacer" is refused where "Pacer" is expected.
        if (value == name) return {};
        // Three names come out as "High", "Medium" or "Low".
        expected += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + std::string(name) + "\"");
        ++i;
    }
    return path + ": expected " + expected + ", got \"" + value + "\"";
}

}  // namespace

std::string CheckCricket(const CricketData& data) {
    std::string problem = OneOf("bowler.bowlerType", data.bowler.bowlerType, {"Pacer", "Spinner"});
    // Both loops also stop once a problem is set, so a later one cannot overwrite it.
    for (size_t t = 0; problem.empty() && t < data.teams.size(); ++t)
        for (size_t p = 0; problem.empty() && p < data.teams[t].players.size(); ++p) {
            const CricketPlayerRecord& player = data.teams[t].players[p];
            const std::string at = fw::ContentAt("teams", t) + fw::ContentAt("players", p);
            problem = OneOf(at + "playerLoftType", player.playerLoftType, {"High", "Medium", "Low"});
            if (problem.empty())
                problem = OneOf(at + "playerType", player.playerType, {"Batsman", "Bowler", "AllRounder"});
        }
    return problem;
}

std::string CricketData::Text(const std::string& key) const { return fw::TextOr(texts, key); }

std::filesystem::path CricketData::DefaultFile() { return fw::AssetFile("cricket/cricket.json"); }

const CricketData& CricketData::Content() {
    // Initialised on the first call only, so later callers share the same record.
    static const CricketData content = fw::ReadContentFile<CricketData>(DefaultFile(), CheckCricket).value();
    return content;
}

}  // namespace ferrowind
