/*
 * Builds a soldier from primitive meshes, colliders and behaviours under one root. buildSoldier
 * lays out the bones with node and hangs the visible meshes on them with part and limbMesh, then
 * adds the marker, and then lets Zones make a separate collider node for each body part. Zones
 * pairs each of those nodes with its bone in the HitZones links, so drawing and hit testing stay
 * on separate branches joined by that list. The body, brain, damage and gun components go on the
 * root last, set from the options. The order of creation matters, because it fixes the indices of
 * the root's children.
 */
#include "game/kit/CharacterFactory.h"

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/HitZones.h"
#include "game/kit/KitMeshes.h"
#include "game/kit/LocationDamage.h"
#include "game/kit/NPCAttack.h"

#include <string>

namespace {

// Set on each object one by one, here and through addMeshObject, so a new part has to be given the
// layer too.
constexpr int kCharacterLayer = 13;
constexpr const char* kFriendTag = "Player";

eng::GameObject& node(eng::Scene& scene, eng::GameObject& parent, const char* name, const eng::Vec3& local)
{
    eng::GameObject& go = scene.createObject(name, &parent.transform());
    go.setLayer(kCharacterLayer);
    go.transform().setLocalPosition(local);
    return go;
}

// A visible part: a primitive mesh scaled under a bone.
void part(eng::Scene& scene, eng::GameObject& bone, const char* mesh, const eng::Vec3& center, const eng::Vec3& scale,
          const eng::Color& color)
{
    // The scale goes on a mesh child and not on the bone itself, or it would also stretch the
    // bones and meshes further down the chain.
    addMeshObject(scene, &bone.transform(), "Mesh", mesh, center, scale, color, kCharacterLayer);
}

// The hit zones: one node per bone under the root's "HitZones", placed where
// the bone is, each with its collider's tag and LocationDamage.
class Zones {
public:
    // Constructing this creates the "HitZones" node at once, so it has to happen after "Body" and
    // "Marker" for the node to become child 2.
    Zones(eng::Scene& scene, eng::GameObject& root, HitZones& follower)
        : scene_(scene), holder_(node(scene, root, "HitZones", {0, 0, 0})), follower_(follower)
    {
    }

    // Returns the zone without a collider; the caller adds the shape that fits the part.
    eng::GameObject& add(eng::GameObject& bone, const char* name, const char* tag, float multiplier)
    {
        eng::GameObject& zone = scene_.createObject(name, &holder_.transform());
        zone.setLayer(kCharacterLayer);
        zone.setTag(tag);
        // The zone is not a child of its bone, so it takes the bone's world pose here, and the
        // link below is what lets the follower keep the two together afterwards.
        zone.transform().setPositionAndRotation(bone.transform().position(), bone.transform().rotation());
        zone.addComponent<LocationDamage>().damageMultiplier = multiplier;
        follower_.links.push_back({&bone.transform(), &zone.transform()});
        return zone;
    }

    // A limb bone sits at the joint and the limb hangs down from it, so the capsule's centre is
    // half a length lower: for an arm of 0.62 it is at -0.31.
    void limb(eng::GameObject& bone, const char* name, float length, float radius, const char* tag, float multiplier)
    {
        auto& c = add(bone, name, tag, multiplier).addComponent<eng::CapsuleCollider>();
        c.setRadius(radius);
        c.setHeight(length);
        c.setCenter({0, -length * 0.5f, 0});
    }

private:
    eng::Scene& scene_;
    eng::GameObject& holder_;
    HitZones& follower_;
};

// The scale is for a capsule mesh two units high and one wide: length 0.62 and radius 0.065 give
// 0.13, 0.31, 0.13, the same size as the collider made by Zones::limb.
void limbMesh(eng::Scene& scene, eng::GameObject& bone, float length, float radius, const eng::Color& color)
{
    part(scene, bone, "mesh:capsule", {0, -length * 0.5f, 0}, {radius * 2.0f, length * 0.5f, radius * 2.0f}, color);
}

} // namespace

