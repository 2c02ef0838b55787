// The float text helper must print and read exactly as the desktop's standard
// library does, so the browser build, which lacks those functions, writes the
// same save data and labels.
#include "engine/math/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The 128 characters hold the longest fixed output: the largest float has 39 digits before the
// point, and the smallest subnormal needs about 47 characters. No terminator is written, so the
// string is cut at the returned pointer.
std::string mine(float v, std::chars_format f)
{
    char buf[128];
    auto r = eng::toChars(buf, buf + sizeof buf, v, f);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

std::string standard(float v, std::chars_format f)
{
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, v, f);
    return std::string(buf, r.ptr);
}

constexpr std::chars_format kFormats[] = {std::chars_format::general, std::chars_format::fixed,
                                          std::chars_format::scientific};

} // namespace

TEST(FloatChars, PrintsAsTheStandardLibrary)
{
    // 16777217 has no float of its own and rounds to 16777216, the point from which whole numbers
    // are no longer all representable.
    const float table[] = {0.0f, -0.0f, 1.0f, 0.1f, 0.12f, 500.0f, -2.5f, 1.0f / 3.0f, 100000.0f, 123456.0f,
                           999999.0f, 1e6f, 1234567.0f, 16777216.0f, 16777217.0f, 1e10f, 1e15f, 1.5e17f,
                           0.0001f, 0.00001f, 1.2345e-5f, 3.4028235e38f, 1.17549435e-38f, 1e-45f,
                           std::numeric_limits<float>::denorm_min(), 8388608.0f, 33554432.0f, 0.3f, 2.0f / 3.0f,
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (float v : table)
        for (auto f : kFormats) EXPECT_EQ(mine(v, f), standard(v, f)) << v << " format " << int(f);

    // Every exponent range, from subnormals to the largest floats, and the
    // powers of two whose lower gap is half the upper one.
    std::mt19937 random(20);
    for (int i = 0; i < 60000; ++i) {
        // The mask clears the sign and the lowest exponent bit, so the exponent field stays below
        // 255 and the value is never infinite or NaN. A NaN would fail the equality check below.
        float v = std::bit_cast<float>(uint32_t(random()) & 0x7f7fffffu);
        // One value in three has a zero mantissa and an exponent field from 1 to 254, which makes
        // it an exact power of two.
        if (i % 3 == 0) v = std::bit_cast<float>(uint32_t(random() % 254 + 1) << 23);
        // Prints the bit pattern, which identifies the float exactly when a case fails.
        for (auto f : kFormats) ASSERT_EQ(mine(v, f), standard(v, f)) << std::bit_cast<uint32_t>(v) << " format " << int(f);
        float back = 0;
        std::string text = mine(v, std::chars_format::general);
        auto r = eng::fromChars(text.data(), text.data() + text.size(), back);
        // The reader must use up the whole text and return the very same float, so the shortest
        // form loses nothing.
        ASSERT_EQ(r.ptr, text.data() + text.size());
        ASSERT_EQ(back, v) << text;
    }
}

TEST(FloatChars, TooSmallABufferIsReported)
{
    // "0.125" needs five characters and there is room for three.
    char buf[3];
    auto r = eng::toChars(buf, buf + sizeof buf, 0.125f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    // On failure the pointer is the end of the buffer, as with std::to_chars.
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(FloatChars, ReadsAsTheStandardLibrary)
{
    // What is read, where reading stops, and which errors: the standard's syntax,
    // which has no leading '+', white space or hex prefix.
    const char* table[] = {"0",       "-0",      "1.5",     ".5",      "5.",        "-.5e-3",   "1e",     "1e+",
                           "1E5",     "1e-5x",   "+1",      " 1",      "",          "-",        ".",      "e5",
                           "0x1p3",   "inf",     "-Infinity", "INFx",  "nan",       "nan(12_a)", "nan(",  "-nan",
                           "1e40",    "-1e40",   "1e-50",   "1e-40",   "3.4028235e38", "0.1000000000000000055511151231257827",
                           "123456789012345678901234567890", "00012", "1.17549435e-38"};
    for (const char* text : table) {
        const std::string s = text;
        // Both start from the same odd value, so a failed read that changes its output on one side
        // only shows up as a difference.
        float a = 7.0f, b = 7.0f;
        auto ra = eng::fromChars(s.data(), s.data() + s.size(), a);
        auto rb = std::from_chars(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(ra.ptr - s.data(), rb.ptr - s.data()) << '"' << s << '"';
        EXPECT_EQ(ra.ec, rb.ec) << '"' << s << '"';
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(b)) {
            EXPECT_TRUE(std::isnan(a)) << s;
        } else {
            // Compared by bits because 0 == -0 would hide a lost sign.
            EXPECT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b)) << '"' << s << '"';
        }

        // Repeated for double, whose limits differ: 1e40 and 1e-50 are out of range for float but
        // ordinary here.
        double da = 7.0, db = 7.0;
        auto rda = eng::fromChars(s.data(), s.data() + s.size(), da);
        auto rdb = std::from_chars(s.data(), s.data() + s.size(), db);
        EXPECT_EQ(rda.ptr - s.data(), rdb.ptr - s.data()) << '"' << s << '"';
        EXPECT_EQ(rda.ec, rdb.ec) << '"' << s << '"';
        if (!std::isnan(db)) {
            EXPECT_EQ(da, db) << '"' << s << '"';
        }
    }
}
