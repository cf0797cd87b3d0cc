#pragma once
// The window's mode as the game asks for it: full screen, or a window of a given size. The game asks here
// (it never sees the window itself); the front end's window takes the request at its next event pump and
// applies it. Without a window (headless runs, tests) a request is kept and nothing else happens.
#include <optional>
#include <utility>
#include <vector>

namespace fw {

struct DisplayModeRequest {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool operator==(const DisplayModeRequest&) const = default;
};

class DisplayMode {
public:
    static void Request(const DisplayModeRequest& mode) {
        pending_ = mode;
        last_ = mode;
    }
    // The request not yet applied, taken out by the window.
    static std::optional<DisplayModeRequest> TakePending() { return std::exchange(pending_, std::nullopt); }
    // The latest request (the window's start-up size until the game asks).
    static const DisplayModeRequest& Last() { return last_; }
    // The window sizes a player can pick, smallest first.
    static const std::vector<std::pair<int, int>>& WindowSizes() {
        static const std::vector<std::pair<int, int>> sizes = {
            {1024, 600}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}};
        return sizes;
    }
    static void Reset() {
        pending_.reset();
        last_ = {};
    }

private:
    static inline std::optional<DisplayModeRequest> pending_;
    static inline DisplayModeRequest last_;
};

}  // namespace fw
