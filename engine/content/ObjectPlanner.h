#pragma once
// Turns the object trees of a content file into a flat list of objects to
// create, in scene order, with prefab instances expanded. Each planned object
// carries the layers of values that make it: its own OBJECT entry first, then
// the settings and overrides of the prefab instances it belongs to, innermost
// first, so the outermost author has the last word.
#include "engine/content/ContentDocument.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class ContentErrors;
class ContentLibrary;

struct ObjectLayer {
    enum class Kind {
        Body,       // the OBJECT itself: "components" lists the components to add
        Instance,   // the settings next to "prefab": object properties only
        Override    // "overrides" or one of its "children": "components" maps
                    // type names to field values
    };
    const ContentDocument* doc;
    const nlohmann::json* node;
    std::string path;
    Kind kind;
};

struct PlannedObject {
    int parent = -1;   // index in the plan
    std::vector<ObjectLayer> layers;
};

class ObjectPlanner {
public:
    static constexpr size_t kMaxObjects = 200000;    // after prefab expansion
    static constexpr int kMaxPrefabNesting = 16;

    ObjectPlanner(ContentLibrary& library, ContentErrors& errors);

    // Plans one OBJECT (or prefab instance) at `path` in `doc`, under a
    // planned parent (-1 for a root).
    void addObject(const ContentDocument& doc, const nlohmann::json& node, const std::string& path, int parent = -1);

    const std::vector<PlannedObject>& objects() const { return objects_; }
    // Every document the plan reads from, the main one excluded.
    const std::vector<std::shared_ptr<const ContentDocument>>& prefabs() const { return prefabs_; }

private:
    struct ChildOverride {
        const ContentDocument* doc;
        const nlohmann::json* node;
        std::string path;
        bool used = false;
    };
    // One prefab instance being expanded: the child overrides its author wrote.
    struct Scope {
        std::string prefabFile;
        std::map<std::string, ChildOverride> children;
    };
    // Where an object sits inside an instance: its path from the instance root.
    struct Place {
        Scope* scope;
        std::string relPath;
    };

    void expand(const ContentDocument& doc, const nlohmann::json& node, const std::string& path, int parent,
                const std::vector<Place>& places, std::vector<ObjectLayer> outer);
    void expandInstance(const ContentDocument& doc, const nlohmann::json& node, const std::string& path, int parent,
                        const std::vector<Place>& places, std::vector<ObjectLayer> outer);
    std::shared_ptr<const ContentDocument> prefabDocument(const ContentDocument& from, const nlohmann::json& node,
                                                          const std::string& path, bool report);
    const nlohmann::json* prefabBody(const ContentDocument& prefab, bool report);
    std::string originalName(const ContentDocument& doc, const nlohmann::json& node, int depth);
    bool checkKeys(const ContentDocument& doc, const nlohmann::json& node, const std::string& path,
                   const std::vector<std::string>& allowed, const char* what);
    void error(const ContentDocument& doc, const std::string& path, std::string reason);

    ContentLibrary& library_;
    ContentErrors& errors_;
    std::vector<PlannedObject> objects_;
    std::vector<std::shared_ptr<const ContentDocument>> prefabs_;
    // Each prefab file asked of the library once per plan: one look at the
    // disk however many instances there are, and one version throughout.
    std::map<std::string, std::shared_ptr<const ContentDocument>, std::less<>> documents_;
    std::deque<Scope> scopes_;            // stable addresses for Place
    std::vector<std::string> expanding_;  // prefab files on the way down, to catch cycles
    bool tooMany_ = false;
};

} // namespace eng
