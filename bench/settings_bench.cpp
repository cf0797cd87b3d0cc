// How long one Save() of a typical settings file takes: 200 keys of mixed types, written atomically
// (temporary file, flush to disk, rename, folder flush). The disk case is what players get; the
// memory-backed case (/dev/shm, where flushing costs nothing) shows our own share of the time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace {
namespace fs = std::filesystem;

void SaveBench(benchmark::State& state, const fs::path& folder) {
    {
        fw::Prefs prefs(folder);
        for (int i = 0; i < 200; ++i) {
            std::string key = "Setting";
            key += std::to_string(i);
            switch (i % 3) {
                case 0:
                    prefs.SetInt(key, i * 37);
                    break;
                case 1:
                    prefs.SetFloat(key, float(i) * 0.173f);
                    break;
                default:
                    prefs.SetString(key, "value of setting number " + std::to_string(i));
                    break;
            }
        }
        for (auto _ : state) {
            if (!prefs.Save()) {
                state.SkipWithError("Save() failed");
                break;
            }
        }
        std::error_code ec;
        state.counters["bytes"] = double(fs::file_size(prefs.FilePath(), ec));
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void BM_PrefsSave200Keys(benchmark::State& state) {
    SaveBench(state, fw::MakeTempDataFolder());
}
BENCHMARK(BM_PrefsSave200Keys)->Unit(benchmark::kMicrosecond);

void BM_PrefsSave200KeysInMemoryFolder(benchmark::State& state) {
    std::error_code ec;
    if (!fs::is_directory("/dev/shm", ec)) {
        state.SkipWithError("no /dev/shm on this machine");
        for (auto _ : state) {
        }
        return;
    }
    const fs::path folder = fs::path("/dev/shm") / ("ferrowind-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder, ec);
    SaveBench(state, folder);
}
BENCHMARK(BM_PrefsSave200KeysInMemoryFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
