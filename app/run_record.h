#pragma once
// What a run keeps of itself besides the game: the replay it records or plays back, the fixed wall clock
// and seed that make it repeat, and its event log (every stored change and every line of the script's
// story, by frame). The state hash of the data folder closes the run's summary line.
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/input/replay_file.h"

namespace fw {
class Engine;
}

namespace app {

class RunRecord {
public:
    ~RunRecord();

    // Reads the replay to play (if any). False with the reason for a file that cannot be played.
    bool LoadReplay(const AppOptions& opt, std::string& error);
    const fw::Replay* Playing() const { return playing_ ? &replay_ : nullptr; }
    // Makes the data folder a replay starts from: a fresh temporary one (or an empty --data-dir) holding the
    // replay's stored files. False with the reason.
    bool PrepareReplayFolder(const AppOptions& opt, std::string& error);
    // Seeds the random generator and fixes the wall clock as the run asks: a replay's own, the command
    // line's, or for a seeded or recorded run without --clock a default (seeded) or the moment of the start
    // (recorded). A relaunch after a data reset keeps the clock running on.
    void SeedAndClock(const AppOptions& opt, bool firstLaunch);
    // Seeds the generator again once the script has written its starting state, so that the game starts
    // from the same generator whether that state was written by the script or by a replay.
    void SeedAgain();
    // Starts the replay file of a recorded run, from the data folder as the script left it.
    bool StartRecording(const AppOptions& opt, fw::Vec2 screen, std::string& error);
    bool Recording() const { return writer_ != nullptr; }
    // Starts the event log.
    bool StartEventLog(const AppOptions& opt, std::string& error);

    // Around the input of a frame: what the window and the bot hand in is kept for the replay.
    void BeginInput();
    void EndInput();
    // Before the frame is played, during a replay: hands its input over. False once the replay is over.
    bool PlayFrame(fw::Engine& engine, float& delta);
    // After a recorded frame was played.
    void FrameDone(float delta, fw::Vec2 screen);
    // A line of the script's story. The summary line is held back to be closed by the state hash.
    void Say(const std::string& line);
    bool HoldsSummary(const std::string& line) const { return line.rfind("summary:", 0) == 0; }

    // Finishes the replay file and the event log and prints the summary line with the state hash. False
    // if the replay file could not be finished.
    bool Finish(bool printSummary);
    size_t FramePlayed() const { return nextFrame_; }

private:
    fw::Replay replay_;
    bool playing_ = false;
    size_t nextFrame_ = 0;
    std::filesystem::path replayFolder_;  // a temporary folder of our own, removed at the end
    uint32_t seed_ = 0;
    bool seeded_ = false;
    std::unique_ptr<fw::ReplayWriter> writer_;
    std::vector<fw::InputEvent> frameEvents_;
    std::unique_ptr<std::ofstream> eventLog_;
    std::string summary_;
    bool finished_ = false;
};

}  // namespace app
