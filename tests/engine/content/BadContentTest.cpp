// Hostile and mistaken content: every problem is reported with its file,
// JSON path, reason and line, loading carries on, and nothing crashes.
#include "ContentTestTypes.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <map>

using namespace contenttest;

namespace {

// What remains of a load once its engine and scene are gone. Both members are held by value, so
// tests can inspect them after build() returns.
struct Outcome {
    eng::ContentErrors errors;
    size_t created = 0;
};

// Builds `main` (a scene or prefab file) with the other files available.
Outcome build(const std::string& mainText, const std::map<std::string, std::string>& files = {},
              const eng::JsonLimits& limits = {})
{
    // The whole load runs in memory: register types, add texts, plan, create, then link. A new
    // registry, engine and library per call keep one case from affecting the next.
    eng::TypeRegistry types;
    registerContentTestTypes(types);
    eng::Engine engine(types);
    // The folder is not meant to exist, so a path resolves through the texts added below, and a
    // prefab left out of files is a missing prefab.
    eng::ContentLibrary library("/nonexistent/content");
    // Set before the texts are added and loaded, so a test's own limits apply to all of them.
    library.limits = limits;
    // The main text gets this name even when it holds no valid scene, which is why most cases
    // expect their error in scenes/Test.json.
    library.addText("scenes/Test.json", mainText);
    for (const auto& [path, text] : files) library.addText(path, text);
    auto scene = engine.makeScene("Test", -1);
    Outcome out;
    eng::ContentLoader loader(types, library, out.errors);
    // create() is reached just when plan() accepts the document, and it gets the full planned
    // count, so one call builds everything. After a refused plan the scene stays empty.
    if (loader.plan(library.load("scenes/Test.json"))) loader.create(*scene, loader.plannedCount());
    // Runs even when nothing was created. Objects exist by now, so a reference may point to one
    // that comes later in the file. The callback returns the first root with the given name; null
    // leads to the "no object at the scene root" error.
    loader.finish([&](std::string_view name) -> eng::GameObject* {
        for (auto& r : scene->roots())
            if (r->name() == name) return r.get();
        return nullptr;
    });
    out.created = loader.createdCount();
    return out;
}

// One indented line per error, for failure messages.
std::string listed(const eng::ContentErrors& errors)
{
    std::string s;
    for (const auto& e : errors.list()) s += "  " + e.text() + "\n";
    return s;
}

// Takes one or more objects separated by commas; the first is /objects/0 in reported paths.
std::string scene(const std::string& objects) { return R"({"scene": "Test", "objects": [)" + objects + "]}"; }
// Makes two roots: A with a Target at /objects/0, and U with the Links under test at /objects/1,
// hence the /objects/1/components/0/fields prefix in the cases. Relative paths start from U: ".."
// is the scene root, "../A" is A, and "../.." has left the scene.
std::string links(const std::string& fields)
{
    return R"({"name": "A", "components": [{"type": "Target"}]}, {"name": "U", "components": [{"type": "Links", "fields": )" +
           fields + "}]}";
}
// Depth counts the arrays, the empty innermost one included: nested(3) is [[[]]].
std::string nested(int depth)
{
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}
std::string manyNames(size_t n)
{
    std::string s = "[";
    // The comma goes before each element but the first, since a trailing one would be a syntax
    // error: manyNames(2) is ["n","n"].
    for (size_t i = 0; i < n; ++i) s += i ? ",\"n\"" : "\"n\"";
    return s + "]";
}

// File and path must match exactly, the reason just in part, so the wording around it may change.
// An empty path stands for a problem with the file as a whole, such as a syntax error, where there
// is no value to point at.
struct BadFile {
    const char* what;
    std::string text;
    std::map<std::string, std::string> files;
    std::string file;     // where the error is reported
    std::string path;
    std::string reason;   // a part of the reason
    int line = 0;         // checked when set
};

} // namespace

