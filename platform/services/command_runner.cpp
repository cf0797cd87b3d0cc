/*
 * Starts a program straight from an argument list with its streams tied to /dev/null, then polls
 * for its end until the time limit passes. Run blocks the calling thread meanwhile. An exit code
 * comes back as it is; a failed start, a death by signal or a timeout gives -1.
 */
#include "platform/services/command_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace fw {

int SpawnCommandRunner::Run(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's own strings, so nothing is copied; the null after them marks the
    // end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child's output would only clutter the game's console.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("Could not start " + argv[0] + ": " + std::strerror(rc));
        return -1;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds_);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, which falls through to the deadline check.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // This wait collects the killed child, which would otherwise stay behind as a zombie.
            waitpid(pid, &status, 0);
            Log::Warning(argv[0] + " did not finish in time and was stopped");
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace fw
