#pragma once
// Positions and colours as members of JSON records (FW_JSON_RECORD): a Vec3 is three numbers [x, y, z]; a
// Color is three whole numbers from 0 to 255 [red, green, blue] and is always opaque. Anything else is
// refused with what was expected, so the record's reader names the member's path.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/math.h"
#include "platform/storage/json.h"

namespace fw {

inline void to_json(Json& j, const Vec3& v) {
    j = Json::array({detail::FloatToJson(v.x), detail::FloatToJson(v.y), detail::FloatToJson(v.z)});
}

inline void from_json(const Json& j, Vec3& v) {
    bool fits = j.is_array() && j.size() == 3;
    for (size_t i = 0; fits && i < 3; ++i)
        fits = j[i].is_number() && std::abs(j[i].get<double>()) <= double(std::numeric_limits<float>::max());
    if (!fits) throw detail::JsonReadError("expected three numbers, got " + detail::KindOf(j));
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

inline void to_json(Json& j, const Color& c) {
    auto channel = [](float value) { return int(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    j = Json::array({channel(c.r), channel(c.g), channel(c.b)});
}

inline void from_json(const Json& j, Color& c) {
    bool fits = j.is_array() && j.size() == 3;
    for (size_t i = 0; fits && i < 3; ++i)
        fits = j[i].is_number_integer() && (j[i].is_number_unsigned() ? j[i].get<std::uint64_t>() <= 255
                                                                       : j[i].get<std::int64_t>() >= 0 &&
                                                                             j[i].get<std::int64_t>() <= 255);
    if (!fits)
        throw detail::JsonReadError("expected three whole numbers from 0 to 255 (red, green, blue), got " +
                                    detail::KindOf(j));
    c = Color::Rgb(j[0].get<int>(), j[1].get<int>(), j[2].get<int>());
}

}  // namespace fw
