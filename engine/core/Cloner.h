#pragma once
// Deep copies of object trees for Instantiate. Authored fields are copied
// through reflection; references that point inside the copied tree are
// remapped to the copy, references outside it are kept.
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;
class Object;
class TypeRegistry;

class Cloner {
public:
    // The copy is detached (no scene) and not yet awake.
    static std::unique_ptr<GameObject> cloneTree(const GameObject& original, const TypeRegistry& types);

private:
    struct Pending;
    static std::unique_ptr<GameObject> copyStructure(const GameObject& src, const TypeRegistry& types,
                                                     std::unordered_map<Object*, Object*>& map,
                                                     std::vector<Pending>& pending);
};

} // namespace eng
