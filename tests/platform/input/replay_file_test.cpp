// A session's raw input kept and played back: the input model's injections are heard by the tap and give
// the same frames when handed over again; a replay file reads back exactly as written, and a file that is
// missing, cut short, changed or hostile is refused with a reason instead of being played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/replay_file.h"
#include "platform/storage/stored_state.h"
#include "platform/testing/test_world.h"
#include "../storage/storage_test_support.h"

using namespace fw;
namespace fs = std::filesystem;

namespace {

// Builds a replay whose values are awkward to store: fractions, negative numbers, line breaks and
// quotes in text, a name with a space, and a screen that changes between frames.
Replay SampleReplay() {
    using K = InputEvent::Kind;
    Replay r;
    // Larger than a signed 32-bit number can hold (2147483647), so a reader that goes through int
    // would lose it.
    r.start.seed = 4000000000u;
    r.start.clockUnix = 1767258000;
    r.start.scene = "Workshop";
    r.start.screen = {1280, 720};
    // The length of 5 is needed: the second file has a zero byte after its first letter, and
    // without the length the string would stop there. Its line break also means a reader must go
    // by the stored size, not by lines.
    r.start.files = {{"Ferrowind.json", "{\n  \"coins\": 5\n}"}, {"settings.json", std::string("a\0b\nc", 5)}};
    ReplayFrame first;
    // One sixtieth has no exact binary form, so the file must keep the float's own bits for the
    // frame to compare equal.
    first.delta = 1.0f / 60;
    first.screen = r.start.screen;
    first.events = {InputEvent::Make(K::KeyDown, int(KeyCode::W)), InputEvent::Make(K::MousePosition, 0, 0, {12.5f, -3.25f}),
                    InputEvent::Make(K::Text, 0, 0, {}, "Rita's Tyres\n"), InputEvent::Make(K::Axis, 0, 0, {-0.3f, 0}, "Look X"),
                    InputEvent::Make(K::VirtualHold, int(KeyCode::E), 7), InputEvent::Make(K::PointerDown, -100, 0, {640, 360}),
                    InputEvent::Make(K::Focus, 0)};
    ReplayFrame second;
    second.delta = 0.0371f;
    second.screen = {1920, 1080};  // the window was resized
    second.events = {InputEvent::Make(K::KeyUp, int(KeyCode::W)), InputEvent::Make(K::TouchBegin, 2, 0, {1, 2})};
    ReplayFrame third;
    // Zero is the lowest frame time the reader accepts, and this frame has no events either.
    third.delta = 0;
    third.screen = second.screen;
    r.frames = {first, second, third};
    return r;
}

// Writes the replay in the order the writer needs, Open, then each frame, then Finish, and returns
// the raw bytes so that a test can damage a copy.
std::string Written(const Replay& r, const fs::path& path) {
    ReplayWriter w;
    std::string error;
    EXPECT_TRUE(w.Open(path, r.start, &error)) << error;
    for (const ReplayFrame& f : r.frames) w.Frame(f);
    EXPECT_TRUE(w.Finish(&error)) << error;
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), ReadStatus::Ok);
    return bytes;
}

}  // namespace

TEST(ReplayFile, ReadsBackExactlyWhatWasWritten) {
    test::TempFolder folder;
    Replay written = SampleReplay();
    Written(written, folder.path / "session.replay");
    Replay read;
    std::string error;
    ASSERT_TRUE(ReadReplay(folder.path / "session.replay", read, error)) << error;
    // Compared with plain equality, floats included, since a replay that is only nearly the same
    // could run differently.
    EXPECT_EQ(read.start, written.start);
    ASSERT_EQ(read.frames.size(), written.frames.size());
    for (size_t i = 0; i < read.frames.size(); ++i) EXPECT_EQ(read.frames[i], written.frames[i]) << "frame " << i;
}

