/*
 * Converts between JSON values and field values, with one overload for each type. Each reader
 * writes its target only after the whole value has passed, so a failed read leaves the old value
 * in place, and it returns the reason as text instead of throwing. The compound types build on the
 * simple ones: float goes through double, vectors and quaternions through readFloats, and layer
 * lists through the int reader. The writers choose forms that the readers accept, except that a
 * number that is not finite becomes null.
 */
#include "engine/content/JsonConvert.h"

#include "engine/math/FloatChars.h"
#include "engine/math/MathUtil.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <string_view>

namespace eng {

using Json = nlohmann::json;

std::string describeJson(const Json& j)
{
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + j.dump();
    case Json::value_t::string: {
        std::string s = j.get<std::string>();
        if (s.size() > 40) {
            // Cut between characters, not inside one: the dump below refuses broken UTF-8.
            size_t cut = 40;
            while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
            // A three-byte character at bytes 39 to 41 moves the cut back to 39, so it is dropped
            // whole.
            s = s.substr(0, cut) + "...";
        }
        // Content text need not be valid UTF-8; show what cannot be shown as U+FFFD.
        return "the string " + Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    case Json::value_t::array: return "an array of " + std::to_string(j.size());
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
    }
}

static std::string expected(const char* what, const Json& j) { return std::string("expected ") + what + ", got " + describeJson(j); }

std::string fromJson(const Json& j, bool& out)
{
    if (!j.is_boolean()) return expected("true or false", j);
    out = j.get<bool>();
    return {};
}

std::string fromJson(const Json& j, int& out)
{
    auto outOfRange = [&] {
        return j.dump() + " is out of range for an integer (" + std::to_string(INT_MIN) + " to " +
               std::to_string(INT_MAX) + ")";
    };
    // Unsigned values come first because is_number_integer is true for them too, and reading
    // 18446744073709551615 as signed would turn it into -1.
    if (j.is_number_unsigned()) {
        auto v = j.get<Json::number_unsigned_t>();
        if (v > Json::number_unsigned_t(INT_MAX)) return outOfRange();
        out = int(v);
        return {};
    }
    if (j.is_number_integer()) {
        auto v = j.get<Json::number_integer_t>();
        if (v < INT_MIN || v > INT_MAX) return outOfRange();
        out = int(v);
        return {};
    }
    if (j.is_number_float()) {
        double v = j.get<double>();
        // 1e3 is stored as a float but equals its floor, so it passes as 1000; 3.5 does not. NaN
        // fails here too, as it never equals itself.
        if (v != std::floor(v)) return expected("an integer", j);
        // Must come before the cast, because converting an out-of-range double to int is
        // undefined. Infinity equals its own floor and is stopped here.
        if (v < double(INT_MIN) || v > double(INT_MAX)) return outOfRange();
        out = int(v);
        return {};
    }
    return expected("an integer", j);
}

std::string fromJson(const Json& j, double& out)
{
    if (!j.is_number()) return expected("a number", j);
    double v = j.get<double>();
    // JSON text cannot spell infinity or NaN, but a value built in code can hold them.
    if (!std::isfinite(v)) return expected("a finite number", j);
    out = v;
    return {};
}

std::string fromJson(const Json& j, float& out)
{
    double v = 0;
    if (std::string e = fromJson(j, v); !e.empty()) return e;
    // 1e39 is a finite double but above the largest float, about 3.4e38, so it is refused before
    // narrowing.
    if (std::fabs(v) > double(FLT_MAX)) return j.dump() + " is out of range for a float";
    out = float(v);
    return {};
}

std::string fromJson(const Json& j, std::string& out)
{
    if (!j.is_string()) return expected("a string", j);
    out = j.get<std::string>();
    return {};
}

// Reads n floats from an array of exactly n numbers.
static std::string readFloats(const Json& j, float* out, size_t n, const char* shape)
{
    if (!j.is_array() || j.size() != n) return expected(shape, j);
    // Room for four, so n must not be larger. Filling this first keeps out unchanged when a later
    // element is bad.
    float tmp[4] = {};
    for (size_t i = 0; i < n; ++i) {
        if (std::string e = fromJson(j[i], tmp[i]); !e.empty())
            return "element " + std::to_string(i) + ": " + e;
    }
    for (size_t i = 0; i < n; ++i) out[i] = tmp[i];
    return {};
}

std::string fromJson(const Json& j, Vec2& out)
{
    float f[2];
    if (std::string e = readFloats(j, f, 2, "[x, y]"); !e.empty()) return e;
    out = Vec2(f[0], f[1]);
    return {};
}

std::string fromJson(const Json& j, Vec3& out)
{
    float f[3];
    if (std::string e = readFloats(j, f, 3, "[x, y, z]"); !e.empty()) return e;
    out = Vec3(f[0], f[1], f[2]);
    return {};
}

static int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string fromJson(const Json& j, Vec4& out)
{
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return expected("\"#RRGGBB\" or \"#RRGGBBAA\"", j);
        // Alpha starts at 1, so the six-digit form is opaque.
        float c[4] = {0, 0, 0, 1};
        // Runs three times for seven characters and four times for nine. "#FF8000" gives 1,
        // 128/255 (about 0.502), 0 and the default alpha 1.
        for (size_t k = 0; k * 2 + 1 < s.size(); ++k) {
            int hi = hexDigit(s[1 + 2 * k]), lo = hexDigit(s[2 + 2 * k]);
            if (hi < 0 || lo < 0) return expected("hexadecimal digits in a colour", j);
            c[k] = float(hi * 16 + lo) / 255.0f;
        }
        out = Vec4(c[0], c[1], c[2], c[3]);
        return {};
    }
    float f[4];
    if (std::string e = readFloats(j, f, 4, "[x, y, z, w] or a \"#RRGGBBAA\" colour"); !e.empty()) return e;
    out = Vec4(f[0], f[1], f[2], f[3]);
    return {};
}

