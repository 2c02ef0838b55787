#pragma once
// Small scene operations the mission scripting repeats against its authored
// containers: children by index, animator flags, path movers, the warning
// panel and the failure reason. Every lookup tolerates a missing piece, since
// missing references are skipped, never fatal.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

class PathMover;
struct IntKey;
struct FloatKey;

namespace eng {
class Engine;
class PrefStore;
class Text;
}

namespace MissionScene {

// The object of child `index`, or null.
eng::GameObject* child(const eng::Transform* parent, int index);
eng::GameObject* child(const eng::GameObject* parent, int index);

// Shows or hides an object that may be missing.
void setActive(eng::GameObject* object, bool active);
inline void setActive(const eng::Ref<eng::GameObject>& object, bool active) { setActive(object.get(), active); }

// Sets an animator flag on the actor's own animator, or on the first one in its figure.
void setFlag(eng::GameObject* actor, std::string_view flag, bool value = true);
// Turns root motion off so that the actor's movement is left to its mover.
void rootMotionOff(eng::GameObject* actor);
PathMover* mover(eng::GameObject* actor);
// Enables the actor's mover (it starts walking) and optionally sets its speed.
void startMover(eng::GameObject* actor, float speed = -1.0f);
void changeSpeed(eng::GameObject* actor, float speed);
// Places `who` at `marker`'s world position and rotation.
void moveTo(eng::GameObject* who, const eng::GameObject* marker);

// The label that carries a panel's text: on the panel or inside it.
eng::Text* labelOf(eng::GameObject& panel);
// Shows the first child of the scene object "WarningText" and, unless `text` is empty, sets its label.
void showWarning(eng::Engine& engine, const std::string& text);
// Sets the failure reason: the label of the failure dialog's second child.
void setFailText(const eng::Ref<eng::GameObject>& gameFailDialog, const std::string& text);

// The save data, or null in a scene without it; without it reads give the
// key's default and writes are dropped.
eng::PrefStore* prefs(eng::Engine& engine);
int32_t get(eng::Engine& engine, const IntKey& key);
void set(eng::Engine& engine, const IntKey& key, int32_t value);
// Adds to a counter or balance, saturating at the key's range; the new value.
int32_t add(eng::Engine& engine, const IntKey& key, int32_t delta);
float get(eng::Engine& engine, const FloatKey& key);
void set(eng::Engine& engine, const FloatKey& key, float value);

} // namespace MissionScene
