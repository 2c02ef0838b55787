#pragma once
// Headless runs and tests: remembers every link instead of opening it.
#include "engine/platform/UrlOpener.h"

#include <vector>

namespace eng {

class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override
    {
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

} // namespace eng
