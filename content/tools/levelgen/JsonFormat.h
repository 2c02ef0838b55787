#pragma once
// Writes generated content as readable and compact JSON: short objects and
// arrays of plain values on one line, object keys in the order a reader
// looks for them (name first, children last).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

std::string formatJson(const nlohmann::json& value);

// Writes a generated file whole or not at all: the text goes to a temporary
// file beside it that then replaces it, so a game reading content meanwhile
// never sees half a scene. Creates the folder; throws with the path on failure.
void writeContentFile(const std::filesystem::path& file, const std::string& text);
