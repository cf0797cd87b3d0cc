/*
 * Keeps the process-wide state behind the static Clock and Random calls. NowUnix and TodayUtc both
 * go through NowUnixPrecise, so setting or advancing the clock also moves the whole seconds and
 * the UTC day. A set clock runs on the engine's unscaled time, so the time scale does not slow it.
 * The random helpers all draw from NextUInt, so their results depend on the seed and every earlier
 * draw.
 */
#include "platform/core/time.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "platform/core/engine.h"

namespace fw {

// ---------------------------------------------------------------- Clock

namespace {
struct ClockState {
    bool manual = false;
    double base = 0;           // Unix seconds at the moment of Set, plus every Advance
    double realAtSet = 0;      // the engine's real time at that moment
};
ClockState& ClockData() {
    static ClockState s;
    return s;
}
// Reads 0 when no engine exists, so a clock set before then stands at its base instead of failing.
double EngineRealTime() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}
}  // namespace

double Clock::NowUnixPrecise() {
    auto& c = ClockData();
    // Set at 1000 with real time 5, the clock reads 1002.5 once real time is 7.5.
    if (c.manual) return c.base + (EngineRealTime() - c.realAtSet);
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::NowUnix() { return int64_t(std::floor(NowUnixPrecise())); }

std::string Clock::UtcDate(int64_t unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

std::string Clock::TodayUtc() { return UtcDate(NowUnix()); }

void Clock::Set(int64_t unixSeconds) {
    auto& c = ClockData();
    c.manual = true;
    c.base = double(unixSeconds);
    c.realAtSet = EngineRealTime();
}

void Clock::Advance(double seconds) {
    auto& c = ClockData();
    // Pins the system clock to its present whole second first; the added time would otherwise be
    // ignored, as base counts only in manual mode.
    if (!c.manual) Set(NowUnix());
    c.base += seconds;
}

void Clock::UseSystem() { ClockData().manual = false; }
bool Clock::IsManual() { return ClockData().manual; }

std::optional<int64_t> Clock::ParseUtc(std::string_view text) {
    size_t at = 0;
    // Takes exactly this many digits and then checks the range, so "2026-3-01" fails at the month.
    auto number = [&](size_t digits, int lo, int hi) -> std::optional<int> {
        if (at + digits > text.size()) return std::nullopt;
        int v = 0;
        for (size_t i = 0; i < digits; ++i) {
            char c = text[at + i];
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        at += digits;
        if (v < lo || v > hi) return std::nullopt;
        return v;
    };
    auto sep = [&](char c) { return at < text.size() && text[at] == c ? (++at, true) : false; };
    auto year = number(4, 1970, 9999);
    if (!year || !sep('-')) return std::nullopt;
    auto month = number(2, 1, 12);
    if (!month || !sep('-')) return std::nullopt;
    auto day = number(2, 1, 31);
    if (!day) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (at < text.size()) {
        if (!sep('T')) return std::nullopt;
        auto h = number(2, 0, 23);
        if (!h || !sep(':')) return std::nullopt;
        auto m = number(2, 0, 59);
        if (!m || !sep(':')) return std::nullopt;
        auto s = number(2, 0, 59);
        if (!s) return std::nullopt;
        hour = *h, minute = *m, second = *s;
        // The result is ignored since the Z is optional; the next check refuses trailing text.
        sep('Z');
        if (at != text.size()) return std::nullopt;
    }
    // Days from the civil date (proleptic Gregorian), so 2026-02-30 is refused rather than rolled over.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    if (*day > kDays[*month - 1] + (leap && *month == 2 ? 1 : 0)) return std::nullopt;
    // Years are counted from March, which puts the leap day last and keeps month offsets the same
    // in every year. For 1970-01-01, y is 1969, era 4, yoe 369, mp 10, doy 306 and doe 135080, and
    // 4 * 146097 + 135080 - 719468 gives day 0.
    int y = *year - (*month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (*month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + *day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = int64_t(era) * 146097 + doe - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::string Clock::FormatUtc(int64_t unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::snprintf(buf, sizeof(buf), "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// ---------------------------------------------------------------- Random

namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}
}  // namespace

void Random::Seed(uint32_t seed) { Gen().seed(seed); }
uint32_t Random::NextUInt() { return uint32_t(Gen()()); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection sampling keeps the distribution even and the sequence the same on every platform.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // With a span of 10 the limit is 4294967290, so the six highest draws are thrown away and each
    // remainder is equally likely.
    uint64_t r;
    do r = NextUInt();
    while (r >= limit);
    return int(int64_t(minInclusive) + int64_t(r % span));
}

// Dividing by the largest draw rather than 2^32 lets the result reach 1 exactly.
float Random::Value() { return float(double(NextUInt()) / 4294967295.0); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec2 Random::InsideUnitCircle() {
    // Points in the square's corners are drawn again to keep the spread even, so the number of
    // draws varies.
    for (;;) {
        Vec2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Vec2::Dot(v, v) <= 1.0f) return v;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrLength() <= 1.0f) return v;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 v = InsideUnitSphere();
        // A vector very close to the centre has no reliable direction, so it is redrawn.
        if (v.SqrLength() > 1e-6f) return v.Normalized();
    }
}

std::string Random::Uuid4() {
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = NextUInt();
        b[i] = r & 0xff;
        b[i + 1] = (r >> 8) & 0xff;
        b[i + 2] = (r >> 16) & 0xff;
        b[i + 3] = (r >> 24) & 0xff;
    }
    // The high nibble of byte 6 becomes the version, 4, and the top two bits of byte 8 the
    // variant: 0xab turns into 0x4b, and 0xff into 0xbf.
    b[6] = (b[6] & 0x0f) | 0x40;
    b[8] = (b[8] & 0x3f) | 0x80;
    char out[37];
    std::snprintf(out, sizeof(out),
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1], b[2],
                  b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

}  // namespace fw
