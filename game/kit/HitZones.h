#pragma once
// Keeps a character's hit zones on its animated bones. The body-part colliders
// sit on their own nodes under the character, not on the bones: the Animator
// poses the bones every frame (an idle character breathes), and colliders on
// them would have to be moved in the physics world every frame too. The zones
// are checked `checkInterval` apart (staggered between characters) and a zone
// moves only when it is off its bone by more than the tolerances, so a
// character standing still costs the physics nothing. The zones move only
// here, so the body's physics does not watch them: it is told when they move,
// and a walking character's zones ride along with its body for nothing.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

#include <utility>
#include <vector>

class CharacterDamage;

namespace eng {
class Rigidbody;
}

// A bone and the node carrying its hit zone.
struct HitZoneLink {
    eng::Ref<eng::Transform> bone;
    eng::Ref<eng::Transform> zone;

    void reflect(eng::Reflector& r)
    {
        r.field("bone", bone);
        r.field("zone", zone);
    }
};

class HitZones : public eng::Behaviour {
    TM_COMPONENT(HitZones, eng::Behaviour)
public:
    HitZones();
    ~HitZones() override;

    std::vector<HitZoneLink> links;
    float tolerance = 0.02f;      // metres a zone may lag its bone
    float angleTolerance = 3.0f;  // degrees likewise
    float checkInterval = 0.05f;  // seconds between checks

    // Places every zone that is off its bone by more than the tolerances.
    void follow();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;

private:
    struct Pose {
        eng::Vec3 position{0, 0, 0};
        eng::Quat rotation{1, 0, 0, 0};
    };
    // Pose relative to this object from the local values alone (no world
    // matrices, which the bone writes keep dirty); shared bones are worked out once.
    Pose poseOf(const eng::Transform& t);
    void linkBody();

    eng::Ref<CharacterDamage> damage_;
    eng::Ref<eng::Rigidbody> body_;  // carries the zones; told when they move
    float nextCheck_ = 0.0f;
    std::vector<std::pair<const eng::Transform*, Pose>> known_;  // this check's poses, reused
};
