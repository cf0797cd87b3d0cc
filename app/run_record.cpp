/*
 * Makes a run repeatable: it fixes the seed and the clock, records input frame by frame or feeds a
 * recording back to the engine, and logs stored changes. For a replay, LoadReplay must come before
 * PrepareReplayFolder and SeedAndClock, which use what it read, and PlayFrame then hands out the
 * frames. For a recording, SeedAndClock must come before StartRecording; the input tap fills a
 * list that FrameDone passes to the writer. Finish closes the outputs and hashes the stored state,
 * so that two runs can be compared.
 */
#include "app/run_record.h"

#include <cstdio>
#include <random>

#include "app/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/storage/stored_state.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Escapes quotes, backslashes and newlines, so a stored string stays on one line of the log: a"b
// becomes "a\"b".
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

// Changes made while there is no live time are logged as frame 0.
uint64_t FrameNow() { return fw::gLiveTime ? fw::gLiveTime->frameCount : 0; }

}  // namespace

// The observer holds a raw pointer to the log stream and the tap one to frameEvents_, so both are
// detached before the members go. Only a temporary folder is ever kept in replayFolder_, so a
// folder given with --data-dir is not deleted.
RunRecord::~RunRecord() {
    fw::Prefs::SetChangeObserver({});
    fw::InputTap::Stop();
    if (!replayFolder_.empty()) {
        std::error_code ec;
        fs::remove_all(replayFolder_, ec);
    }
}

bool RunRecord::LoadReplay(const AppOptions& opt, std::string& error) {
    if (opt.replay.empty()) return true;
    if (!fw::ReadReplay(opt.replay, replay_, error)) return false;
    // An empty scene name is accepted and leaves the first scene as it is. playing_ is set only
    // after this check, so a refused file does not count as a replay.
    if (!replay_.start.scene.empty() && (!FindScene(replay_.start.scene) || replay_.start.scene == "Boot")) {
        error = "the replay file '" + opt.replay + "' starts in a scene this game does not have ('" +
                replay_.start.scene + "')";
        return false;
    }
    playing_ = true;
    return true;
}

bool RunRecord::PrepareReplayFolder(const AppOptions& opt, std::string& error) {
    fs::path folder;
    if (opt.dataDir.empty()) {
        // A replay never plays in the player's own folder.
        folder = fw::MakeTempDataFolder();
        if (folder.empty()) {
            error = "no temporary folder for the replay; pass --data-dir";
            return false;
        }
        replayFolder_ = folder;
    } else {
        folder = opt.dataDir;
        // Files already there would mix with the recorded ones and could make the run go
        // differently.
        if (!fw::ReadStoredState(folder).empty()) {
            error = "--data-dir '" + opt.dataDir + "' holds stored progress; a replay starts from its own files, "
                    "in an empty folder";
            return false;
        }
    }
    fw::DataFolder::Set(folder);
    for (const auto& [name, bytes] : replay_.start.files) {
        std::string why;
        if (!fw::AtomicWriteFile(fw::DataFolder::Path() / name, bytes, &why)) {
            error = "cannot write the replay's stored file " + name + ": " + why;
            return false;
        }
    }
    if (!replay_.start.scene.empty()) SetFirstScene(replay_.start.scene);
    return true;
}

// A replay's own values win; otherwise the options do, and gaps are filled. "--seed 7" alone gives
// the default clock, "--record" alone gives a random seed and the present time, and with none of
// these both are left alone.
void RunRecord::SeedAndClock(const AppOptions& opt, bool firstLaunch) {
    std::optional<uint32_t> seed = opt.seed;
    std::optional<int64_t> clock = opt.clockStart;
    if (playing_) {
        seed = replay_.start.seed;
        clock = replay_.start.clockUnix;
    } else {
        // A recording always knows its seed and its clock, so that it plays back the same.
        if (!seed && !opt.record.empty()) seed = std::random_device{}();
        // Tests opt.seed, not seed: a seed drawn just above for a recording must not pull the
        // clock to the default date.
        if (!clock && opt.seed) clock = kDefaultClock;
        if (!clock && !opt.record.empty()) clock = fw::Clock::NowUnix();
    }
    if (seed) {
        seed_ = *seed;
        seeded_ = true;
        fw::Random::Seed(*seed);
    }
    // On a relaunch the clock is not set back to its start, while the seed is applied again.
    if (clock && firstLaunch) fw::Clock::Set(*clock);
}

void RunRecord::SeedAgain() {
    if (seeded_) fw::Random::Seed(seed_);
}

