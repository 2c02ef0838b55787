#pragma once
// Writes built objects back in the scene file format (prefab instances come
// out expanded): what `tessmoor validate --dump` prints.
#include <nlohmann/json.hpp>

namespace eng {

class GameObject;
class Scene;

class SceneWriter {
public:
    static nlohmann::json writeScene(const Scene& scene);   // {"scene": ..., "objects": [...]}
    static nlohmann::json writeObject(const GameObject& object);
};

} // namespace eng