// Position and yaw place the root in world space, even under a parent. The returned reference is
// to an object created in the scene, and callers can go on changing its components.
eng::GameObject& buildSoldier(eng::Scene& scene, const SoldierOptions& o, eng::Transform* parent)
{
    // A teammate's parts carry "Player" so the player's shots on them only warn.
    const char* flesh = o.playerFriend ? kFriendTag : "Flesh";
    const char* headTag = o.playerFriend ? kFriendTag : "headshot";
    eng::GameObject& root = scene.createObject(o.name, parent);
    // For a teammate the tag in the options is ignored.
    root.setTag(o.playerFriend ? std::string(kFriendTag) : o.tag);
    root.setLayer(kCharacterLayer);
    root.transform().setPositionAndRotation(o.position, eng::Euler(0.0f, o.yaw, 0.0f));

    // Child 0: the body. The hips carry the legs and the spine, the spine the head and arms.
    eng::GameObject& bodyRoot = node(scene, root, "Body", {0, 0, 0});
    eng::GameObject& hips = node(scene, bodyRoot, "Hips", {0, 0.95f, 0});
    part(scene, hips, "mesh:box", {0, 0, 0}, {0.34f, 0.2f, 0.22f}, o.uniform);

    eng::GameObject& spine = node(scene, hips, "Spine", {0, 0.08f, 0});
    part(scene, spine, "mesh:box", {0, 0.27f, 0}, {0.42f, 0.54f, 0.25f}, o.uniform);
    part(scene, spine, "mesh:box", {0, 0.3f, 0.1f}, {0.36f, 0.3f, 0.08f}, o.gear);  // vest

    eng::GameObject& head = node(scene, spine, "Head", {0, 0.62f, 0});
    part(scene, head, "mesh:sphere", {0, 0.1f, 0}, eng::Vec3(0.24f), o.skin);
    part(scene, head, "mesh:cylinder", {0, 0.2f, 0}, {0.27f, 0.05f, 0.27f}, o.gear);  // cap

    eng::GameObject& armL = node(scene, spine, "ArmL", {-0.27f, 0.5f, 0});
    limbMesh(scene, armL, 0.62f, 0.065f, o.uniform);
    eng::GameObject& armR = node(scene, spine, "ArmR", {0.27f, 0.5f, 0});
    limbMesh(scene, armR, 0.62f, 0.065f, o.uniform);
    // The hip joint is at 0.95 - 0.02 = 0.93, which equals the leg length, so the feet end at the
    // root's own height.
    eng::GameObject& legL = node(scene, hips, "LegL", {-0.11f, -0.02f, 0});
    limbMesh(scene, legL, 0.93f, 0.085f, o.uniform);
    eng::GameObject& legR = node(scene, hips, "LegR", {0.11f, -0.02f, 0});
    limbMesh(scene, legR, 0.93f, 0.085f, o.uniform);

    // Child 1: the target marker, hidden until the mission marks this character.
    eng::GameObject& marker = addMeshObject(scene, &root.transform(), "Marker", "mesh:cone", {0, 2.25f, 0},
                                            eng::Vec3(0.25f), {0.95f, 0.15f, 0.1f, 1.0f}, kCharacterLayer);
    marker.transform().setLocalRotation(eng::Euler(180.0f, 0.0f, 0.0f));
    marker.setActive(false);

    // Child 2: the hit zones, following the bones.
    auto& follower = root.addComponent<HitZones>();
    Zones zones(scene, root, follower);
    // The box is 0.28 deep, so it reaches 0.14 forward, just where the vest's front face lies (0.1
    // + 0.04).
    auto& torso = zones.add(spine, kTorsoPart, flesh, o.torsoMultiplier).addComponent<eng::BoxCollider>();
    torso.setSize({0.42f, 0.56f, 0.28f});
    torso.setCenter({0, 0.27f, 0});
    auto& skull = zones.add(head, kHeadPart, headTag, o.headMultiplier).addComponent<eng::SphereCollider>();
    skull.setRadius(0.13f);
    skull.setCenter({0, 0.1f, 0});
    // Lengths and radii repeat those given to limbMesh above; change both together, or shots will
    // miss what is seen.
    zones.limb(armL, "ArmLZone", 0.62f, 0.065f, flesh, o.limbMultiplier);
    zones.limb(armR, "ArmRZone", 0.62f, 0.065f, flesh, o.limbMultiplier);
    zones.limb(legL, "LegLZone", 0.93f, 0.085f, flesh, o.limbMultiplier);
    zones.limb(legR, "LegRZone", 0.93f, 0.085f, flesh, o.limbMultiplier);

    // One kinematic body carries the zone colliders: a walking character moves
    // one body instead of every part on its own.
    auto& body = root.addComponent<eng::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);

    root.addComponent<eng::Animator>();
    auto& damage = root.addComponent<CharacterDamage>();
    damage.hitPoints = o.hitPoints;
    damage.dieSound = {"audio/enemy_death1.ogg"};
    auto& ai = root.addComponent<AI>();
    ai.playerFriend = o.playerFriend;
    // Between the head bone at 1.65 and the centre of the head mesh at 1.75.
    ai.eyeHeight = 1.7f;

    if (o.armed) {
        // The rifle hangs in the right hand, the muzzle pointing forward.
        eng::GameObject& gun = node(scene, armR, "Gun", {0, -0.6f, 0.25f});
        part(scene, gun, "mesh:box", {0, 0, 0}, {0.05f, 0.08f, 0.8f}, o.gear);
        // The gun mesh is 0.8 long and ends at 0.4, so at 0.42 the muzzle is just clear of it.
        eng::GameObject& muzzle = node(scene, gun, "Muzzle", {0, 0.02f, 0.42f});
        eng::GameObject& flash = addMeshObject(scene, &muzzle.transform(), "MuzzleFlash", "mesh:sphere", {0, 0, 0.05f},
                                               eng::Vec3(0.12f), {1.0f, 0.85f, 0.4f, 1.0f}, kCharacterLayer);
        flash.setActive(false);
        auto& attack = root.addComponent<NPCAttack>();
        attack.shotOrigin = &muzzle.transform();
        attack.muzzleFlash = &flash;
        attack.fireSound = {"audio/enemy_shot.ogg"};
    } else {
        // An unarmed character gets no NPCAttack, and these zeros replace the brain's default
        // ranges.
        ai.shootRange = 0.0f;
        ai.attackRange = 0.0f;
        ai.listenRange = 0.0f;
    }
    return root;
}
