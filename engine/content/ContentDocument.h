#pragma once
// A content file read and parsed once: its text stays for error locations.
#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace eng {

struct ContentDocument {
    std::string file;                       // the name errors use: "prefabs/enemy.json"
    std::string text;
    nlohmann::json root;
    bool ok = false;                        // read and parsed
    std::vector<ContentError> readErrors;   // why not, with lines
};

} // namespace eng
