#pragma once
// Strict JSON parsing for content files, with limits so that a hostile file
// fails with a message instead of exhausting the stack or the memory, and a
// way back from a JSON pointer to the line it came from.
#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct JsonLimits {
    size_t maxBytes = size_t(32) << 20;   // per file
    int maxDepth = 64;                    // nested objects and arrays
    size_t maxElements = 100000;          // per array or object
};

struct TextPosition {
    int line = 0;     // 1-based; 0 when not found
    int column = 0;   // 1-based
};

class JsonParser {
public:
    // Parses `text` into `out`. Problems (syntax with line and column,
    // duplicate keys, limits) go to `errors` under `file`; false when the
    // text could not be read as a whole.
    static bool parse(std::string_view text, const std::string& file, nlohmann::json& out, ContentErrors& errors,
                      const JsonLimits& limits = {});

    // Where the values at the given pointers start in `text`. A pointer that
    // names nothing gives the position of its nearest existing parent.
    static std::vector<TextPosition> locate(std::string_view text, const std::vector<std::string>& pointers);

    static TextPosition positionAt(std::string_view text, size_t offset);
};

} // namespace eng
