#pragma once
// The world every test runs in: a fresh engine with a temporary data folder and fresh stored settings, a
// fixed frame step, the shared random generator seeded, the wall clock set to a known moment, and the log
// captured. Helpers step frames or seconds and press keys the way the front end would.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace fw {

class TestWorld {
public:
    struct Options {
        uint32_t seed = 1;
        int64_t clockUnix = 1767225600;  // 2026-01-01 00:00:00 UTC
        float frameDelta = 1.0f / 60.0f;
        Vec2 screenSize{1280, 720};
        bool logToConsole = false;
    };

    TestWorld();
    explicit TestWorld(const Options& options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return *engine_; }
    const std::filesystem::path& dataFolder() const { return folder_; }
    float frameDelta() const { return options_.frameDelta; }

    // Runs frames of frameDelta real seconds each.
    void Step(int frames = 1);
    // Runs frames until the predicate holds (checked after each frame); false if maxFrames ran out first.
    bool StepUntil(int maxFrames, const std::function<bool()>& done);
    // Runs frames until this much game time has passed (false when the time scale keeps it from passing
    // within maxFrames).
    bool StepSeconds(float gameSeconds, int maxFrames = 60 * 60 * 30);
    // Runs frames until this much real time has passed.
    void StepRealSeconds(float realSeconds);

    // Keys as the front end delivers them: held keys read down in the next frame.
    void PressKey(KeyCode key) { Input::PressKey(key); }
    void ReleaseKey(KeyCode key) { Input::ReleaseKey(key); }
    // Presses the key for one frame and releases it, stepping two frames.
    void TapKey(KeyCode key);

    // Clicks a named interface button through the real pointer routing and runs a frame so its effects
    // settle; false (with the reason in Ui::LastFailure()) when it cannot be clicked.
    bool ClickButton(const std::string& name);
    // Presses and releases at a screen point (pixels, origin lower-left) and runs a frame.
    void TapAt(Vec2 screenPoint);

    // Turns the player's view to look at the centre of the object (its collider's bounds when it has one):
    // through the first-person controller when there is one, else by turning the main camera.
    // False when there is nothing to turn.
    bool AimAt(const Object& target);

    // Tears the engine down and starts a fresh one on the same data folder (a restart of the game).
    void Restart();

private:
    void StartEngine();
    Options options_;
    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace fw
