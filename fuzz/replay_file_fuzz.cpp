// Replay files: any bytes read without a crash, and a replay that reads writes and reads back the same. The
// bytes are also tried sealed with the closing line they would need, so that the fuzzer reaches past the
// check sum into whole replays.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/input/replay_file.h"
#include "platform/storage/stored_state.h"

namespace {

std::string Sealed(std::string_view body, size_t frames) {
    return std::string(body) + "end " + std::to_string(frames) + " " + fw::HashText(fw::Fnv1a(body)) + "\n";
}

void RoundTrip(const fw::Replay& replay) {
    const auto path = fw::fuzz::Scratch() / "again.replay";
    fw::ReplayWriter writer;
    std::string error;
    if (!writer.Open(path, replay.start, &error)) fw::fuzz::Fail("a replay that read could not be written");
    for (const fw::ReplayFrame& f : replay.frames) writer.Frame(f);
    if (!writer.Finish(&error)) fw::fuzz::Fail("a replay that read could not be finished");
    fw::Replay back;
    if (!fw::ReadReplay(path, back, error)) fw::fuzz::Fail("a written replay does not read back");
    if (!(back.start == replay.start) || back.frames != replay.frames) fw::fuzz::Fail("write, read changed the replay");
}

void Try(std::string_view bytes) {
    fw::Replay replay;
    std::string error;
    if (fw::ParseReplay(bytes, replay, error)) RoundTrip(replay);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::fuzz::Scratch();  // a quiet log
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Try(bytes);
    // Sealed: first as holding no frames; a body with frames is told how many it holds and sealed again.
    fw::Replay replay;
    std::string error;
    if (fw::ParseReplay(Sealed(bytes, 0), replay, error)) return RoundTrip(replay), 0;
    const std::string_view holds = " but holds ";
    if (size_t at = error.find(holds); at != std::string::npos) Try(Sealed(bytes, std::stoul(error.substr(at + holds.size()))));
    return 0;
}
