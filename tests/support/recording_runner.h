#pragma once
// A command runner that runs nothing: it records each command line and answers with a set exit code, and
// takes the package's session hand-off for the life of the guard.
#include <string>
#include <vector>

#include "platform/services/command_runner.h"
#include "platform/services/local_notifications.h"

namespace fwtest {

class RecordingRunner final : public fw::CommandRunner {
public:
    int Run(const std::vector<std::string>& argv) override {
        calls.push_back(argv);
        return exitCode;
    }
    std::vector<std::vector<std::string>> calls;
    int exitCode = 0;
};

// Installs the runner with the hand-off on; puts the package back as a fresh launch has it when done.
struct SessionHandOffGuard {
    explicit SessionHandOffGuard(fw::CommandRunner& runner, bool on = true) {
        fw::LocalNotifications::SetSessionRunner(&runner);
        fw::LocalNotifications::SetSessionHandOff(on);
    }
    ~SessionHandOffGuard() { fw::LocalNotifications::Reset(); }
};

}  // namespace fwtest
