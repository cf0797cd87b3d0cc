#pragma once
// Shared by the storage tests: a fresh temp data folder per test, a look into the captured log, and whole
// files read and written as bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace fw::test {

// A fresh temp folder, removed with everything in it when the test ends.
struct TempFolder {
    std::filesystem::path path = MakeTempDataFolder();
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Mutes the console and captures log lines for the length of a test.
struct LogCapture {
    LogCapture() {
        Log::SetConsole(false);
        Log::StartCapture();
    }
    ~LogCapture() {
        Log::StopCapture();
        Log::SetConsole(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Captured lines of `level` whose text contains every one of `parts`.
    template <class... Parts>
    static int Count(LogLevel level, const Parts&... parts) {
        int count = 0;
        for (const auto& line : Log::Captured())
            if (line.level == level &&
                (... && (line.text.find(std::string_view(parts)) != std::string::npos)))
                ++count;
        return count;
    }
};

// The whole of a file that must be readable.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), ReadStatus::Ok) << path;
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace fw::test
