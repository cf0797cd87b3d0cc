#pragma once
// The clocks the game reads: game time (scaled, stops at time scale 0), real time, the fixed step, the
// frame count; the wall clock service (Unix seconds and the UTC day) that tests set and advance; and the
// one shared random generator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace fw {

struct TimeState {
    double time = 0;             // game time since start (scaled)
    double unscaledTime = 0;     // real time since start
    double fixedTime = 0;        // game time of the last fixed step
    float deltaTime = 0;         // this frame's game time; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    // Game time stands still whatever the time scale (a full-screen ad covers the game).
    bool gameTimeHeld = false;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame (a stall, a breakpoint) counts as this long
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

// The live engine's clocks (set while an engine exists); read through Time.
inline TimeState* gLiveTime = nullptr;

// Static access to the current engine's clocks, for game code. Inline: components read them every frame.
class Time {
public:
    static float DeltaTime() { return gLiveTime->deltaTime; }
    static float UnscaledDeltaTime() { return gLiveTime->unscaledDeltaTime; }
    static float FixedDeltaTime() { return gLiveTime->fixedDeltaTime; }
    static double TimeSinceStart() { return gLiveTime->time; }
    static double UnscaledTime() { return gLiveTime->unscaledTime; }
    static float TimeScale() { return gLiveTime->timeScale; }
    static void SetTimeScale(float scale) { gLiveTime->timeScale = scale < 0 ? 0 : scale; }
    // Holds game time at a stop from the next frame on, apart from the game's own time scale, which the
    // game may set meanwhile and gets back untouched.
    static void SetGameTimeHeld(bool held) { gLiveTime->gameTimeHeld = held; }
    static bool GameTimeHeld() { return gLiveTime->gameTimeHeld; }
    static uint64_t FrameCount() { return gLiveTime->frameCount; }
    static void SetTargetFrameRate(int fps) { gLiveTime->targetFrameRate = fps; }
    static int TargetFrameRate() { return gLiveTime->targetFrameRate; }
};

// Wall clock. By default the system clock; once Set() it runs from the set moment with the engine's
// real time, and Advance() moves it on, so tests can move days and hours.
class Clock {
public:
    static int64_t NowUnix();
    static double NowUnixPrecise();
    // "yyyyMMdd" of the current UTC day.
    static std::string TodayUtc();
    static std::string UtcDate(int64_t unixSeconds);
    static void Set(int64_t unixSeconds);
    static void Advance(double seconds);
    static void UseSystem();
    static bool IsManual();
    // Reads a UTC moment as "YYYY-MM-DDTHH:MM:SSZ" (the Z may be left off) or "YYYY-MM-DD" (midnight), from
    // the year 1970 to 9999; nothing for anything else.
    static std::optional<int64_t> ParseUtc(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SSZ".
    static std::string FormatUtc(int64_t unixSeconds);
};

// The shared random generator, seedable from the command line and by tests.
class Random {
public:
    static void Seed(uint32_t seed);
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static uint32_t NextUInt();
    // A random version-4 UUID in lowercase hyphenated text.
    static std::string Uuid4();
};

}  // namespace fw
