#pragma once
// The rules for turning JSON values into field values and back. Reading
// returns an empty string when it worked, else what is wrong with the value
// ("expected an integer, got 3.5"); the caller adds file and path.
//
//   bool          true / false
//   int           an integer in range (1e3 is fine, 3.5 is not)
//   float/double  any finite number in range
//   string        a string
//   Vec2/Vec3     [x, y] / [x, y, z]
//   Vec4, colour  [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA"
//   Quat          [x, y, z] Euler degrees or [x, y, z, w]
//   LayerMask     an int (bits) or an array of layer numbers 0..31
//   AssetPath     a path relative to content/, never leaving it
#include "engine/core/Reflector.h"

#include <nlohmann/json.hpp>

#include <string>

namespace eng {

std::string fromJson(const nlohmann::json& j, bool& out);
std::string fromJson(const nlohmann::json& j, int& out);
std::string fromJson(const nlohmann::json& j, float& out);
std::string fromJson(const nlohmann::json& j, double& out);
std::string fromJson(const nlohmann::json& j, std::string& out);
std::string fromJson(const nlohmann::json& j, Vec2& out);
std::string fromJson(const nlohmann::json& j, Vec3& out);
std::string fromJson(const nlohmann::json& j, Vec4& out);
std::string fromJson(const nlohmann::json& j, Quat& out);
std::string fromJson(const nlohmann::json& j, LayerMask& out);
std::string fromJson(const nlohmann::json& j, AssetPath& out);

// Whether a content-relative path stays inside content/ (no leading '/', no
// '..' part, no backslash); empty is fine.
bool isContentRelativePath(const std::string& path);

// "a string", "the number 3.5", "an array of 2", ... for messages.
std::string describeJson(const nlohmann::json& j);

nlohmann::json toJson(float v);   // shortest form: 0.1 stays 0.1
nlohmann::json toJson(double v);
nlohmann::json toJson(const Vec2& v);
nlohmann::json toJson(const Vec3& v);
nlohmann::json toJson(const Vec4& v);
nlohmann::json toJson(const Quat& q);
nlohmann::json toJson(const LayerMask& m);

} // namespace eng