// Takes the starting state as it is at this moment, so it must run before play changes the stored
// files. seed_ is what SeedAndClock left.
bool RunRecord::StartRecording(const AppOptions& opt, fw::Vec2 screen, std::string& error) {
    if (opt.record.empty()) return true;
    fw::ReplayStart start;
    start.seed = seed_;
    start.clockUnix = fw::Clock::NowUnix();
    start.scene = FirstSceneName();
    start.screen = screen;
    start.files = fw::ReadStoredState(fw::DataFolder::Path());
    writer_ = std::make_unique<fw::ReplayWriter>();
    if (!writer_->Open(opt.record, start, &error)) {
        // Without a writer, FrameDone and Finish treat the run as not recorded.
        writer_.reset();
        return false;
    }
    return true;
}

bool RunRecord::StartEventLog(const AppOptions& opt, std::string& error) {
    if (opt.eventLog.empty()) return true;
    eventLog_ = std::make_unique<std::ofstream>(opt.eventLog, std::ios::binary | std::ios::trunc);
    if (!*eventLog_) {
        eventLog_.reset();
        error = "cannot write the event log '" + opt.eventLog + "'";
        return false;
    }
    std::ofstream* log = eventLog_.get();
    // A null value means a deletion, and a null value with an empty key means that everything was
    // deleted.
    fw::Prefs::SetChangeObserver([log](std::string_view key, const fw::Prefs::Value* value) {
        *log << "frame " << FrameNow() << " ";
        if (!value) {
            *log << (key.empty() ? std::string("delete all") : "delete " + std::string(key)) << "\n";
            return;
        }
        *log << "set " << key << " ";
        if (const auto* i = std::get_if<int32_t>(value)) *log << *i;
        else if (const auto* f = std::get_if<float>(value)) {
            char buf[32];
            // Nine significant digits are enough to give back any float exactly; 0.1f is written
            // as 0.100000001.
            std::snprintf(buf, sizeof buf, "%.9g", double(*f));
            *log << buf;
        } else *log << Quoted(std::get<std::string>(*value));
        *log << "\n";
    });
    return true;
}

void RunRecord::BeginInput() {
    if (writer_) fw::InputTap::Start(&frameEvents_);
}

void RunRecord::EndInput() { fw::InputTap::Stop(); }

// Returns false once the frames run out, leaving delta untouched. The recorded screen size is set
// first, so the events are applied to the same screen as in the recording.
bool RunRecord::PlayFrame(fw::Engine& engine, float& delta) {
    if (nextFrame_ >= replay_.frames.size()) return false;
    const fw::ReplayFrame& f = replay_.frames[nextFrame_++];
    engine.SetScreenSize(f.screen);
    for (const fw::InputEvent& e : f.events) fw::ApplyInputEvent(e, engine);
    delta = f.delta;
    return true;
}

void RunRecord::FrameDone(float delta, fw::Vec2 screen) {
    if (!writer_) return;
    writer_->Frame({delta, screen, std::move(frameEvents_)});
    // A moved-from vector has no promised content, so it is cleared before the next frame's events
    // are added.
    frameEvents_.clear();
}

void RunRecord::Say(const std::string& line) {
    if (eventLog_) *eventLog_ << "frame " << FrameNow() << " say " << line << "\n";
    // A later summary line replaces an earlier one, so Finish prints the last.
    if (HoldsSummary(line)) summary_ = line;
}

bool RunRecord::Finish(bool printSummary) {
    // A second call does nothing and returns true, whatever the first returned.
    if (finished_) return true;
    finished_ = true;
    bool ok = true;
    fw::InputTap::Stop();
    if (writer_) {
        std::string error;
        if (!writer_->Finish(&error)) {
            std::fprintf(stderr, "ferrowind: %s\n", error.c_str());
            ok = false;
        } else {
            std::printf("ferrowind: %ld frames recorded to %s\n", writer_->Frames(), writer_->Path().c_str());
        }
    }
    // The hash is taken from the data folder, so changes still in memory must be written first.
    if (auto* prefs = fw::Prefs::CurrentIfOpen()) prefs->FlushIfDirty();
    const std::string hash = fw::HashText(fw::StoredStateHash(fw::DataFolder::Path()));
    if (eventLog_) {
        *eventLog_ << "frame " << FrameNow() << " state " << hash << "\n";
        // The observer goes before the stream it writes to is destroyed.
        fw::Prefs::SetChangeObserver({});
        eventLog_.reset();
    }
    if (printSummary) {
        std::string line = summary_.empty() ? std::string("summary:") : summary_;
        // A replay of 600 frames with no summary line prints "summary: replayed 600 frames state"
        // and then the hash.
        if (playing_) line += " replayed " + std::to_string(nextFrame_) + " frames";
        std::printf("%s state %s\n", line.c_str(), hash.c_str());
        std::fflush(stdout);
    }
    return ok;
}

}  // namespace app
