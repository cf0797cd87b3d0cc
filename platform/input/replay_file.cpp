/*
 * Writes a play session as lines of text and reads it back under strict checks. ReplayWriter sends
 * the start and the frames through Put, which hashes as it writes, and Finish adds the count and
 * hash. ParseReplay walks the same records in the same order with one cursor, gathers events until
 * a frame line closes them, and accepts the result only if the closing line agrees. The small
 * helpers come in pairs, one writing a value and one reading it, so a change to one side needs the
 * other.
 */
#include "platform/input/replay_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/input/input.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_state.h"

namespace fw {

namespace {

// ParseReplay compares the whole first line with this, so changing it makes every file written
// before unreadable.
constexpr std::string_view kMagic = "ferrowind-replay 1";

// Hexadecimal floating point loses no bits, so a frame's length or a position reads back as
// exactly the same float; rounded decimals could make playback drift.
std::string Float(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", double(v));
    return buf;
}

// Keeps typed text free of spaces and newlines, so an event stays one line of seven words. "Hi"
// becomes "4869", and no text becomes "-", since Unhex refuses an empty word.
std::string Hex(std::string_view bytes) {
    if (bytes.empty()) return "-";
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The bytes must be unsigned: a negative char would index before the digits for UTF-8 bytes of
    // 0x80 and up.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Splits a line at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    // The test is <= so that an empty line still gives one empty word, which lets ParseReplay look
    // at w[0] without checking. Two spaces in a row give an empty word between them, so the word
    // count no longer fits and the line is refused.
    while (at <= line.size()) {
        size_t space = line.find(' ', at);
        if (space == std::string_view::npos) space = line.size();
        words.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    return words;
}

template <class T>
bool Integer(std::string_view text, T& out) {
    // Twenty characters hold any 64-bit value with its sign. Below, the whole text must be used up
    // and the value must fit T, so "12x" and a number too large for T both fail.
    if (text.empty() || text.size() > 20) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ReadFloat(std::string_view text, float& out) {
    if (text.empty() || text.size() > 40) return false;
    // strtod needs a terminating zero, which a view into the file does not have. Its end must then
    // be the end of the word, and infinities, NaN and sizes over 1e9 are refused.
    std::string copy(text);
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v) || std::fabs(v) > 1e9) return false;
    out = float(v);
    return true;
}

bool Unhex(std::string_view text, std::string& out) {
    out.clear();
    if (text == "-") return true;
    if (text.empty() || text.size() % 2 != 0 || text.size() / 2 > kReplayMaxText) return false;
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Undoes Hex two digits at a time: "48" gives 4 * 16 + 8 = 72, the letter H. Capital digits
    // are refused, as Hex writes only small ones.
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += char(hi * 16 + lo);
    }
    return true;
}

bool ScreenSide(std::string_view text, float& out) {
    int v = 0;
    if (!Integer(text, v) || v < 1 || v > 65536) return false;
    out = float(v);
    return true;
}

// The kind and the key codes are stored as plain numbers, so reordering InputEvent::Kind or
// KeyCode changes what existing replays mean. The seven words must match the count ParseReplay
// expects.
std::string EventLine(const InputEvent& e) {
    return "e " + std::to_string(int(e.kind)) + " " + std::to_string(e.code) + " " + std::to_string(e.source) + " " +
           Float(e.at.x) + " " + Float(e.at.y) + " " + Hex(e.text) + "\n";
}

// What an event of each kind may carry: keys within the key table, fingers and sources as the input
// model numbers them, axis names and text bounded.
bool EventFits(const InputEvent& e) {
    using K = InputEvent::Kind;
    // Used on both sides: ReplayWriter::Frame leaves out an event that does not fit, while
    // ParseReplay refuses the whole file for one.
    switch (e.kind) {
        case K::KeyDown:
        case K::KeyUp:
        case K::VirtualHold:
        case K::VirtualRelease: return e.code >= 0 && e.code < int(KeyCode::Count);
        case K::TouchBegin:
        case K::TouchMove:
        case K::TouchEnd: return e.code >= 0 && e.code < 1024;
        case K::Axis: return !e.text.empty() && e.text.size() <= 64;
        case K::Focus:
        case K::Pause: return e.code == 0 || e.code == 1;
        case K::PointerDown:
        case K::PointerMove:
        case K::PointerUp: return e.code >= -1024 && e.code < 1024;
        default: return true;
    }
}

}  // namespace

