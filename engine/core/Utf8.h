#pragma once
// UTF-8 checks for text that arrives from outside (typing, the clipboard).
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Bytes of the whole, well-formed character starting at `at`; 0 if none starts there
// (a continuation byte, a bad lead byte, a cut-off or overlong sequence).
size_t sequenceAt(std::string_view text, size_t at);
bool valid(std::string_view text);
// Latin-1 bytes as UTF-8.
std::string fromLatin1(std::string_view text);

} // namespace eng::utf8
