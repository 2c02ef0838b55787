#pragma once
// Reference paths in content: "/Root/Child" from the scene root, "./Child"
// and "../Sibling" from the object that holds the reference, "." for that
// object itself, each optionally ending in ":TypeName" to name the component
// (otherwise the first component of the field's type on that object).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

class ReferencePath {
public:
    // Finds a root object by name in the scene the path is resolved in.
    using RootLookup = std::function<GameObject*(std::string_view name)>;

    // False with a reason for text that is not a path.
    static bool parse(std::string_view text, ReferencePath& out, std::string& error);

    // Follows the path from `from`, the object that holds the reference.
    // nullptr with a reason when it leads nowhere.
    GameObject* resolve(GameObject& from, const RootLookup& roots, std::string& error) const;

    // "/Root/Child/Grandchild" for an object in a scene.
    static std::string pathOf(const GameObject& object);

    bool absolute() const { return absolute_; }
    const std::vector<std::string>& segments() const { return segments_; }  // names and ".."
    const std::string& typeName() const { return typeName_; }

private:
    bool absolute_ = false;
    std::vector<std::string> segments_;
    std::string typeName_;
};

} // namespace eng
