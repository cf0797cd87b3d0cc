// The JSON helper through the records it reads (the level table, the save record): any text reads
// without a crash, and a record that reads writes and reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "game/progress/level_table.h"
#include "game/progress/save_file.h"
#include "platform/storage/json.h"

namespace {
template <class T>
void RoundTrip(std::string_view text) {
    auto parsed = fw::FromJson<T>(text);
    if (!parsed.ok()) return;
    const std::string written = fw::ToJson(parsed.value(), 2);
    auto back = fw::FromJson<T>(written);
    if (!back.ok() || fw::ToJson(back.value(), 2) != written) fw::fuzz::Fail("write, read changed the record");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::fuzz::Scratch();  // a quiet log
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<ferrowind::LevelTableFile>(text);
    RoundTrip<ferrowind::PlayerSaveData>(text);
    return 0;
}
