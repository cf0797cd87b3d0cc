/*
 * Turns the comma-separated identifiers into numbers and back. The list parser cuts at the commas
 * and lets ParseDecimal64 judge each piece, so one bad piece does not cost the others. Order and
 * duplicates are kept.
 */
#include "game/achievements/daily_active_ids.h"

#include <charconv>
#include <limits>

namespace ferrowind {

std::optional<int64_t> ParseDecimal64(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // std::from_chars does not accept a leading plus sign, so it is dropped first.
    if (text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12a" stops after 12 and is refused, as is a value
    // too large for 64 bits.
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

DailyActiveIds ParseDailyActiveIds(std::string_view stored) {
    DailyActiveIds out;
    size_t start = 0;
    // Allowing start to equal the size makes a trailing comma yield one last empty piece: "3,,8,"
    // gives ids 3 and 8 and two empty skipped pieces.
    while (!stored.empty() && start <= stored.size()) {
        size_t comma = stored.find(',', start);
        std::string_view piece = stored.substr(start, (comma == std::string_view::npos ? stored.size() : comma) - start);
        auto id = ParseDecimal64(piece);
        // The range is checked before narrowing, so 4294967299 is skipped and does not wrap round
        // to 3.
        if (id && *id >= std::numeric_limits<int32_t>::min() && *id <= std::numeric_limits<int32_t>::max())
            out.ids.push_back(int32_t(*id));
        else
            out.skipped.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::string JoinDailyActiveIds(const std::vector<int32_t>& ids) {
    std::string joined;
    for (size_t i = 0; i < ids.size(); ++i) joined += (i == 0 ? "" : ",") + std::to_string(ids[i]);
    return joined;
}

}  // namespace ferrowind
