#pragma once
// Runs another program on the player's desktop with its arguments handed over one by one (posix_spawnp),
// never through a shell, so no text can become a second command. A runner is an interface so that tests
// put a recording one in its place.
#include <string>
#include <vector>

namespace fw {

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // argv[0] is the program, looked up on PATH. Returns its exit code, or -1 when it could not be started,
    // was killed, or ran past the runner's time limit.
    virtual int Run(const std::vector<std::string>& argv) = 0;
};

// The real runner: starts the program, waits up to `timeoutSeconds` for it and kills it past that, so a
// hanging desktop service never freezes the game.
class SpawnCommandRunner final : public CommandRunner {
public:
    explicit SpawnCommandRunner(double timeoutSeconds = 3.0) : timeoutSeconds_(timeoutSeconds) {}
    int Run(const std::vector<std::string>& argv) override;

private:
    double timeoutSeconds_;
};

}  // namespace fw
