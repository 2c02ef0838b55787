#pragma once
// Writes objects built in the engine as scene and prefab files, leaving out
// everything the loader would set anyway: default object properties, fields
// equal to their type's default, empty component and child lists. Objects
// marked as prefab instances are written as {"prefab": ...} with the
// differences from the prefab's own build as overrides. Inside a prefab (and
// inside an instance) references are written relative to the holder, so each
// copy points into itself; everything else is an absolute scene path.
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace eng {
class Component;
class GameObject;
class Scene;
class TypeRegistry;
}

class CompactSceneWriter {
public:
    using Json = nlohmann::json;

    explicit CompactSceneWriter(const eng::TypeRegistry& types);

    // `instance` was built by the same code as `canonical`, the prefab file's root.
    void markInstance(const eng::GameObject& instance, const std::string& prefabPath, const eng::GameObject& canonical);
    bool isInstance(const eng::GameObject& object) const { return instances_.count(&object) > 0; }

    Json writeScene(const eng::Scene& scene);
    Json writePrefab(const eng::GameObject& root);

    // Problems found while writing (ambiguous paths, overrides that cannot be
    // expressed); the files are still written.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    struct Instance {
        std::string prefab;
        const eng::GameObject* canonical;
    };

    using PathIndex = std::map<std::string, std::vector<const eng::GameObject*>>;

    // `scope`: the prefab root when writing a prefab file, else null.
    Json writeObject(const eng::GameObject& object, const eng::GameObject* scope);
    Json writeInstance(const eng::GameObject& object, const Instance& instance);
    // Name, tag, layer, active and transform keys that differ from `base` (the
    // defaults when null).
    void writeProperties(const eng::GameObject& object, const eng::GameObject* base, bool withName, Json& out) const;
    // Every field of the component. References to objects inside `scope` are
    // relative; others stay absolute, which in a prefab file is an error.
    Json fullFields(const eng::Component& component, const eng::GameObject* scope, const PathIndex& index,
                    bool prefabFile);
    const Json& defaultFields(const std::string& typeName);
    void diffTree(const eng::GameObject& canonical, const eng::GameObject& instance, const Instance& roots,
                  const eng::GameObject& instanceRoot, const std::string& path, Json& overrides);
    void rewriteReferences(Json& value, const eng::GameObject& holder, const eng::GameObject* scope,
                           const PathIndex& index, bool prefabFile);
    static void indexPaths(const eng::GameObject& object, PathIndex& index);
    const PathIndex& canonicalIndex(const eng::GameObject& canonical);

    const eng::TypeRegistry& types_;
    std::map<const eng::GameObject*, Instance> instances_;
    std::map<std::string, Json> defaults_;
    PathIndex sceneIndex_;  // absolute path -> objects of the file being written
    std::map<const eng::GameObject*, PathIndex> canonicalIndex_;
    const eng::GameObject* prefabRoot_ = nullptr;  // while a prefab file is written
    std::vector<std::string> errors_;
};
