/*
 * Turns text into bounded numbers in two stages: a strict character check decides whether the text
 * is a number at all, then conversion and range checks decide whether it fits. The int overload
 * goes through the 64-bit one and the float parsers through parseDouble, so the rules live in one
 * place. The output argument is written only on success; on failure it keeps its old value and the
 * message is returned.
 */
#include "engine/math/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [-+]? digits [. digits] [e [-+]? digits], or .digits; nothing else (no
// spaces, hex, "inf" or "nan", which strtod would take).
bool decimalShape(std::string_view t)
{
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass while "-", "." and ""
    // do not.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        size_t exp = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == t.size();
}

std::string plain(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string rangeText(double lo, double hi) { return "out of range (" + plain(lo) + " to " + plain(hi) + ")"; }

} // namespace

bool isDecimalNumber(std::string_view text) { return decimalShape(text); }

bool isWholeNumber(std::string_view text)
{
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    return i < text.size() && std::all_of(text.begin() + long(i), text.end(), isDigit);
}

std::string parseInt(std::string_view text, int64_t& out, int64_t lo, int64_t hi)
{
    if (!isWholeNumber(text)) return "'" + std::string(text) + "' is not a whole number";
    // Reading text[0] is fine here because isWholeNumber has already refused empty text.
    const size_t i = text[0] == '-' ? 1 : 0;
    // Accumulate negatively so INT64_MIN fits; stop at the first overflow.
    int64_t v = 0;
    bool overflow = false;
    for (size_t j = i; j < text.size() && !overflow; ++j) {
        int d = text[j] - '0';
        // Tests before multiplying, since signed overflow is undefined. With v at
        // -922337203685477580, a digit 8 lands exactly on INT64_MIN, while 9 makes the bound
        // -922337203685477579 and stops.
        if (v < (INT64_MIN + d) / 10) overflow = true;
        else v = v * 10 - d;
    }
    if (!overflow && i == 0) {
        // 9223372036854775808 without a sign reaches INT64_MIN, which has no positive counterpart
        // to negate to.
        if (v == INT64_MIN) overflow = true;
        else v = -v;
    }
    if (overflow || v < lo || v > hi)
        return "'" + std::string(text) + "' is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
    out = v;
    return {};
}

std::string parseInt(std::string_view text, int& out, int lo, int hi)
{
    int64_t v = 0;
    std::string error = parseInt(text, v, lo, hi);
    // The cast cannot truncate, because lo and hi are ints themselves.
    if (error.empty()) out = int(v);
    return error;
}

std::string parseDouble(std::string_view text, double& out, double lo, double hi)
{
    if (!decimalShape(text)) return "'" + std::string(text) + "' is not a number";
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string s(text);
    // strtod leaves errno alone on success, so an old ERANGE would look like a failure.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return "'" + s + "' is not a number";
    // ERANGE also flags results too small to keep: 1e-400 is not 0.
    if (errno == ERANGE || !std::isfinite(v) || v < lo || v > hi) return "'" + s + "' is " + rangeText(lo, hi);
    out = v;
    return {};
}

std::string parseFloat(std::string_view text, float& out) { return parseFloat(text, out, -FLT_MAX, FLT_MAX); }

std::string parseFloat(std::string_view text, float& out, float lo, float hi)
{
    double v = 0;
    std::string error = parseDouble(text, v, lo, hi);
    if (!error.empty()) return error;
    // 1e-50 is an ordinary double and passes parseDouble, so it is caught here; a written zero
    // still passes.
    if (v != 0.0 && std::fabs(v) < FLT_MIN)
        return "'" + std::string(text) + "' is too small for a float (the smallest is " + plain(FLT_MIN) + ")";
    out = float(v);
    return {};
}

} // namespace eng
