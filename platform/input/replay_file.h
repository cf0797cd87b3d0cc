#pragma once
// A play session kept as its inputs: where it started (the seed, the wall clock, the scene, the screen and
// the stored files of the data folder) and, frame by frame, the frame's length and the raw input events
// handed over before it. Played back in a fresh data folder, the same frames give the same game.
//
// The file is text, one record a line, ending in a line that counts the frames and hashes everything
// before it, so a file cut short or changed by hand is told apart from a good one:
//   ferrowind-replay 1
//   seed 42
//   clock 1767258000
//   scene Workshop
//   screen 1280 720
//   file settings.json 118        (then that many bytes and a newline)
//   frames
//   f 0x1.111112p-6               (a frame of that many seconds; the events below come before it)
//   e 0 4 0 0x0p+0 0x0p+0 -       (kind, code, source, x, y, text in hex or "-")
//   s 1920 1080                   (the screen's new size, from this frame on)
//   end 360 0123456789abcdef
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input_events.h"

namespace fw {

struct ReplayStart {
    uint32_t seed = 0;
    int64_t clockUnix = 0;
    std::string scene;
    Vec2 screen{1280, 720};
    // The data folder's stored files when the session began, by name.
    std::vector<std::pair<std::string, std::string>> files;
    bool operator==(const ReplayStart&) const = default;
};

struct ReplayFrame {
    float delta = 0;
    // The screen's size for this frame.
    Vec2 screen{};
    std::vector<InputEvent> events;
    bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
};

// Limits a file must keep to: a stored file's size, all files together, the frames (a day of play at
// 240 frames a second), one frame's events and one event's text.
inline constexpr size_t kReplayMaxFileBytes = 16u << 20;
inline constexpr size_t kReplayMaxFiles = 256;
inline constexpr size_t kReplayMaxFrames = 24u * 3600 * 240;
inline constexpr size_t kReplayMaxEventsPerFrame = 4096;
inline constexpr size_t kReplayMaxText = 1024;
inline constexpr float kReplayMaxDelta = 10.0f;

// Whether `name` may be a stored file of a replay: a plain file name, never a path.
bool IsReplayFileName(std::string_view name);

// Writes a session as it is played: the start at Open, a frame at a time, the closing line at Finish.
// A session that stops without Finish leaves a file the reader calls cut short.
class ReplayWriter {
public:
    bool Open(const std::filesystem::path& path, const ReplayStart& start, std::string* error);
    void Frame(const ReplayFrame& frame);
    // Writes the closing line and closes the file; false with the reason if anything failed to write.
    bool Finish(std::string* error);
    long Frames() const { return frames_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    void Put(std::string_view bytes);
    std::ofstream out_;
    std::filesystem::path path_;
    uint64_t hash_ = 0;
    long frames_ = 0;
    Vec2 screen_{};
};

// Reads a replay from its bytes; false with a one-line reason (naming the line) for anything that is not a
// whole, unchanged replay of this version.
bool ParseReplay(std::string_view bytes, Replay& out, std::string& error);
// Reads the file at `path`: a missing or unreadable file is an error too.
bool ReadReplay(const std::filesystem::path& path, Replay& out, std::string& error);

}  // namespace fw
