/*
 * Gives a test its own engine and drives it frame by frame with a fixed delta. The constructor
 * points process-wide state (data folder, settings, clock, log) at this world and the destructor
 * puts it back, so two worlds must not be alive at once. The stepping helpers run frames and then
 * wait for the file writer, while the input helpers inject an event and step so that the engine
 * takes it in.
 */
#include "platform/testing/test_world.h"

#include <system_error>

#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_writer.h"
#include "platform/storage/prefs.h"
#include "platform/core/camera.h"
#include "platform/physics/collider.h"
#include "platform/player/first_person_controller.h"
#include "platform/ui/ui.h"
#include "platform/window/display_mode.h"

namespace fw {

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(const Options& options) : options_(options) {
    folder_ = MakeTempDataFolder();
    ContentErrors::Clear();
    // No window here: the window's mode starts where a fresh one would.
    DisplayMode::Reset();
    Log::SetKeepOn(true);
    Log::SetConsole(options_.logToConsole);
    Log::StartCapture();
    StartEngine();
}

// Shared by the constructor and Restart, so a restart reseeds the generator with the same seed and
// reads the settings from the folder again.
void TestWorld::StartEngine() {
    DataFolder::Set(folder_);
    DataFolder::Path();  // claims the fresh folder as the game's own
    Prefs::SetCurrent(std::make_unique<Prefs>(folder_)).Load();
    Random::Seed(options_.seed);
    engine_ = std::make_unique<Engine>();
    engine_->SetScreenSize(options_.screenSize);
    Clock::Set(options_.clockUnix);
}

TestWorld::~TestWorld() {
    // The engine flushes the settings as it stops, so it must go while the current Prefs and the
    // folder are still in place.
    engine_.reset();
    Prefs::ResetCurrent();
    // Nothing may still be writing into the folder when it goes.
    FileWriter::Instance().Wait();
    DataFolder::Set({});
    Clock::UseSystem();
    Log::StopCapture();
    Log::SetEnabled(true);
    Log::SetKeepOn(false);
    Log::SetConsole(true);
    std::error_code ec;
    // With the error code a failed removal does not throw out of the destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

void TestWorld::Restart() {
    // Kept as the new starting time, so the restarted game goes on from this moment instead of
    // jumping back to the first one.
    int64_t now = Clock::NowUnix();
    // Stopping the engine flushes the settings, as quitting the game does.
    engine_.reset();
    Prefs::ResetCurrent();
    options_.clockUnix = now;
    StartEngine();
}

// Tests look at the files right after stepping: the frames' commits have landed by then.
void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(options_.frameDelta);
    FileWriter::Instance().Wait();
}

// The predicate runs before the wait for the file writer, so it should not depend on files the
// frame has just saved.
bool TestWorld::StepUntil(int maxFrames, const std::function<bool()>& done) {
    for (int i = 0; i < maxFrames; ++i) {
        engine_->Frame(options_.frameDelta);
        if (done()) {
            FileWriter::Instance().Wait();
            return true;
        }
    }
    FileWriter::Instance().Wait();
    return false;
}

bool TestWorld::StepSeconds(float gameSeconds, int maxFrames) {
    // The small slack absorbs rounding in the summed deltas, which could otherwise cost one extra
    // frame. With 0 seconds no frame runs and the result is true.
    double target = engine_->time().time + gameSeconds - 1e-6;
    for (int i = 0; i < maxFrames; ++i) {
        if (engine_->time().time >= target) break;
        engine_->Frame(options_.frameDelta);
    }
    FileWriter::Instance().Wait();
    return engine_->time().time >= target;
}

void TestWorld::StepRealSeconds(float realSeconds) {
    // No frame limit here: the loop counts on unscaled time growing, so the frame delta must be
    // above 0.
    double target = engine_->time().unscaledTime + realSeconds - 1e-6;
    while (engine_->time().unscaledTime < target) engine_->Frame(options_.frameDelta);
    FileWriter::Instance().Wait();
}

void TestWorld::TapKey(KeyCode key) {
    Input::PressKey(key);
    Step(1);
    Input::ReleaseKey(key);
    Step(1);
}

}  // namespace fw

namespace fw {

bool TestWorld::ClickButton(const std::string& name) {
    bool ok = Ui::ClickButton(name);
    // The frame runs even when the click failed, so time moves on either way.
    Step(1);
    return ok;
}

bool TestWorld::AimAt(const Object& target) {
    Vec3 point = target.transform.Position();
    if (auto* collider = target.GetComponent<Collider>()) point = collider->bounds().center;
    if (auto* controller = engine_->FindObjectOfType<FirstPersonController>()) {
        controller->LookAt(point);
        return true;
    }
    if (Camera* cam = Camera::Main()) {
        cam->transform().LookAt(point);
        return true;
    }
    return false;
}

void TestWorld::TapAt(Vec2 screenPoint) {
    Ui::PressAt(screenPoint);
    Ui::ReleaseAt(screenPoint);
    Step(1);
}

}  // namespace fw
