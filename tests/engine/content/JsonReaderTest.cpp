// Field values through reflection: JSON in, JSON out, and every way a value
// can be wrong.
#include "ContentTestTypes.h"

#include "engine/content/FieldSchema.h"
#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

using contenttest::Fields;
using contenttest::Mode;
using contenttest::Stage;
using Json = nlohmann::json;

namespace {

// Reads into `f` in place, so fields not named in the JSON keep what the caller set. The start
// path "/fields" is put before each field name, which is why the expected error paths below begin
// with it.
eng::ContentErrors readInto(Fields& f, const Json& fields)
{
    eng::ContentErrors errors;
    eng::JsonReader reader("test.json", errors);
    reader.read(f, fields, "/fields");
    return errors;
}

// Only used to explain a failed check, with one error to a line.
std::string allErrors(const eng::ContentErrors& errors)
{
    std::string out;
    for (const auto& e : errors.list()) out += e.text() + "\n";
    return out;
}

} // namespace

TEST(JsonReader, WriteThenReadKeepsEveryFieldKind)
{
    Fields a;
    a.flag = true;
    a.hitPoints = -42;
    // As a double, 0.1f is 0.10000000149. The last check of this test needs the writer to find the
    // shortest number that still reads back as the same float.
    a.speed = 0.1f;
    a.precise = 1.0 / 3.0;
    a.title = "Tess \"moor\" \u00e9";
    a.uv = {0.25f, -1};
    a.offset = {1.5f, 2, -3};
    a.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    a.turn = eng::Euler(10, 20, 30);
    // Layer 31 is the top bit, giving 0x80000101, which would turn negative if it passed through a
    // signed 32-bit integer.
    a.mask.bits = (1u << 0) | (1u << 8) | (1u << 31);
    a.clip = {"audio/shot.wav"};
    a.mode = Mode::Auto;
    a.stage = {3, 0.5f, "first", {1, 2, 3}};
    // One stage has an empty list, and the fields below hold an empty string and an empty row, so
    // empty values have to survive the trip as well.
    a.stages = {{1, 2.0f, "a", {}}, {2, 3.0f, "b", {7, 8}}};
    a.names = {"x", "", "z"};
    a.switches = {true, false, true};
    a.grid = {{1}, {}, {2, 3}};

    Json written = eng::JsonWriter().write(a);
    Fields b;
    eng::ContentErrors errors = readInto(b, written);
    EXPECT_TRUE(errors.empty()) << allErrors(errors);
    // Comparing the two documents covers all written fields at once, but a field left out by the
    // writer would be absent from both. The direct checks on `b` below catch that for the fields
    // they name.
    EXPECT_EQ(eng::JsonWriter().write(b), written);

    EXPECT_EQ(b.hitPoints, -42);
    EXPECT_EQ(b.speed, 0.1f);
    EXPECT_EQ(b.precise, 1.0 / 3.0);
    EXPECT_EQ(b.title, a.title);
    EXPECT_EQ(b.turn, a.turn);
    EXPECT_EQ(b.mask, a.mask);
    EXPECT_EQ(b.mode, Mode::Auto);
    ASSERT_EQ(b.stages.size(), 2u);
    EXPECT_EQ(b.stages[1].values, (std::vector<int>{7, 8}));
    EXPECT_EQ(b.stage.label, "first");
    EXPECT_EQ(b.switches, a.switches);
    EXPECT_EQ(b.grid, a.grid);
    EXPECT_EQ(written["speed"].dump(), "0.1");  // shortest form, not 0.10000000149
}

TEST(JsonReader, MissingFieldsKeepTheirValuesAndRecordsMerge)
{
    Fields f;
    // The JSON names only the label, so count 5, weight 2 and the list {9} must stay. A record is
    // merged field by field, not replaced.
    f.stage = {5, 2.0f, "keep", {9}};
    auto errors = readInto(f, Json::parse(R"({"speed": 4, "stage": {"label": "new"}})"));
    EXPECT_TRUE(errors.empty()) << allErrors(errors);
    EXPECT_EQ(f.speed, 4.0f);
    EXPECT_EQ(f.hitPoints, 100);
    EXPECT_EQ(f.stage.count, 5);
    EXPECT_EQ(f.stage.label, "new");
    EXPECT_EQ(f.stage.values, std::vector<int>{9});
}

