#pragma once
// Plays the game the way a person does, from a script: turns the view with the mouse until the view ray
// hits an object, taps and holds keys, clicks interface buttons by name, holds on-screen buttons, types
// into text fields and waits for things to happen. Steps run one after another, frame by frame; each has a
// frame limit, and a step that runs out of frames fails loudly with its name and the reason.
//
//   Bot bot;
//   bot.AimAt("Car").TapKey(KeyCode::E).ClickButton("Start Button").WaitUntil("job started", [&] {...}, 300);
//   Bot::Result r = bot.Run(engine, 1.0f / 60, 60 * 60);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/bounds.h"

namespace fw {

class Bot {
public:
    using Condition = std::function<bool()>;
    using TargetFinder = std::function<Object*()>;

    struct Result {
        bool success = false;
        int frames = 0;      // frames the script ran
        int stepsDone = 0;
        std::string failedStep;  // empty on success
        std::string reason;
    };

    // ---- The script
    // Turns the view (mouse movement, as a player would) until the ray through the screen centre hits the
    // object or one of its children. Needs something that turns the camera with the mouse.
    Bot& AimAt(const std::string& objectName, int maxFrames = 600);
    Bot& AimAt(const std::string& description, TargetFinder target, int maxFrames = 600);
    // Walks (turning the view with the mouse and holding W, as a player would) along the navigation mesh
    // until the view's position is within `within` units of the target on the ground plane.
    Bot& WalkTo(const std::string& description, TargetFinder target, float within, int maxFrames = 60 * 30);
    // The key reads down for one frame.
    Bot& TapKey(KeyCode key);
    // The key is held for `frames` frames, then let go.
    Bot& HoldKey(KeyCode key, int frames);
    Bot& PressKey(KeyCode key);
    Bot& ReleaseKey(KeyCode key);
    // A mouse click at a screen point (pixels, origin lower-left): press, then release the next frame.
    Bot& ClickAt(Vec2 screenPoint);
    // A mouse click where the object shows on the screen through the main camera, once it is in front of
    // the camera and inside the screen.
    Bot& ClickOn(const std::string& description, TargetFinder target, int maxFrames = 120);
    // Presses the mouse where the object shows through the main camera and scrubs back and forth over it,
    // as a hand rubs, for up to `frames` frames or until `done` holds, then lets go.
    Bot& DragOn(const std::string& description, TargetFinder target, int frames, Condition done = {});
    // Clicks the named button (or toggle, drop-down, field) through the interface's pointer routing,
    // waiting until it can be clicked. Fails with the interface's reason (hidden, covered...).
    Bot& ClickButton(const std::string& name, int maxFrames = 120);
    // For things that may or may not come up (a consent form, a tip): waits up to `waitFrames` for the named
    // button to show and clicks it; carries on without it if it never shows.
    Bot& ClickIfShown(const std::string& name, int waitFrames);
    // Presses an on-screen button for `frames` frames, then lets go.
    Bot& HoldButton(const std::string& name, int frames, int maxFramesToAppear = 120);
    // Clicks the named text field, types the text, and presses Return when `submit`.
    Bot& TypeInto(const std::string& fieldName, const std::string& text, bool submit = true, int maxFrames = 120);
    Bot& WaitUntil(const std::string& description, Condition done, int maxFrames);
    // Waits until `done` holds or `frames` frames have passed, whichever comes first; never fails.
    Bot& WaitAtMost(const std::string& description, Condition done, int frames);
    Bot& WaitFrames(int frames);
    // A line in the bot's log, no frame spent.
    Bot& Note(const std::string& text);
    // Decides the next steps when it is reached, from what the game shows then (which job the customer
    // wants, whether the day is over): `build` adds steps to this bot as usual, and they run right after
    // this one, before the steps that were already planned. A `build` that ends with another Expand loops.
    Bot& Expand(const std::string& description, std::function<void(Bot&)> build);
    // What a player deals with whenever it comes up, whatever step the script is at (an ad to close): each
    // frame, before the step, `handle` runs; while it returns true it has taken the frame (it gave input or
    // is waiting for the thing to go) and the step waits, its frames uncounted.
    Bot& Whenever(const std::string& description, Condition handle);
    // Something the script's steps share and fill in as they run (the numbers read at the start, a count),
    // kept by the bot for as long as it lives.
    template <class T>
    T& Keep(T initial = T{}) {
        auto* held = new Held<T>(std::move(initial));
        kept_.emplace_back(held);
        return held->value;
    }

