#pragma once
// JSON pointers (RFC 6901) name the place of a value in a content file:
// "/objects/3/components/1/fields/damage". Every content error carries one.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// base + "/" + token, with '~' and '/' in the token escaped.
std::string jsonPathJoin(std::string_view base, std::string_view token);
std::string jsonPathJoin(std::string_view base, size_t index);

} // namespace eng
