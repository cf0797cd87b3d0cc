// The JSON helper through the records it reads (the level table, the save record): any text reads
// without a crash, and a record that reads writes and reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "game/progress/level_table.h"
#include "game/progress/save_file.h"
#include "platform/storage/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::fuzz::Scratch();  // a quiet log
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fw::fuzz::CheckRoundTrip<ferrowind::LevelTableFile>(text);
    fw::fuzz::CheckRoundTrip<ferrowind::PlayerSaveData>(text);
    return 0;
}