TEST(BadContent, EachProblemIsReportedWithFilePathReasonAndLine)
{
    // The prefab's child is an instance of the same prefab, so expanding it would never end. The
    // error is expected at that inner use, in the prefab's own file.
    const std::string loop = R"({"prefab": {"name": "L", "children": [{"prefab": "prefabs/loop.json"}]}})";
    // The 65th level is refused: seven levels down to "grid", then 58 arrays in it.
    std::string deepPath = "/objects/0/components/0/fields/grid";
    // Levels count containers from the document down: root object 1, objects array 2, object 3,
    // components 4, component 5, fields 6, and grid's outer array 7. So 7 + 58 = 65 is the first
    // level over the limit, although the text goes on to 100 arrays.
    for (int i = 0; i < 58; ++i) deepPath += "/0";
    // Has a Fields component and no children, so overrides aimed at a Gun child or a Target
    // component find nothing.
    const std::string fieldsPrefab = R"({"prefab": {"name": "P", "components": [{"type": "Fields"}]}})";
    // The cases go from text that does not parse, through objects, components, fields, references
    // and bindings, to size limits and prefabs. The stray comma and the hp inside a prefab both
    // sit on the third line of their text. The huge array has 100001 elements, so index 100000 is
    // the first one refused. In the array of bindings the first is good and the second is not,
    // which shows that the path names the failing element.
    const BadFile cases[] = {
        {"malformed JSON", "{\"scene\": \"Test\",\n \"objects\": [\n  {\"name\": \"A\",}\n]}", {}, "scenes/Test.json",
         "", "syntax error", 3},
        {"text after the document", R"({"scene": "Test"} x)", {}, "scenes/Test.json", "", "expected end of input", 1},
        {"empty file", "", {}, "scenes/Test.json", "", "unexpected end of input"},
        {"NaN is not JSON", scene(R"({"components": [{"type": "Fields", "fields": {"speed": NaN}}]})"), {},
         "scenes/Test.json", "", "syntax error"},
        {"number overflow", scene(R"({"components": [{"type": "Fields", "fields": {"speed": 1e999}}]})"), {},
         "scenes/Test.json", "", "number overflow"},
        {"neither scene nor prefab", R"({"objects": []})", {}, "scenes/Test.json", "", "not a scene or prefab file"},
        {"unknown top-level key", R"({"scene": "Test", "objcts": []})", {}, "scenes/Test.json", "/objcts",
         "(did you mean 'objects'?)"},
        {"objects not an array", R"({"scene": "Test", "objects": {}})", {}, "scenes/Test.json", "/objects",
         "expected an array of objects"},
        {"unknown object key", scene(R"({"nmae": "A"})"), {}, "scenes/Test.json", "/objects/0/nmae",
         "unknown key 'nmae' in an object (did you mean 'name'?)"},
        {"duplicate key", scene(R"({"name": "A", "name": "B"})"), {}, "scenes/Test.json", "/objects/0/name",
         "duplicate key 'name'"},
        {"layer out of range", scene(R"({"layer": 40})"), {}, "scenes/Test.json", "/objects/0/layer",
         "layer 40 is not in 0..31"},
        {"bad position", scene(R"({"position": [0, 1]})"), {}, "scenes/Test.json", "/objects/0/position",
         "expected [x, y, z]"},
        {"unknown component type", scene(R"({"components": [{"type": "Feilds"}]})"), {}, "scenes/Test.json",
         "/objects/0/components/0/type", "unknown component type 'Feilds' (did you mean 'Fields'?)"},
        {"component without a type", scene(R"({"components": [{"fields": {}}]})"), {}, "scenes/Test.json",
         "/objects/0/components/0", "component has no \"type\""},
        {"unknown field", scene(R"({"components": [{"type": "Fields", "fields": {"hp": 3}}]})"), {},
         "scenes/Test.json", "/objects/0/components/0/fields/hp", "unknown field 'hp' on Fields; known: flag, hitPoints"},
        {"wrong value type", scene(R"({"components": [{"type": "Fields", "fields": {"speed": "fast"}}]})"), {},
         "scenes/Test.json", "/objects/0/components/0/fields/speed", "expected a number, got the string \"fast\""},
        {"integer overflow", scene(R"({"components": [{"type": "Fields", "fields": {"hitPoints": 12345678901}}]})"),
         {}, "scenes/Test.json", "/objects/0/components/0/fields/hitPoints", "out of range for an integer"},
        {"reference to nothing", scene(links(R"({"object": "/Nope"})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/object", "broken reference '/Nope': no object '/Nope' at the scene root"},
        {"reference to a missing child", scene(links(R"({"object": "../A/Gun"})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/object", "no object 'Gun' under '/A'"},
        {"reference above the root", scene(links(R"({"object": "../../A"})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/object", "'..' goes above the scene root"},
        {"reference to the scene itself", scene(links(R"({"object": ".."})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/object", "ends at the scene root"},
        {"reference to the wrong type", scene(links(R"({"fields": "/A"})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/fields", "'/A' has no Fields; it has Target"},
        {"named component of the wrong type", scene(links(R"({"fields": "/A:Target"})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/fields", "'/A:Target' is a Target but the field needs a Fields"},
        {"reference path without a start", scene(links(R"({"object": "A"})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/object", "must start with '/'"},
        {"reference that is not a path", scene(links(R"({"object": 3})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/object", "expected a path to GameObject"},
        {"unknown method in a binding", scene(links(R"({"onFire": {"target": "/A", "method": "Fier"}})")), {},
         "scenes/Test.json", "/objects/1/components/0/fields/onFire",
         "no component of '/A' has a method 'Fier' (did you mean 'Fire'?); its methods: Fire, Say, SetLevel"},
        {"binding in an array", scene(links(R"({"onHit": [{"target": "/A", "method": "Fire"}, {"target": "/U", "method": "Fire"}]})")),
         {}, "scenes/Test.json", "/objects/1/components/0/fields/onHit/1", "no component of '/U' has a method 'Fire'"},
        {"binding without a target", scene(links(R"({"onFire": {"method": "Fire"}})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/onFire", "binding calls 'Fire' but has no target object"},
        {"binding without a method", scene(links(R"({"onFire": {"target": "/A"}})")), {}, "scenes/Test.json",
         "/objects/1/components/0/fields/onFire", "names no method"},
        {"deep nesting", scene(R"({"components": [{"type": "Fields", "fields": {"grid": )" + nested(100) + "}}]}"), {},
         "scenes/Test.json", deepPath, "nested deeper than 64 levels"},
        {"huge array", scene(R"({"components": [{"type": "Fields", "fields": {"names": )" + manyNames(100001) + "}}]}"),
         {}, "scenes/Test.json", "/objects/0/components/0/fields/names/100000", "more than 100000 elements"},
        {"missing prefab", scene(R"({"prefab": "prefabs/missing.json"})"), {}, "scenes/Test.json", "/objects/0/prefab",
         "cannot use prefab 'prefabs/missing.json'"},
        {"prefab path leaving content", scene(R"({"prefab": "../../etc/passwd"})"), {}, "scenes/Test.json",
         "/objects/0/prefab", "must be relative to content/"},
        {"prefab that contains itself", scene(R"({"prefab": "prefabs/loop.json"})"), {{"prefabs/loop.json", loop}},
         "prefabs/loop.json", "/prefab/children/0/prefab", "prefab 'prefabs/loop.json' contains itself"},
        {"a scene used as a prefab", scene(R"({"prefab": "scenes/Test.json"})"), {}, "scenes/Test.json", "",
         "not a prefab file"},
        {"unknown key in an instance", scene(R"({"prefab": "prefabs/p.json", "components": []})"),
         {{"prefabs/p.json", fieldsPrefab}}, "scenes/Test.json", "/objects/0/components",
         "unknown key 'components' in a prefab instance"},
        {"override of a missing child", scene(R"({"prefab": "prefabs/p.json", "overrides": {"children": {"Gun": {}}}})"),
         {{"prefabs/p.json", fieldsPrefab}}, "scenes/Test.json", "/objects/0/overrides/children/Gun",
         "no object 'Gun' in prefab 'prefabs/p.json'"},
        {"override of a missing component", scene(R"({"prefab": "prefabs/p.json", "overrides": {"components": {"Target": {}}}})"),
         {{"prefabs/p.json", fieldsPrefab}}, "scenes/Test.json", "/objects/0/overrides/components/Target",
         "'P' has no Target to override; it has Fields"},
        {"unknown field in an override", scene(R"({"prefab": "prefabs/p.json", "overrides": {"components": {"Fields": {"hp": 1}}}})"),
         {{"prefabs/p.json", fieldsPrefab}}, "scenes/Test.json", "/objects/0/overrides/components/Fields/hp",
         "unknown field 'hp' on Fields"},
        {"problem inside a prefab", scene(R"({"prefab": "prefabs/bad.json"})"),
         {{"prefabs/bad.json", "{\"prefab\": {\"name\": \"P\",\n  \"components\": [\n    {\"type\": \"Fields\", \"fields\": {\"hp\": 1}}]}}"}},
         "prefabs/bad.json", "/prefab/components/0/fields/hp", "unknown field 'hp'", 3},
    };
    for (const BadFile& c : cases) {
        // Adds the case's name to failures reported in this pass of the loop.
        SCOPED_TRACE(c.what);
        Outcome out = build(c.text, c.files);
        // Points into out, which lives until the end of this pass.
        const eng::ContentError* match = nullptr;
        // Other errors are allowed beside the wanted one, since one mistake can lead to more. If
        // several match, the last is kept.
        for (const auto& e : out.errors.list())
            if (e.file == c.file && e.path == c.path && e.reason.find(c.reason) != std::string::npos) match = &e;
        // ASSERT because match is dereferenced below. It leaves the whole test, so cases after a
        // failing one do not run; the message lists what was reported instead.
        ASSERT_NE(match, nullptr) << "wanted " << c.file << ": " << c.path << ": ..." << c.reason
                                  << "...\ngot:\n" << listed(out.errors);
        if (c.line) {
            EXPECT_EQ(match->line, c.line) << match->text();
        }
    }
}

TEST(BadContent, EveryProblemOfAFileIsCollectedAndTheRestIsBuilt)
{
    // A gives three errors: the unknown type Nope, the unknown field hp, and a string for speed. B
    // gives two: layer -1 and, in its child C, the reference to /Z. A bad part does not cost the
    // object that holds it, so A, B and C are all created.
    Outcome out = build(scene(R"(
        {"name": "A", "components": [{"type": "Nope"}, {"type": "Fields", "fields": {"hp": 1, "speed": "x"}}]},
        {"name": "B", "layer": -1, "children": [{"name": "C", "components": [{"type": "Links", "fields": {"object": "/Z"}}]}]}
    )"));
    EXPECT_EQ(out.errors.count(), 5u) << listed(out.errors);
    EXPECT_EQ(out.created, 3u);
    // Lines must be known for broken references too, which are looked up after the text has been
    // parsed and the objects made.
    for (const auto& e : out.errors.list()) {
        EXPECT_GT(e.line, 0) << e.text();
    }
}

TEST(BadContent, FileLimitsAreEnforced)
{
    eng::JsonLimits small;
    small.maxBytes = 64;
    // The 100 spaces alone exceed 64 bytes. They are legal JSON whitespace, so size is the one
    // thing wrong, and a refused file must not set off further errors.
    Outcome big = build(scene(std::string(100, ' ')), {}, small);
    ASSERT_EQ(big.errors.count(), 1u);
    EXPECT_NE(big.errors.list()[0].reason.find("larger than 64 bytes"), std::string::npos);

    // A prefab used a thousand times over is refused before it eats the memory.
    std::string ten = R"({"prefab": {"name": "T", "children": [)";
    // Copied before ten gets its children, so both prefabs start from the same opening.
    std::string hundred = ten;
    for (int i = 0; i < 10; ++i) ten += (i ? "," : "") + std::string(R"({"name": "x"})");
    // Nesting multiplies: ten.json is 11 objects with its root, hundred.json is 1 + 100 * 11 =
    // 1101, and 300 uses of it make 330300, above the limit of 200000, from some kilobytes of
    // text.
    for (int i = 0; i < 100; ++i) hundred += (i ? "," : "") + std::string(R"({"prefab": "prefabs/ten.json"})");
    ten += "]}}";
    hundred += "]}}";
    std::string objects;
    for (int i = 0; i < 300; ++i) objects += (i ? "," : "") + std::string(R"({"prefab": "prefabs/hundred.json"})");
    Outcome blowUp = build(scene(objects), {{"prefabs/ten.json", ten}, {"prefabs/hundred.json", hundred}});
    bool refused = false;
    // Looks for the limit among whatever was reported; how many errors there are is left open
    // here.
    for (const auto& e : blowUp.errors.list()) refused |= e.reason.find("more than 200000 objects") != std::string::npos;
    EXPECT_TRUE(refused) << listed(blowUp.errors);
    // The limit must bound the objects really made, not just appear in the report.
    EXPECT_LE(blowUp.created, 200000u);

    // So is a big array multiplied by many instances.
    std::string values = "[0";
    // 20000 values are within the limit of 100000 for one array, so the prefab is acceptable when
    // used once.
    for (int i = 1; i < 20000; ++i) values += ",1";
    values += "]";
    std::string heavy = R"({"prefab": {"name": "H", "components": [{"type": "Fields", "fields": {"stage": {"values": )" +
                        values + "}}}]}}";
    std::string instances;
    // 150 * 20000 is 3000000 values, over the total of 2000000, while 150 objects are far below
    // the object limit. The sum over the instances has to trigger the refusal, at about the
    // hundredth.
    for (int i = 0; i < 150; ++i) instances += (i ? "," : "") + std::string(R"({"prefab": "prefabs/heavy.json"})");
    Outcome heavyLoad = build(scene(instances), {{"prefabs/heavy.json", heavy}});
    // One error for the whole load, not one for each instance past the limit. ASSERT also guards
    // the [0] below.
    ASSERT_EQ(heavyLoad.errors.count(), 1u) << listed(heavyLoad.errors);
    EXPECT_NE(heavyLoad.errors.list()[0].reason.find("more than 2000000 objects, components and values"),
              std::string::npos);
    // Fewer than 150 shows that the refusal held back objects and was not merely logged.
    EXPECT_LT(heavyLoad.created, 150u);
}
