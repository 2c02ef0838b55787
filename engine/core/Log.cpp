/*
 * Sends each message to the newest live LogCapture of the calling thread, or to standard error if
 * there is none, and counts errors per thread.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {

// Per thread so parallel tests never see each other's messages.
static thread_local LogCapture* t_capture = nullptr;
static thread_local int t_errors = 0;

static void emit(const char* level, const std::string& message)
{
    std::string line = std::string(level) + message;
    if (t_capture) t_capture->append(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void logInfo(const std::string& message) { emit("", message); }
void logWarning(const std::string& message) { emit("warning: ", message); }
void logError(const std::string& message)
{
    // Counted even when a capture takes the text.
    ++t_errors;
    emit("error: ", message);
}

int loggedErrorCount() { return t_errors; }

LogCapture::LogCapture() : previous_(t_capture) { t_capture = this; }
// Restores the saved pointer, so nested captures must end in reverse order.
LogCapture::~LogCapture() { t_capture = previous_; }

} // namespace eng
