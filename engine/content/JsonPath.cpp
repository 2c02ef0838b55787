/*
 * Appends one step to a JSON pointer, escaping text character by character: "a/b~c" under "/x"
 * gives "/x/a~1b~0c".
 */
#include "engine/content/JsonPath.h"

namespace eng {

std::string jsonPathJoin(std::string_view base, std::string_view token)
{
    std::string out;
    out.reserve(base.size() + token.size() + 1);
    out.append(base);
    out.push_back('/');
    for (char c : token) {
        if (c == '~') out.append("~0");
        else if (c == '/') out.append("~1");
        else out.push_back(c);
    }
    return out;
}

// An index is digits only, so it needs no escaping.
std::string jsonPathJoin(std::string_view base, size_t index)
{
    std::string out(base);
    out.push_back('/');
    out.append(std::to_string(index));
    return out;
}

} // namespace eng
