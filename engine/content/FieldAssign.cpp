/*
 * Sets one field by wrapping the value in nested single-key objects and handing them to
 * JsonReader, whose collected errors decide the returned message.
 */
#include "engine/content/FieldAssign.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Component.h"

#include <vector>

namespace eng {

std::string assignField(Component& component, std::string_view path, const nlohmann::json& value)
{
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t dot = path.find('.', start);
        parts.emplace_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    for (const std::string& p : parts) {
        // Catches an empty path as well as a leading, trailing or doubled dot, since each leaves
        // an empty part.
        if (p.empty()) return "'" + std::string(path) + "' is not a field name";
        if (p.find_first_not_of("0123456789") == std::string::npos)
            return "'" + std::string(path) + "' names an array element: set the whole array";
    }
    // {"aim": {"range": value}}: records merge field by field, so only the named field changes.
    nlohmann::json fields = value;
    // Wraps from the last part outwards, so the first part ends up as the outermost key.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) fields = nlohmann::json{{*it, std::move(fields)}};

    ContentErrors errors;
    JsonReader reader("script", errors);
    reader.read(component, fields, "");
    if (!reader.references().empty()) return "'" + std::string(path) + "' is a reference: scripts cannot set those";
    // An empty string means success; otherwise only the first error is passed on.
    if (errors.empty()) return {};
    return std::string(path) + ": " + errors.list().front().reason;
}

nlohmann::json jsonOfWord(const std::string& word)
{
    // With exceptions turned off, a failed parse gives a discarded value, not a throw.
    nlohmann::json j = nlohmann::json::parse(word, nullptr, false);
    if (j.is_discarded()) return word;
    return j;
}

} // namespace eng
