#include "engine/platform/web/WebUrlOpener.h"

#include <emscripten.h>

namespace {

// A pop-up blocker may refuse the tab (no gesture in this frame): false then.
EM_JS(int, tessmoor_open_url, (const char* url), {
    const link = UTF8ToString(url);
    if (/^https?:/i.test(link)) return window.open(link, "_blank", "noopener") ? 1 : 0;
    window.location.href = link;
    return 1;
});

} // namespace

namespace eng {

bool WebUrlOpener::open(const std::string& url) { return tessmoor_open_url(url.c_str()) != 0; }

} // namespace eng
