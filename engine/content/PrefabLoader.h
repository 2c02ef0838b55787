#pragma once
// Instantiating a prefab file at run time. The prefab is built aside, its
// references linked (paths inside it relative to its objects, absolute paths
// in the active scene), then copied into place and woken like any
// instantiated object. Problems are logged with file, JSON path and line.
#include "engine/math/MathTypes.h"

#include <string>

namespace eng {

class ContentErrors;
class Engine;
class GameObject;
class Transform;

// `path` is under content/, e.g. "prefabs/enemy.json". Returns the new root
// object, or nullptr when the file gave nothing to build.
GameObject* loadPrefab(Engine& engine, const std::string& path, Transform* parent = nullptr);
GameObject* loadPrefab(Engine& engine, const std::string& path, const Vec3& position, const Quat& rotation,
                       Transform* parent = nullptr);
// The same, handing the problems to the caller instead of the log.
GameObject* loadPrefab(Engine& engine, const std::string& path, Transform* parent, ContentErrors& errors);

} // namespace eng