std::string fromJson(const Json& j, Quat& out)
{
    // The element count picks the meaning: three numbers are Euler angles, four a quaternion.
    if (j.is_array() && j.size() == 3) {
        Vec3 e;
        if (std::string err = fromJson(j, e); !err.empty()) return err;
        out = Euler(e);
        return {};
    }
    float f[4];
    if (std::string e = readFloats(j, f, 4, "[x, y, z] Euler degrees or an [x, y, z, w] quaternion"); !e.empty())
        return e;
    // The constructor takes w first, while the JSON order is x, y, z, w.
    Quat q(f[3], f[0], f[1], f[2]);
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Guards the division below: a length near zero has no usable direction, and large components
    // can overflow the squared sum to infinity. [0, 0, 0, 2] has length 2 and becomes [0, 0, 0,
    // 1].
    if (!(len > 1e-6f) || !std::isfinite(len)) return "quaternion " + j.dump() + " has no direction (length 0)";
    // Leave unit quaternions bit for bit, so a written rotation reads back the same.
    out = std::fabs(len - 1.0f) < 1e-6f ? q : q / len;
    return {};
}

std::string fromJson(const Json& j, LayerMask& out)
{
    // Only whole-number JSON types count as bits; 3.0 is a float and falls through to the error at
    // the end, although the int reader would take it.
    if (j.is_number_integer() || j.is_number_unsigned()) {
        if (j.is_number_integer() && j.get<Json::number_integer_t>() == -1) {
            out.bits = 0xFFFFFFFFu;  // "everything", as masks are often written
            return {};
        }
        if (j.is_number_integer() && j.get<Json::number_integer_t>() < 0)
            return "layer mask " + j.dump() + " is negative";
        auto v = j.get<Json::number_unsigned_t>();
        if (v > 0xFFFFFFFFull) return "layer mask " + j.dump() + " has more than 32 bits";
        out.bits = uint32_t(v);
        return {};
    }
    if (j.is_array()) {
        uint32_t bits = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            int layer = 0;
            if (std::string e = fromJson(j[i], layer); !e.empty()) return "element " + std::to_string(i) + ": " + e;
            if (layer < 0 || layer > 31)
                return "element " + std::to_string(i) + ": layer " + std::to_string(layer) + " is not in 0..31";
            // The range check keeps the shift below 32, and the unsigned 1 makes layer 31 well
            // defined. [0, 3] gives 1 + 8 = 9, repeated layers change nothing, and an empty array
            // gives an empty mask.
            bits |= 1u << layer;
        }
        out.bits = bits;
        return {};
    }
    return expected("a layer mask (an int or an array of layers 0..31)", j);
}

// Judges the text alone and never looks at the disk.
bool isContentRelativePath(const std::string& path)
{
    if (path.empty()) return true;
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Only a whole part counts: "a/../b" is refused, while "a..b.png" is an ordinary name.
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // No drive letters or URLs; the engine's own mesh names ("mesh:box") are the one scheme.
    const size_t colon = path.find(':');
    // The second search starts after the five characters of "mesh:", so "mesh:box" passes, while
    // "mesh:a:b" and "C:/x.png" do not.
    return colon == std::string::npos || (path.rfind("mesh:", 0) == 0 && path.find(':', 5) == std::string::npos);
}

std::string fromJson(const Json& j, AssetPath& out)
{
    if (!j.is_string()) return expected("an asset path (a string)", j);
    std::string p = j.get<std::string>();
    if (!isContentRelativePath(p)) return "asset path '" + p + "' must be relative to content/ and stay inside it";
    out.path = std::move(p);
    return {};
}

Json toJson(float v)
{
    // JSON has no infinity or NaN. The number readers refuse null, so such a value does not read
    // back.
    if (!std::isfinite(v)) return nullptr;
    // Through the shortest text so 0.1f is written as 0.1, not 0.10000000149.
    std::string text = FormatFloat(v);
    // Starts from the plain widened value, which stands if the parse leaves d unwritten.
    double d = v;
    fromChars(text.data(), text.data() + text.size(), d);
    return d;
}

Json toJson(double v)
{
    if (!std::isfinite(v)) return nullptr;
    return v;
}

Json toJson(const Vec2& v) { return Json::array({toJson(v.x), toJson(v.y)}); }
Json toJson(const Vec3& v) { return Json::array({toJson(v.x), toJson(v.y), toJson(v.z)}); }
Json toJson(const Vec4& v) { return Json::array({toJson(v.x), toJson(v.y), toJson(v.z), toJson(v.w)}); }
// Always four numbers, so the reader takes them as a quaternion and not as Euler angles.
Json toJson(const Quat& q) { return Json::array({toJson(q.x), toJson(q.y), toJson(q.z), toJson(q.w)}); }

// Writes layer numbers in rising order, the array form that fromJson reads; no layers gives [].
Json toJson(const LayerMask& m)
{
    Json layers = Json::array();
    for (int i = 0; i < 32; ++i)
        if (m.contains(i)) layers.push_back(i);
    return layers;
}

} // namespace eng
