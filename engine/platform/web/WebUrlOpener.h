#pragma once
// Opens links from the page: http(s) in a new tab, mailto and market through
// the browser, which hands them to the mail app or the store.
#include "engine/platform/UrlOpener.h"

namespace eng {

class WebUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace eng