TEST(ReplayFile, ABrokenFileIsRefusedWithItsReason) {
    test::TempFolder folder;
    const std::string good = Written(SampleReplay(), folder.path / "good.replay");
    Replay out;
    std::string error;
    EXPECT_FALSE(ReadReplay(folder.path / "missing.replay", out, error));
    EXPECT_NE(error.find("there is no replay file"), std::string::npos) << error;

    // Returns a copy of the good file with the first match of a piece of text replaced. The check
    // inside names the text if the format has changed and it is no longer found.
    auto changed = [&](std::string_view from, std::string_view to) {
        std::string bytes = good;
        size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string bytes;
        // Only a fragment of the message, so the wording around it may change.
        const char* reason;
    };
    // Each case does one kind of damage and expects its own reason. The changed frame swaps one
    // hex digit and is still a legal number, so only the check sum can catch it. Edits such as the
    // zero screen or the unknown event must be reported by what is wrong with them, not as a bad
    // check sum.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"another file", "PNG\n", "not a replay"},
        {"cut in the header", good.substr(0, good.find("clock")), "ends early"},
        {"cut inside a stored file", good.substr(0, good.find("coins")), "ends early"},
        {"cut before the end line", good.substr(0, good.rfind("end ")), "ends early"},
        {"cut inside the end line", good.substr(0, good.size() - 3), "ends early"},
        {"a changed frame", changed("f 0x1.111112p-6", "f 0x1.111114p-6"), "check sum"},
        {"a frame too many claimed", changed("end 3", "end 4"), "holds 3"},
        {"a path for a stored file", changed("file settings.json", "file ../../x.json"), "not a stored file"},
        {"a file the storage keeps aside", changed("file settings.json", "file settings.json.bak"), "not a stored file"},
        {"a stored file longer than the replay", changed("settings.json 5", "settings.json 99999"), "ends early"},
        {"a negative frame", changed("f 0x1.111112p-6", "f -0x1.111112p-6"), "from 0 to 10"},
        {"a key past the table", changed("e 0 23", "e 0 9999"), "does not read"},
        {"an unknown event", changed("e 0 23", "e 99 23"), "input event"},
        {"a zero screen", changed("s 1920 1080", "s 0 1080"), "screen"},
        {"junk after the end", good + "x", "after the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replay r;
        std::string why;
        EXPECT_FALSE(ParseReplay(c.bytes, r, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // The caller's replay must be left empty on failure, even where good frames came before
        // the bad part.
        EXPECT_TRUE(r.frames.empty() && r.start.files.empty()) << "nothing half-read is kept";
    }
    // Every cut of a good file is refused, never played in part.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        Replay r;
        std::string why;
        // The cuts go up in sevens from zero and stop short of the full length, as the whole file
        // would rightly be accepted.
        EXPECT_FALSE(ParseReplay(std::string_view(good).substr(0, cut), r, why)) << "cut at " << cut;
    }
}

// The input model's injections, heard by the tap and handed over again on a fresh model, read the same.
TEST(ReplayFile, TappedInputPlaysBackTheSame) {
    TestWorld world;
    std::vector<InputEvent> heard;
    // The tap writes into this vector until it is stopped, so the vector has to outlive it.
    InputTap::Start(&heard);
    Input::PressKey(KeyCode::W);
    Input::TapKey(KeyCode::E);
    Input::SetMousePosition({100, 50});
    Input::AddMouseDelta({3, -4});
    Input::SetAxis("Horizontal", 0.5f);
    Input::BeginTouch(1, {10, 20});
    Input::TypeText("ok");
    InputTap::Stop();
    Input::PressKey(KeyCode::Q);  // after the tap stopped: not heard
    // Seven injections give eight events, so a call is not always one event. The Q pressed after
    // the stop adds none.
    ASSERT_EQ(heard.size(), 8u);

    // BeginFrame comes first because it turns what was injected into the state of a frame, which
    // the getters then read. Both runs use this one function, so they are compared on the same
    // things.
    auto snapshot = [] {
        Input::BeginFrame();
        return std::tuple(Input::GetKey(KeyCode::W), Input::GetKeyDown(KeyCode::E), Input::GetKey(KeyCode::Q),
                          Input::MousePosition().x, Input::MouseDelta().y, Input::GetAxis("Horizontal"),
                          Input::TouchCount(), Input::TypedText());
    };
    auto live = snapshot();
    // Clears what the live run left behind. Otherwise held keys and touches could make the replay
    // look right without its events.
    Input::Reset();
    for (const InputEvent& e : heard) ApplyInputEvent(e, world.engine());
    // The tap did not hear Q, so it is pressed by hand again; without it the two snapshots would
    // differ.
    Input::PressKey(KeyCode::Q);
    EXPECT_EQ(snapshot(), live);
}

TEST(StoredState, TheHashCoversStoredFilesOnly) {
    test::TempFolder folder;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next hash is taken. Writing a name again replaces its content.
    auto write = [&](const char* name, const char* text) { std::ofstream(folder.path / name) << text; };
    write("settings.json", "{\"a\":1}");
    write("Ferrowind.json", "{}");
    const uint64_t base = StoredStateHash(folder.path);
    // The storage's own copies and the owner marker are not the player's state.
    for (const char* name : {"settings.json.bak", "Ferrowind.json.corrupt-20260101-090000", "settings.json.tmp-abc123",
                             DataFolder::kOwnerMarker})
        write(name, "whatever");
    EXPECT_EQ(StoredStateHash(folder.path), base);
    // The new text is as long as the old one, so a hash over names and sizes alone would miss the
    // change.
    write("settings.json", "{\"a\":2}");
    EXPECT_NE(StoredStateHash(folder.path), base);
    // Names count, not only the bytes run together.
    using Files = std::vector<std::pair<std::string, std::string>>;
    // Both pairs run together as "abc", so the hash must also mark where a name ends and its
    // content starts.
    EXPECT_NE(StoredStateHash(Files{{"ab", "c"}}), StoredStateHash(Files{{"a", "bc"}}));
    // Small values are padded with zeros to 16 digits, so every hash prints at the same width.
    EXPECT_EQ(HashText(0x1f), "000000000000001f");
}

TEST(Time, UtcMomentsReadFromTheCommandLine) {
    // A date alone means midnight: the nine hours between the second and third cases are the 32400
    // seconds between their values. A time needs its seconds, the Z may be left out, and nothing
    // may follow it. Days are checked against the calendar, so 29 February passes in 2024 but not
    // in 2026. Moments before 1970 are refused.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"2026-01-01T09:00:00Z", 1767258000},
        {"2026-01-01T09:00:00", 1767258000},
        {"2026-01-01", 1767225600},
        {"2024-02-29T23:59:59Z", 1709251199},
        {"1970-01-01", 0},
        {"2026-02-29", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-01-01T24:00:00Z", std::nullopt},
        {"2026-01-01T09:00Z", std::nullopt},
        {"2026-01-01T09:00:00Zjunk", std::nullopt},
        {"1969-12-31", std::nullopt},
        {"", std::nullopt},
        {"tomorrow", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Clock::ParseUtc(text), expected);
        if (expected) {
            // The formatted text need not match the input, which may lack a time or the Z, but it
            // must read back as the same second.
            EXPECT_EQ(Clock::ParseUtc(Clock::FormatUtc(*expected)), expected);
        }
    }
}
