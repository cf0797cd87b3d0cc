// The stored settings: any bytes load without a crash, and what loads saves and loads back to the same file.
#include <cstdint>
#include <cstdio>

#include "fuzz_support.h"
#include "platform/storage/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::fuzz::Fresh(fw::Prefs::kFileName, {reinterpret_cast<const char*>(data), size});
    fw::Prefs prefs(fw::fuzz::Scratch());
    if (!prefs.Load()) return 0;
    if (!prefs.Save()) fw::fuzz::Fail("loaded settings could not be saved");
    std::string first, second;
    fw::ReadWholeFile(prefs.FilePath(), first);
    fw::Prefs again(fw::fuzz::Scratch());
    if (!again.Load() || again.KeyCount() != prefs.KeyCount()) fw::fuzz::Fail("saved settings did not load back");
    if (!again.Save()) fw::fuzz::Fail("reloaded settings could not be saved");
    fw::ReadWholeFile(again.FilePath(), second);
    if (first != second) fw::fuzz::Fail("load, save, load changed the settings");
    return 0;
}
