// The save file: any bytes load without a crash; a record that loads saves and loads back the same.
#include <cstdint>
#include <cstdio>

#include "fuzz_support.h"
#include "game/progress/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ferrowind;
    const auto path = fw::fuzz::Fresh(SaveFile::kFileName, {reinterpret_cast<const char*>(data), size});
    SaveFile file(path);
    PlayerSaveData loaded;
    if (file.Load(loaded) != SaveFile::LoadOutcome::Loaded) return 0;
    if (!file.Write(loaded)) fw::fuzz::Fail("a loaded record could not be written");
    PlayerSaveData again{-1, -1, -1, -1, -1};
    if (SaveFile(path).Load(again) != SaveFile::LoadOutcome::Loaded || !(again == loaded))
        fw::fuzz::Fail("load, save, load changed the record");
    return 0;
}
