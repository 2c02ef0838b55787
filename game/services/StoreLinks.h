#pragma once
// Where the game points outside itself: the store page the rate buttons open
// and the address the profile page's feedback mail goes to. Kept together so a
// release build changes them in one place. Every part of a link is
// percent-encoded here, so no text (a player ID, a changed address) can add a
// query field or break out of its place; the platform then hands the finished
// link to the opener as one argument, never through a shell.
#include <string>
#include <string_view>

namespace StoreLinks {

// The game's package identifier on the store.
inline constexpr const char* kPackageId = "com.tessmoor.sniper";
// Feedback mail. The .example domain never delivers; the studio's real inbox
// replaces it before a store release.
inline constexpr const char* kSupportEmail = "support@tessmoor.example";

// Percent-encodes the UTF-8 bytes of `text`, keeping letters, digits, "-_.~"
// and the characters in `keep`; a space becomes %20.
inline std::string percentEncode(std::string_view text, std::string_view keep = {})
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                           u == '_' || u == '.' || u == '~' || keep.find(c) != std::string_view::npos;
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// "market://details?id=" followed by the package identifier.
inline std::string storePage() { return "market://details?id=" + percentEncode(kPackageId); }

// A mail link to `address` with its subject and body. The address keeps its
// "@"; anything that could start a query or a header in it is encoded.
inline std::string mailLink(std::string_view address, std::string_view subject, std::string_view body)
{
    return "mailto:" + percentEncode(address, "@") + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(body);
}

}  // namespace StoreLinks
