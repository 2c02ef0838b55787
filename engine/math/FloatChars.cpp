#include "engine/math/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace eng {

namespace {

// A positive decimal: mantissa digits d0 d1 ... and the power of ten of d0.
struct Decimal {
    char digits[12];
    int count = 0;
    int exponent = 0;
};

bool readsBack(uint64_t mantissa, int power, float v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), power);
    return std::strtof(text, nullptr) == v;
}

Decimal toDecimal(uint64_t mantissa, int power)
{
    while (mantissa != 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        ++power;
    }
    Decimal d;
    d.count = std::snprintf(d.digits, sizeof d.digits, "%llu", static_cast<unsigned long long>(mantissa));
    d.exponent = power + d.count - 1;
    return d;
}

// The fewest significant digits that read back as v (finite, > 0) and, of
// those, the ones nearest to v: what std::to_chars prints.
Decimal shortest(float v)
{
    for (int precision = 1; precision <= 9; ++precision) {
        char text[40];
        std::snprintf(text, sizeof text, "%.*e", precision - 1, double(v));
        uint64_t mantissa = 0;
        const char* p = text;
        for (; *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + uint64_t(*p - '0');
        const int power = std::atoi(p + 1) - (precision - 1);
        if (readsBack(mantissa, power, v)) return toDecimal(mantissa, power);
        // Just above a power of two the gap below v is half the gap above, so
        // the nearest decimal of this length may miss while a neighbour reads back.
        if (readsBack(mantissa + 1, power, v)) return toDecimal(mantissa + 1, power);
        if (mantissa > 1 && readsBack(mantissa - 1, power, v)) return toDecimal(mantissa - 1, power);
    }
    // Nine significant digits always read back; not reached.
    char text[40];
    std::snprintf(text, sizeof text, "%.8e", double(v));
    return toDecimal(std::strtoull(text, nullptr, 10), 0);
}

void appendScientific(std::string& out, const Decimal& d)
{
    out += d.digits[0];
    if (d.count > 1) {
        out += '.';
        out.append(d.digits + 1, size_t(d.count - 1));
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    out += exponent;
}

void appendFixed(std::string& out, const Decimal& d, float magnitude)
{
    if (d.exponent >= d.count - 1) {
        // A whole number: every text of its length is equally short, so the
        // standard asks for the one nearest the value, which is the value itself.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", double(magnitude));
        out += whole;
    } else if (d.exponent >= 0) {
        out.append(d.digits, size_t(d.exponent + 1));
        out += '.';
        out.append(d.digits + d.exponent + 1, size_t(d.count - d.exponent - 1));
    } else {
        out += "0.";
        out.append(size_t(-d.exponent - 1), '0');
        out.append(d.digits, size_t(d.count));
    }
}

bool startsWithWord(const char* p, const char* last, const char* word)
{
    for (; *word; ++word, ++p) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the number that starts at first, or first when there is none.
// Sets special to the value of "inf", "infinity" and "nan" forms.
const char* scanNumber(const char* first, const char* last, bool& isSpecial, double& special)
{
    const char* p = first;
    bool negative = false;
    if (p != last && *p == '-') {
        negative = true;
        ++p;
    }
    isSpecial = false;
    if (startsWithWord(p, last, "inf")) {
        isSpecial = true;
        special = negative ? -HUGE_VAL : HUGE_VAL;
        return startsWithWord(p, last, "infinity") ? p + 8 : p + 3;
    }
    if (startsWithWord(p, last, "nan")) {
        isSpecial = true;
        special = std::copysign(std::nan(""), negative ? -1.0 : 1.0);
        const char* end = p + 3;
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (isDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') end = q + 1;
        }
        return end;
    }
    int digits = 0;
    while (p != last && isDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value)
{
    bool isSpecial = false;
    double special = 0.0;
    const char* end = scanNumber(first, last, isSpecial, special);
    if (end == first) return {first, std::errc::invalid_argument};
    if (isSpecial) {
        value = T(special);
        return {end, std::errc()};
    }
    const std::string text(first, end);
    errno = 0;
    const T parsed = sizeof(T) == sizeof(float) ? T(std::strtof(text.c_str(), nullptr))
                                                : T(std::strtod(text.c_str(), nullptr));
    // Overflow to infinity and underflow to zero are out of range; a tiny
    // value that still has a subnormal float is read.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == T(0))) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

} // namespace

std::to_chars_result toChars(char* first, char* last, float value, std::chars_format format)
{
    std::string out;
    if (std::signbit(value)) out += '-';
    const float magnitude = std::fabs(value);
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (magnitude == 0.0f) {
        out += format == std::chars_format::scientific ? "0e+00" : "0";
    } else {
        const Decimal d = shortest(magnitude);
        bool scientific = format == std::chars_format::scientific;
        // %g's choice with its default precision of six, as the standard library makes it.
        if (format == std::chars_format::general) scientific = d.exponent < -4 || d.exponent >= 6;
        if (scientific) appendScientific(out, d);
        else appendFixed(out, d, magnitude);
    }
    if (out.size() > size_t(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

std::from_chars_result fromChars(const char* first, const char* last, float& value)
{
    return parse(first, last, value);
}

std::from_chars_result fromChars(const char* first, const char* last, double& value)
{
    return parse(first, last, value);
}

} // namespace eng
