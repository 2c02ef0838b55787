#pragma once
// Opens a link outside the game (the store page, the feedback mail). The
// platform checks the link before it gets here; implementations only open it.
#include <string>
#include <string_view>

namespace eng {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False if the link could not be handed over.
    virtual bool open(const std::string& url) = 0;

    // The link with its scheme checked: http, https, mailto or market. Control
    // characters, which no valid link contains, are percent-encoded; everything
    // else passes unchanged. Empty if the link is refused (reason says why).
    static std::string sanitize(std::string_view url, std::string* reason = nullptr);
};

} // namespace eng
