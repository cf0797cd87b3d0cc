#pragma once
// Runs the built ferrowind executable as a player would start it, for the end-to-end tests of the bot
// scripts, and reads the files it leaves in its data folder.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/storage/data_folder.h"
#include "platform/storage/json.h"

namespace ferrowind::testing {

inline std::filesystem::path GameBinary() {
    // The game sits one folder above the test binary in every build tree.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "ferrowind";
}

// Runs the game with `args`; its output (both streams) goes to `output`. The exit code, or -1.
inline int RunGame(const std::string& args, std::string& output) {
    std::string cmd = "'" + GameBinary().string() + "' " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) output.append(buf.data(), n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file as JSON; a discarded value when it is missing or damaged.
inline fw::Json ReadJson(const std::filesystem::path& path) {
    std::string bytes;
    if (fw::ReadWholeFile(path, bytes) != fw::ReadStatus::Ok) return {};
    return fw::Json::parse(bytes, nullptr, false);
}

}  // namespace ferrowind::testing