bool IsReplayFileName(std::string_view name) {
    // The name is one word of a "file NAME BYTES" line, so a space or a line break in it would
    // spoil the record, and a slash would make it a path.
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ' ' || c == '\n' || c == '\r') return false;
    return IsStoredStateFile(name);
}

// ---------------------------------------------------------------- writing

void ReplayWriter::Put(std::string_view bytes) {
    // Carrying the hash from call to call gives the same result as hashing all the bytes at once,
    // which is how ParseReplay checks it. Anything written ahead of the closing line must
    // therefore go through here.
    hash_ = Fnv1a(bytes, hash_);
    out_.write(bytes.data(), std::streamsize(bytes.size()));
}

bool ReplayWriter::Open(const std::filesystem::path& path, const ReplayStart& start, std::string* error) {
    path_ = path;
    hash_ = Fnv1a("");
    frames_ = 0;
    screen_ = start.screen;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        if (error) *error = "cannot write the replay file '" + path.string() + "'";
        return false;
    }
    Put(std::string(kMagic) + "\n");
    Put("seed " + std::to_string(start.seed) + "\n");
    Put("clock " + std::to_string(start.clockUnix) + "\n");
    Put("scene " + (start.scene.empty() ? std::string("-") : start.scene) + "\n");
    Put("screen " + std::to_string(int(start.screen.x)) + " " + std::to_string(int(start.screen.y)) + "\n");
    // The size goes before the bytes, so a stored file may hold newlines or lines that look like
    // records. Files the reader would refuse by name or size are left out.
    for (const auto& [name, bytes] : start.files) {
        if (!IsReplayFileName(name) || bytes.size() > kReplayMaxFileBytes) continue;
        Put("file " + name + " " + std::to_string(bytes.size()) + "\n");
        Put(bytes);
        Put("\n");
    }
    Put("frames\n");
    // Flushing brings a write error out now, while Open can still report it, rather than some
    // frames later.
    out_.flush();
    return bool(out_);
}

void ReplayWriter::Frame(const ReplayFrame& frame) {
    if (!out_.is_open()) return;
    // The events and any new screen size go before the "f" line, because the reader gathers them
    // until that line closes the frame.
    std::string text;
    for (const InputEvent& e : frame.events)
        if (EventFits(e) && e.text.size() <= kReplayMaxText) text += EventLine(e);
    // The size is written only when it changes: after 1280 720, a frame at 1920 1080 adds "s 1920
    // 1080" and the following frames at that size add nothing. A side below 1 is ignored and the
    // last size stays in force.
    if (frame.screen.x >= 1 && frame.screen.y >= 1 && (frame.screen.x != screen_.x || frame.screen.y != screen_.y)) {
        screen_ = frame.screen;
        text += "s " + std::to_string(int(screen_.x)) + " " + std::to_string(int(screen_.y)) + "\n";
    }
    text += "f " + Float(frame.delta) + "\n";
    Put(text);
    ++frames_;
}

