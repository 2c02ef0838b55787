#pragma once
// The clipboard that text fields copy to and paste from. Headless runs keep
// the text here; the windowed game's device layer installs the system's.
#include <string>

namespace eng {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string text() const { return text_; }
    virtual void setText(const std::string& text) { text_ = text; }

private:
    std::string text_;
};

} // namespace eng
