#pragma once
// Shared by the fuzz targets: a quiet log and one scratch folder for the run, in memory where possible.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/json.h"

namespace fw::fuzz {

inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        Log::SetConsole(false);
        if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
        return MakeTempDataFolder();
    }();
    return folder;
}

// Empties the scratch folder and writes `bytes` as `name` in it.
inline std::filesystem::path Fresh(const char* name, std::string_view bytes) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch(), ec)) std::filesystem::remove_all(entry, ec);
    const std::filesystem::path file = Scratch() / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
}

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// A record that reads from `text` writes and reads back the same.
template <class T>
void CheckRoundTrip(std::string_view text) {
    auto parsed = FromJson<T>(text);
    if (!parsed.ok()) return;
    const std::string written = ToJson(parsed.value(), 2);
    auto back = FromJson<T>(written);
    if (!back.ok() || ToJson(back.value(), 2) != written) Fail("write, read changed the record");
}

}  // namespace fw::fuzz