bool ReplayWriter::Finish(std::string* error) {
    if (!out_.is_open()) {
        if (error) *error = "the replay file was never opened";
        return false;
    }
    const std::string end = "end " + std::to_string(frames_) + " " + HashText(hash_) + "\n";
    // Written straight to the stream and not through Put, since the hash covers only what comes
    // before this line.
    out_.write(end.data(), std::streamsize(end.size()));
    out_.close();
    // Checked after the close, because bytes still in the buffer are written there and can fail.
    if (out_.fail()) {
        if (error) *error = "cannot finish writing the replay file '" + path_.string() + "'";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- reading

bool ParseReplay(std::string_view bytes, Replay& out, std::string& error) {
    out = Replay{};
    size_t at = 0;
    int lineNo = 0;
    std::string_view line;
    // Every failure empties the result, so a caller does not get half a replay along with false.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        out = Replay{};
        return false;
    };
    // Steps to the next line and leaves the cursor alone when there is none. The line is a view
    // into the caller's bytes.
    auto next = [&]() {
        if (at >= bytes.size()) return false;
        size_t nl = bytes.find('\n', at);
        if (nl == std::string_view::npos) return false;  // a last line without its newline was cut short
        line = bytes.substr(at, nl - at);
        at = nl + 1;
        ++lineNo;
        return true;
    };
    auto cutShort = [&] {
        error = "the replay ends early, after line " + std::to_string(lineNo) + " (the session did not finish "
                "writing it, or the file was cut short)";
        out = Replay{};
        return false;
    };
    auto field = [&](std::string_view name, std::string_view& value) {
        if (!next()) return false;
        auto w = Words(line);
        if (w.size() < 2 || w[0] != name) return false;
        // Takes the rest of the line, not just the second word, so a scene name may contain spaces
        // and "screen 1280 720" gives "1280 720".
        value = line.substr(name.size() + 1);
        return true;
    };

    if (!next()) return bytes.empty() ? (error = "the replay file is empty", false) : cutShort();
    if (line != kMagic) return fail("not a replay of this game (or of another version of it)");
    std::string_view v;
    ReplayStart& s = out.start;
    if (!field("seed", v)) return at >= bytes.size() ? cutShort() : fail("expected 'seed N'");
    if (!Integer(v, s.seed)) return fail("the seed is not a number from 0 to 4294967295");
    if (!field("clock", v)) return at >= bytes.size() ? cutShort() : fail("expected 'clock UNIX-SECONDS'");
    if (!Integer(v, s.clockUnix) || s.clockUnix < 0 || s.clockUnix > 253402300799)
        return fail("the clock is not a moment from 1970 to 9999");
    if (!field("scene", v)) return at >= bytes.size() ? cutShort() : fail("expected 'scene NAME'");
    if (v.size() > 64) return fail("the scene name is too long");
    // Turns the "-" that Open writes for an unnamed scene back into an empty name.
    s.scene = v == "-" ? "" : std::string(v);
    if (!field("screen", v)) return at >= bytes.size() ? cutShort() : fail("expected 'screen WIDTH HEIGHT'");
    {
        auto w = Words(v);
        if (w.size() != 2 || !ScreenSide(w[0], s.screen.x) || !ScreenSide(w[1], s.screen.y))
            return fail("the screen is not two sizes from 1 to 65536");
    }
    size_t total = 0;
    for (;;) {
        if (!next()) return cutShort();
        if (line == "frames") break;
        auto w = Words(line);
        if (w.size() != 3 || w[0] != "file") return fail("expected 'file NAME BYTES' or 'frames'");
        size_t size = 0;
        if (!IsReplayFileName(w[1])) return fail("'" + std::string(w[1].substr(0, 64)) + "' is not a stored file's name");
        if (!Integer(w[2], size) || size > kReplayMaxFileBytes) return fail("the file's size is not a number up to 16 MiB");
        // Besides the number of files, all of them together may hold four times the limit of one,
        // which is 64 MiB.
        if (s.files.size() >= kReplayMaxFiles || total + size > kReplayMaxFileBytes * 4)
            return fail("too many stored files");
        for (const auto& f : s.files)
            if (f.first == w[1]) return fail("the file '" + std::string(w[1]) + "' comes twice");
        // One more byte than the size is needed for the newline after the contents. The size was
        // capped above, so adding 1 cannot overflow.
        if (bytes.size() - at < size + 1) return cutShort();
        if (bytes[at + size] != '\n') return fail("the file's bytes do not end where its size says");
        s.files.emplace_back(std::string(w[1]), std::string(bytes.substr(at, size)));
        total += size;
        // Jumps over the contents so they are not read as records; a file of 118 bytes moves the
        // cursor by 119.
        at += size + 1;
    }
    ReplayFrame pending;
    pending.screen = s.screen;
    for (;;) {
        // Remembered before the line is read, since the check sum covers the bytes up to the
        // closing line but not the line itself.
        const size_t lineStart = at;
        if (!next()) return cutShort();
        auto w = Words(line);
        if (w[0] == "end") {
            size_t frames = 0;
            if (w.size() != 3 || !Integer(w[1], frames)) return fail("expected 'end FRAMES HASH'");
            // The count, the leftover events, the hash and the end of the bytes are each checked,
            // so the closing line is accepted only as the last thing in a file whose contents
            // agree with it.
            if (frames != out.frames.size())
                return fail("the replay says it has " + std::to_string(frames) + " frames but holds " +
                            std::to_string(out.frames.size()));
            if (!pending.events.empty()) return fail("events after the last frame");
            if (w[2] != HashText(Fnv1a(bytes.substr(0, lineStart))))
                return fail("the replay's contents do not match its check sum (the file was changed or damaged)");
            if (at != bytes.size()) return fail("bytes after the end of the replay");
            return true;
        }
        if (w[0] == "f") {
            if (w.size() != 2 || !ReadFloat(w[1], pending.delta) || pending.delta < 0 || pending.delta > kReplayMaxDelta)
                return fail("a frame's length is not a number of seconds from 0 to 10");
            if (out.frames.size() >= kReplayMaxFrames) return fail("too many frames");
            out.frames.push_back(std::move(pending));
            pending = ReplayFrame{};
            // A moved-from frame is replaced with a new one, and the screen size is carried over
            // because the writer does not repeat it.
            pending.screen = out.frames.back().screen;
        } else if (w[0] == "s") {
            if (w.size() != 3 || !ScreenSide(w[1], pending.screen.x) || !ScreenSide(w[2], pending.screen.y))
                return fail("the screen is not two sizes from 1 to 65536");
        } else if (w[0] == "e") {
            InputEvent e;
            int kind = -1;
            // The kind is read as an int and checked before the cast: it is stored in a uint8_t,
            // where 256 would wrap to 0 and pass as KeyDown.
            if (w.size() != 7 || !Integer(w[1], kind) || kind < 0 || kind >= int(InputEvent::Kind::Count))
                return fail("expected an input event 'e KIND CODE SOURCE X Y TEXT'");
            e.kind = InputEvent::Kind(kind);
            // EventFits comes last because it needs the code and the text already read.
            if (!Integer(w[2], e.code) || !Integer(w[3], e.source) || !ReadFloat(w[4], e.at.x) ||
                !ReadFloat(w[5], e.at.y) || !Unhex(w[6], e.text) || !EventFits(e))
                return fail("an input event does not read");
            if (pending.events.size() >= kReplayMaxEventsPerFrame) return fail("too many input events in one frame");
            pending.events.push_back(std::move(e));
        } else {
            return fail("expected a frame, an input event, a screen size or the end");
        }
    }
}

bool ReadReplay(const std::filesystem::path& path, Replay& out, std::string& error) {
    std::string bytes, why;
    switch (ReadWholeFile(path, bytes, &why)) {
        case ReadStatus::Missing: error = "there is no replay file '" + path.string() + "'"; return false;
        case ReadStatus::Failed: error = "cannot read the replay file '" + path.string() + "': " + why; return false;
        case ReadStatus::Ok: break;
    }
    if (!ParseReplay(bytes, out, error)) {
        // Puts the path in front of the reason from ParseReplay, which knows only the bytes.
        error = "the replay file '" + path.string() + "' does not read: " + error;
        return false;
    }
    return true;
}

}  // namespace fw
