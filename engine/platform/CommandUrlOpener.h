#pragma once
// Opens a link by starting a program with the link as its only argument
// (xdg-open on desktop Linux). The program is started directly, never through
// a shell, so nothing in the link is interpreted.
#include "engine/platform/UrlOpener.h"

#include <sys/types.h>

#include <vector>

namespace eng {

class CommandUrlOpener : public UrlOpener {
public:
    // `program` is looked up on PATH unless it contains a slash. With
    // waitForExit the call returns after the program ends (tests); otherwise the
    // program runs on and is reaped later.
    explicit CommandUrlOpener(std::string program = "xdg-open", bool waitForExit = false);
    ~CommandUrlOpener() override;

    bool open(const std::string& url) override;
    const std::string& program() const { return program_; }

private:
    void reap();

    std::string program_;
    bool wait_;
    std::vector<pid_t> running_;
};

} // namespace eng
