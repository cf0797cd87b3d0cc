#pragma once
// What the tween tests share: frame stepping with a limit, a component with values to tween, and a
// guard that catches log lines instead of printing them.
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fw::tween_test {

constexpr float kFrame = 1.0f / 60.0f;

inline int FramesFor(float seconds) {
    return int(std::lround(seconds * 60.0f));
}

inline void Step(Engine& e, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) e.Frame(dt);
}

// Steps until done() holds, at most maxFrames frames; false when it never did.
inline bool StepUntil(Engine& e, int maxFrames, const std::function<bool()>& done, float dt = kFrame) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        e.Frame(dt);
    }
    return done();
}

// Something with a colour, a level and an anchored position, as interface widgets have.
class Swatch final : public Component {
public:
    Color color{1, 0, 0, 1};
    float level = 0;
    Vec2 anchor{};
};

// Whether a captured line of this level contains `part`.
inline bool Logged(std::string_view part, LogLevel level) {
    for (const LogLine& line : Log::Captured())
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

struct LogCatcher {
    LogCatcher() {
        Log::SetKeepOn(true);
        Log::SetConsole(false);
        Log::ClearCaptured();
        Log::StartCapture();
    }
    ~LogCatcher() {
        Log::StopCapture();
        Log::ClearCaptured();
        Log::SetConsole(true);
        Log::SetKeepOn(false);
    }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;
};

}  // namespace fw::tween_test
