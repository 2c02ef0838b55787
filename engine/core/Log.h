#pragma once
// Messages for developers on standard error. Errors are also counted so tests
// and tools can tell that something went wrong.
#include <string>

namespace eng {

void logInfo(const std::string& message);
void logWarning(const std::string& message);
void logError(const std::string& message);

// Number of errors logged by this thread so far.
int loggedErrorCount();
// While a capture is alive, messages go to it instead of standard error.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::string& text() const { return text_; }
    void append(const std::string& line) { text_ += line; text_ += '\n'; }

private:
    LogCapture* previous_;
    std::string text_;
};

} // namespace eng
