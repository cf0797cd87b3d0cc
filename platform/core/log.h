#pragma once
// The engine log: plain, warning and error lines. The game can switch it off for the rest of the run;
// a development flag keeps it on. Tests capture the lines to assert exact texts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The game's own switch. Once off, lines go nowhere unless keepOn is set.
    static void SetEnabled(bool on);
    static bool Enabled();
    // Development builds (--log) and tests keep the log on whatever the game asks.
    static void SetKeepOn(bool keep);
    // Lines are printed to stderr unless muted (tests mute the console and capture instead).
    static void SetConsole(bool on);

    // Captured lines: every line that passes the switch, in order.
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    static bool Contains(std::string_view text, LogLevel level);
    static bool Contains(std::string_view text);
};

}  // namespace fw
