/*
 * Starts one child process per link and collects its exit status, either by blocking in open or by
 * a later sweep of running_ on the next open or at destruction.
 */
#include "engine/platform/CommandUrlOpener.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace eng {

CommandUrlOpener::CommandUrlOpener(std::string program, bool waitForExit)
    : program_(std::move(program)), wait_(waitForExit)
{
}

CommandUrlOpener::~CommandUrlOpener() { reap(); }

void CommandUrlOpener::reap()
{
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // Zero means the child still runs. Its pid means it has just been collected, and an error
        // leaves nothing to wait for, so both drop the entry.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool CommandUrlOpener::open(const std::string& url)
{
    reap();
    std::string program = program_;
    std::string link = url;
    // argv takes writable pointers, hence the two string copies.
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logError("cannot start '" + program_ + "' to open a link: " + std::strerror(rc));
        return false;
    }
    if (!wait_) {
        running_.push_back(pid);
        return true;
    }
    int status = 0;
    // A signal can cut the wait short, so EINTR tries again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        logError("'" + program_ + "' could not open the link (exit status " +
                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
        return false;
    }
    return true;
}

} // namespace eng
