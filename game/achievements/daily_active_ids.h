#pragma once
// The stored text of a day's active daily achievements: their identifiers in decimal, joined by ",". Reading
// never fails: a damaged piece is skipped and named, the others still make the day's rotation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferrowind {

// A decimal number and nothing else (surrounding blanks allowed); nothing when the text is anything more.
std::optional<int64_t> ParseDecimal64(std::string_view text);

struct DailyActiveIds {
    std::vector<int32_t> ids;
    std::vector<std::string> skipped;  // the pieces that were no identifier
};

DailyActiveIds ParseDailyActiveIds(std::string_view stored);
std::string JoinDailyActiveIds(const std::vector<int32_t>& ids);

}  // namespace ferrowind