TEST(JsonReader, AcceptsTheShorterForms)
{
    Fields f;
    // The last two digits of the colour are alpha, 0x80 = 128 of 255. Three numbers for a turn are
    // angles in degrees, and a list for a mask names layers, so [0, 8] sets bits 0 and 8, or
    // 0x101. 1e3 is parsed as a floating-point number, yet it is accepted for an integer because
    // its value is whole.
    auto errors = readInto(f, Json::parse(R"({
        "tint": "#FF000080", "turn": [0, 90, 0], "mask": [0, 8], "hitPoints": 1e3, "uv": [1, 2]
    })"));
    EXPECT_TRUE(errors.empty()) << allErrors(errors);
    EXPECT_FLOAT_EQ(f.tint.x, 1.0f);
    EXPECT_FLOAT_EQ(f.tint.w, 128.0f / 255.0f);
    EXPECT_LT(eng::Angle(f.turn, eng::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(f.mask.bits, 0x101u);
    EXPECT_EQ(f.hitPoints, 1000);

    // A mask of -1 means all 32 layers. The first read left alpha at about 0.5, so the 1.0 below
    // shows that a six-digit colour sets alpha rather than keeping the old one.
    readInto(f, Json::parse(R"({"mask": -1, "tint": "#336699"})"));
    EXPECT_EQ(f.mask.bits, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(f.tint.w, 1.0f);
}

// `path` must match exactly, while `reason` need only occur somewhere in the message.
struct BadValue {
    const char* fields;
    const char* path;
    const char* reason;
};

TEST(JsonReader, BadValuesNameTheirPathAndReason)
{
    // The numbers sit past different limits: 3000000000 exceeds the int maximum of 2147483647, the
    // 23-digit value does not fit 64 bits either, and 1e39 fits a double but not a float. In the
    // long text the one-byte "a" shifts the two-byte letters, so a cut after an even number of
    // bytes would split one. Errors inside lists of records carry the index in the path, whereas a
    // bad vector element is named in the reason.
    const BadValue cases[] = {
        {R"({"hp": 5})", "/fields/hp", "unknown field 'hp' on Fields; known: flag, hitPoints, speed"},
        {R"({"hitPonts": 5})", "/fields/hitPonts", "(did you mean 'hitPoints'?)"},
        {R"({"hitPoints": "many"})", "/fields/hitPoints", "expected an integer, got the string \"many\""},
        {R"({"hitPoints": 3.5})", "/fields/hitPoints", "expected an integer, got the number 3.5"},
        {R"({"hitPoints": 3000000000})", "/fields/hitPoints", "out of range for an integer"},
        {R"({"hitPoints": -3000000000})", "/fields/hitPoints", "out of range for an integer"},
        {R"({"hitPoints": 99999999999999999999999})", "/fields/hitPoints", "out of range for an integer"},
        {R"({"speed": 1e39})", "/fields/speed", "out of range for a float"},
        {R"({"speed": null})", "/fields/speed", "expected a number, got null"},
        {R"({"flag": 1})", "/fields/flag", "expected true or false"},
        {R"({"title": 7})", "/fields/title", "expected a string"},
        {R"({"offset": [1, 2]})", "/fields/offset", "expected [x, y, z], got an array of 2"},
        {R"({"offset": [1, "a", 3]})", "/fields/offset", "element 1: expected a number"},
        {R"({"tint": "#GG0000"})", "/fields/tint", "hexadecimal"},
        {R"({"tint": "red"})", "/fields/tint", "\"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"turn": [0, 0, 0, 0]})", "/fields/turn", "length 0"},
        {R"({"mask": [40]})", "/fields/mask", "layer 40 is not in 0..31"},
        {R"({"mask": 8589934592})", "/fields/mask", "more than 32 bits"},
        {R"({"clip": "../secret.wav"})", "/fields/clip", "must be relative to content/"},
        {R"({"clip": "/etc/passwd"})", "/fields/clip", "must be relative to content/"},
        {R"({"mode": "fast"})", "/fields/mode", "unknown value 'fast'; known: semi, burst, auto"},
        {R"({"mode": 1})", "/fields/mode", "expected one of semi, burst, auto"},
        {R"({"stage": 3})", "/fields/stage", "expected an object"},
        {R"({"stage": {"cont": 1}})", "/fields/stage/cont",
         "unknown field 'cont' in 'stage' of Fields (did you mean 'count'?); known: count, weight, label, values"},
        {R"({"stages": {"count": 1}})", "/fields/stages", "expected an array"},
        {R"({"stages": [{}, {"count": "x"}]})", "/fields/stages/1/count", "expected an integer"},
        {R"({"stages": [{"extra": 1}]})", "/fields/stages/0/extra", "unknown field 'extra' in 'stages' of Fields"},
        {R"({"grid": [[1], [2, "x"]]})", "/fields/grid/1/1", "expected an integer"},
        {R"({"switches": [true, 1]})", "/fields/switches/1", "expected true or false"},
        // A long text is shortened between characters, never inside one.
        {R"({"hitPoints": "aддддддддддддддддддддддддд"})", "/fields/hitPoints",
         "got the string \"aддддддддддддддддддд...\""},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.fields);
        Fields f;
        auto errors = readInto(f, Json::parse(c.fields));
        // Exactly one error each: a bad value must not set off further complaints. It is fatal
        // because the next line takes the first entry.
        ASSERT_EQ(errors.count(), 1u) << allErrors(errors);
        const eng::ContentError& e = errors.list()[0];
        EXPECT_EQ(e.file, "test.json");
        EXPECT_EQ(e.path, c.path);
        EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
    }
}

TEST(JsonReader, TextThatIsNotUtf8IsShownNotThrown)
{
    Fields f;
    // Built directly, since the JSON parser would already reject these bytes. The library's dump()
    // throws on invalid UTF-8 by default, so the message needs another way to show them: each bad
    // byte becomes U+FFFD, written EF BF BD.
    auto errors = readInto(f, Json{{"hitPoints", std::string("x\xff\xfe")}});
    ASSERT_EQ(errors.count(), 1u) << allErrors(errors);
    EXPECT_NE(errors.list()[0].reason.find("got the string \"x\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos)
        << errors.list()[0].reason;
}

TEST(JsonReader, ABadValueLeavesTheFieldAndTheRestStillApply)
{
    Fields f;
    // Three of the four entries fail, and speed, which comes after two of them, must still be set.
    // The offset has good numbers around the bad one but stays (0, 0, 0), so a vector is stored
    // whole or not at all.
    auto errors = readInto(f, Json::parse(R"({"hitPoints": "x", "offset": [1, "y", 3], "speed": 4, "oops": 1})"));
    EXPECT_EQ(errors.count(), 3u);
    EXPECT_EQ(f.hitPoints, 100);
    EXPECT_EQ(f.offset, eng::Vec3(0, 0, 0));
    EXPECT_EQ(f.speed, 4.0f);

    // With no object to look into, the error is reported at the start path itself.
    auto notAnObject = readInto(f, Json::array());
    ASSERT_EQ(notAnObject.count(), 1u);
    EXPECT_EQ(notAnObject.list()[0].path, "/fields");
}

TEST(FieldSchema, ListsNamesAndKindsIncludingNestedAndElements)
{
    Fields f;
    // The schema comes from running the object's own reflect() with a special reflector, so it
    // needs a live object but no JSON.
    auto schema = eng::FieldSchema::of([&](eng::Reflector& r) { f.reflect(r); });
    std::string text = eng::FieldSchema::describe(schema);
    EXPECT_NE(text.find("hitPoints: int\n"), std::string::npos) << text;
    EXPECT_NE(text.find("mode: enum(semi|burst|auto)\n"), std::string::npos) << text;
    // The list is empty in a fresh object, yet its element fields are described. Each level of
    // nesting is indented by two spaces, and "[]" stands for an element.
    EXPECT_NE(text.find("stages: array\n  []: record\n    count: int\n"), std::string::npos) << text;
    EXPECT_NE(text.find("grid: array\n  []: array\n    []: int\n"), std::string::npos) << text;
    EXPECT_TRUE(f.stages.empty());  // looked at, then shrunk back
}