    // ---- Running
    // Feeds this frame's input; call once before each engine frame. False once the script has ended
    // (finished or failed).
    bool Tick();
    bool Finished() const { return current_ >= steps_.size() || failed_; }
    const Result& result() const { return result_; }
    // Runs the rest of the script on the engine, one frame of frameDelta after each tick, until it ends,
    // the game quits or frameLimit frames have run (which fails the run).
    Result Run(Engine& engine, float frameDelta, int frameLimit);

    // Where the bot reports what it does (each step as it starts, ends or fails). Silent when empty.
    std::function<void(const std::string&)> log;
    // Which object the view ray hits. By default what a physics ray hits (as the game's use ray does), and
    // where it hits no collider, the nearest visible shape. A game with other rules for "use" sets its own,
    // so the bot proves what the player gets.
    std::function<Object*(const Ray&)> viewHit;
    // Mouse movement per frame is at most this many pixels, as a hand would move it.
    float maxLookPixelsPerFrame = 60;

private:
    // Acted: done, and it gave input this tick that the game must see before the next step looks.
    enum class Status { Running, Done, Acted, Failed };
    struct Step {
        std::string name;
        int maxFrames = 0;
        int frames = 0;  // frames spent so far
        std::function<Status(Step&)> tick;
        std::string reason;  // why it is still waiting, or why it failed
        // A walk's memory: the nearest it has come, frames without getting nearer, and the corner it is
        // heading for to get round something in its way.
        float nearest = 1e30f;
        int framesWithoutGain = 0;
        bool detouring = false;
        Vec3 detour{};
        Bounds detourBox{};
    };
    Bot& Add(std::string name, int maxFrames, std::function<Status(Step&)> tick);
    Status TickAim(Step& step, const TargetFinder& target);
    Status TickWalk(Step& step, const TargetFinder& target, float within);
    static std::optional<Bounds> ObstacleAhead(Vec3 at, Vec3 towards, Object* target);
    static std::optional<Vec3> CornerAround(Vec3 at, Vec3 goal, const Bounds& box);
    Object* ViewHit(const Ray& ray) const;
    // Moves the mouse by (dx, dy) pixels and remembers the view it moved from, to learn the gain next tick.
    void Look(float dx, float dy, float yaw, float pitch);
    void Report(const std::string& line) const;

    struct HeldBase {
        virtual ~HeldBase() = default;
    };
    template <class T>
    struct Held : HeldBase {
        explicit Held(T v) : value(std::move(v)) {}
        T value;
    };
    std::vector<std::unique_ptr<HeldBase>> kept_;
    struct Interruption {
        std::string description;
        Condition handle;
        bool active = false;  // handling it now (reported once as it begins)
        int frames = 0;       // frames taken in a row
    };
    // An interruption that takes more frames in a row than this fails the run: it cannot be dealt with.
    static constexpr int kInterruptionFrames = 60 * 120;
    std::vector<Interruption> interruptions_;
    // Steps an Expand step adds go in here, right after it; past the end otherwise.
    std::optional<size_t> insertAt_;
    std::function<void(Bot&)> pendingExpansion_;

    std::vector<Step> steps_;
    size_t current_ = 0;
    // Steps finished and let go of (the numbering in the log goes on from them).
    size_t done_ = 0;
    static constexpr size_t kStepsKeptBehind = 2048;
    bool started_ = false;
    bool failed_ = false;
    Result result_;

    // What the aim has learnt of the look: degrees the view turns per pixel of mouse movement.
    struct AimState {
        float gainX = 0.2f, gainY = 0.2f;
        float lastDx = 0, lastDy = 0;
        float lastYaw = 0, lastPitch = 0;
        bool haveLast = false;
        int candidate = 0;
        int settledFrames = 0;
        float turned = 0;  // degrees the view has turned during this aim
    } aim_;
};

}  // namespace fw
