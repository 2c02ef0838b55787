#pragma once
// Numbers written by people (scripts, command lines): the whole text is one
// decimal number and it fits its type, or the answer says why not. Nothing is
// cut or rounded silently: "1e3" is not an int, "12.7" is not an int, "0x10"
// is not a number, and a float that would become infinite or lose every digit
// (1e39, 1e-50) is out of range. Each returns an empty string when it worked.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Whether the text is written as a decimal number ([-+]digits[.digits][e[-+]digits]),
// whatever its size: tells a number out of range from a word that is no number.
bool isDecimalNumber(std::string_view text);
// Whether the text is an optional '-' and decimal digits only.
bool isWholeNumber(std::string_view text);

// An optional '-' and decimal digits, within [lo, hi].
std::string parseInt(std::string_view text, int64_t& out, int64_t lo = INT32_MIN, int64_t hi = INT32_MAX);
std::string parseInt(std::string_view text, int& out, int lo = INT32_MIN, int hi = INT32_MAX);
// Decimal with an optional point and exponent, finite, within [lo, hi].
std::string parseDouble(std::string_view text, double& out, double lo = -1.7976931348623157e308,
                        double hi = 1.7976931348623157e308);
// As parseDouble, and representable as a 32-bit float: not beyond its range,
// and not so small that it would read as 0 (or lose its precision) when it is not 0.
std::string parseFloat(std::string_view text, float& out);
std::string parseFloat(std::string_view text, float& out, float lo, float hi);

} // namespace eng
