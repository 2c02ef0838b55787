/*
 * Checks a link's scheme against a fixed list and returns a copy with control characters escaped,
 * or an empty string and a reason.
 */
#include "engine/platform/UrlOpener.h"

#include <array>
#include <cstdio>

namespace eng {

std::string UrlOpener::sanitize(std::string_view url, std::string* reason)
{
    auto refuse = [&](const std::string& why) {
        if (reason) *reason = why;
        return std::string();
    };
    size_t colon = url.find(':');
    // Text with no colon, or starting with one, has no scheme to check.
    if (colon == std::string_view::npos || colon == 0) return refuse("the link has no scheme");
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '-' || c == '.';
        if (!ok) return refuse("the link has no scheme");
        // Only this copy is lowercased for the comparison, so "HTTPS:" is accepted and keeps its
        // case in the result.
        scheme += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    static const std::array<const char*, 4> allowed = {"http", "https", "mailto", "market"};
    bool known = false;
    for (const char* a : allowed) known = known || scheme == a;
    if (!known) return refuse("scheme '" + scheme + "' is not one the game opens");
    if (colon + 1 == url.size()) return refuse("the link is empty after its scheme");

    std::string out;
    out.reserve(url.size());
    for (char c : url) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get escaped.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            // Room for the percent sign, two hex digits and the terminator: a newline becomes %0A.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", unsigned(u));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace eng
