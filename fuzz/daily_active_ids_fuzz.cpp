// The stored text of the day's active daily achievements: any text reads without a crash, every piece is
// either an identifier or named as skipped, and the identifiers written back read back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "game/achievements/daily_active_ids.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ferrowind::DailyActiveIds read = ferrowind::ParseDailyActiveIds(text);
    size_t pieces = 0;
    if (!text.empty())
        for (char c : text) pieces += c == ',';
    if (!text.empty() && read.ids.size() + read.skipped.size() != pieces + 1) fw::fuzz::Fail("a piece was lost");
    const std::string written = ferrowind::JoinDailyActiveIds(read.ids);
    ferrowind::DailyActiveIds back = ferrowind::ParseDailyActiveIds(written);
    if (back.ids != read.ids || !back.skipped.empty()) fw::fuzz::Fail("write, read changed the identifiers");
    return 0;
}
