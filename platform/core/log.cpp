/*
 * Passes log lines through one process-wide state, where two switches decide whether a line is
 * dropped and two more whether it is captured, printed or both. The calls named after a level only
 * add that level and go on to Write. Captured lines stay readable after capturing stops, until
 * they are cleared or a new capture starts.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace fw {
namespace {
// Lines may come from the storage's writer thread as well as the main thread: one lock for all of it.
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool keepOn = false;
    bool console = true;
    bool capturing = false;
    std::vector<LogLine> captured;
};
// Built on first use, so logging from another file's static initialisers works too.
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.enabled && !s.keepOn) return;
    if (s.capturing) s.captured.push_back({level, std::string(text)});
    // A string_view need not end in a null, so its length is passed as the precision. Printing
    // under the lock keeps the console in the same order as the captured lines.
    if (s.console) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}
// Reports the game's switch alone: with keepOn set, lines still go out while this is false.
bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}
void Log::SetKeepOn(bool keep) {
    std::lock_guard lock(State().mutex);
    State().keepOn = keep;
}
void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}
void Log::StartCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = true;
    State().captured.clear();
}
void Log::StopCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = false;
}
const std::vector<LogLine>& Log::Captured() { return State().captured; }
void Log::ClearCaptured() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}
bool Log::Contains(std::string_view text, LogLevel level) {
    std::lock_guard lock(State().mutex);
    for (auto& l : State().captured)
        if (l.level == level && l.text == text) return true;
    return false;
}
bool Log::Contains(std::string_view text) {
    std::lock_guard lock(State().mutex);
    for (auto& l : State().captured)
        if (l.text == text) return true;
    return false;
}

}  // namespace fw
