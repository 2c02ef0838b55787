#pragma once
// Writes generated content as readable and compact JSON: short objects and
// arrays of plain values on one line, object keys in the order a reader
// looks for them (name first, children last).
#include <nlohmann/json.hpp>

#include <string>

std::string formatJson(const nlohmann::json& value);
