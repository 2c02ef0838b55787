/*
 * Builds the people, routes, markers and trigger boxes of a generated level as objects in the
 * scene that Geometry holds. Soldiers, hostages and civilians begin as a buildSoldier body, which
 * is then recoloured, retuned and has its children renamed or reordered. registerPrefabs puts a
 * builder for each body and figure into the catalogue under its path, and must run before
 * scriptedTarget asks for one of those figures. Fields that a component may not have are set by
 * name through reflection, and what could not be applied is gathered in the caller's notes.
 */
#include "Actors.h"

#include "PrefabCatalog.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentError.h"
#include "engine/content/FieldSchema.h"
#include "engine/content/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/CharacterFactory.h"
#include "game/kit/NPCAttack.h"
#include "game/kit/PathMover.h"
#include "game/kit/WaypointGroup.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/failHnadler.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vec3;

namespace {

// Looks at direct children only and returns the first match; the parent keeps ownership. Callers
// treat null as "no such part" and leave the body as built.
GameObject* childNamed(GameObject& parent, const std::string& name)
{
    for (auto& c : parent.children())
        if (c->name() == name) return c.get();
    return nullptr;
}

// A bar over the head: a dark frame and a red fill. The Image is the fill the
// damage receiver writes; a world-space bar draws through the meshes. The fill
// is unlit, so it stays red in the frame's shade, and deeper than the frame,
// so it shows on both faces (EnemyHealthBar shrinks it along x only).
GameObject& healthBar(Geometry& geo, Transform* parent)
{
    GameObject& bar = geo.scene().createObject("HealthBar", parent);
    bar.setLayer(Actors::kCharacterLayer);
    bar.transform().setLocalPosition({0, 2.02f, 0});
    auto& image = bar.addComponent<eng::Image>();
    image.type = eng::ImageType::Filled;
    image.color = rgb(220, 40, 30);
    image.raycastTarget = false;
    // The movable setting belongs to the shared Geometry, so it is switched on for the two boxes
    // only and put back afterwards; otherwise whatever the caller builds next would become movable
    // too.
    const bool movable = geo.movable();
    geo.setMovable(true);
    for (GameObject* part : {&geo.box(&bar.transform(), "Frame", Vec3(0), {0.64f, 0.09f, 0.03f}, Surface::Paint,
                                      rgb(20, 20, 20), 0, Solid::No),
                             &geo.box(&bar.transform(), "Fill", Vec3(0), {0.58f, 0.05f, 0.05f}, Surface::Signal,
                                      rgb(230, 40, 30), 0, Solid::No)}) {
        part->setLayer(Actors::kCharacterLayer);
        part->getComponent<eng::MeshRenderer>()->castShadows = false;
    }
    geo.setMovable(movable);
    return bar;
}

// The AI, NPCAttack and CharacterDamage components must already be on the soldier that
// buildSoldier returns with its default arming; they are only tuned here, and fetched without a
// null check.
GameObject& enemyTemplate(Geometry& geo, Transform* parent)
{
    SoldierOptions o;
    o.name = "Enemy";
    o.uniform = rgb(58, 62, 70);
    o.gear = rgb(22, 22, 24);
    o.skin = rgb(200, 160, 128);
    GameObject& e = buildSoldier(geo.scene(), o, parent);
    // Child order of the rules: 0 the health bar, 1 the target marker, then the body.
    GameObject& bar = healthBar(geo, &e.transform());
    // The bar was added last, so it is moved to the front before the marker is placed. The other
    // way round, a marker put at 1 would be pushed on to 2 when the bar took 0.
    bar.transform().setSiblingIndex(0);
    if (GameObject* marker = childNamed(e, "Marker")) {
        marker->setName("TargetMarker");
        marker->transform().setSiblingIndex(1);
    }
    auto* ai = e.getComponent<AI>();
    ai->shootRange = 200.0f;
    ai->attackRange = 200.0f;
    ai->listenRange = 150.0f;
    ai->walkSpeed = 1.5f;
    e.getComponent<NPCAttack>()->damage = 1.0f;
    // The damage receiver gets the bar's Image, not the meshes, so both must stay on the same
    // HealthBar object for the two to be found together.
    e.getComponent<CharacterDamage>()->healthBar = bar.getComponent<eng::Image>();
    return e;
}

// Unlike the enemy there is no health bar, so the marker takes child index 0 instead of 1. It is
// also switched on and coloured here, where the enemy's is only renamed and moved.
GameObject& teammateTemplate(Geometry& geo, Transform* parent)
{
    SoldierOptions o;
    o.name = "Teammate";
    o.tag = "Player";
    o.playerFriend = true;
    o.hitPoints = 150.0f;
    o.uniform = rgb(112, 112, 78);
    o.gear = rgb(70, 64, 46);
    GameObject& t = buildSoldier(geo.scene(), o, parent);
    if (GameObject* marker = childNamed(t, "Marker")) {
        marker->setName("FriendMarker");
        marker->setActive(true);
        if (auto* r = marker->getComponent<eng::MeshRenderer>()) r->color = rgb(60, 220, 90);
        marker->transform().setSiblingIndex(0);
    }
    return t;
}

// Shared by hostages, the mechanic and civilians: an unarmed soldier body whose gear colour serves
// as the legs.
GameObject& civilianBody(Geometry& geo, Transform* parent, const char* name, const Color& top, const Color& legs,
                         const Color& skin, const std::string& controller)
{
    SoldierOptions o;
    o.name = name;
    o.tag = "Flesh";
    o.armed = false;
    o.uniform = top;
    o.gear = legs;
    o.skin = skin;
    GameObject& c = buildSoldier(geo.scene(), o, parent);
    // An empty controller path keeps the animator as buildSoldier left it, which is how plain
    // civilians are made.
    if (!controller.empty()) c.getComponent<eng::Animator>()->controller.path = controller;
    return c;
}

} // namespace

namespace Actors {

// The number is not wrapped here, while registerPrefabs adds only 0 to kCivilianKinds - 1; a
// larger variant would give a path that it never registers.
std::string civilian(int variant) { return "prefabs/mission/Civilian_" + std::to_string(variant) + ".json"; }

namespace {
// The three tables are read with one index, so a row across them is one outfit and a new kind
// needs an entry in each.
const Color kTops[kCivilianKinds] = {rgb(200, 70, 50), rgb(230, 230, 220), rgb(60, 110, 170), rgb(220, 180, 60)};
const Color kLegs[kCivilianKinds] = {rgb(50, 60, 90), rgb(90, 80, 70), rgb(40, 40, 44), rgb(70, 90, 60)};
const Color kSkins[kCivilianKinds] = {rgb(220, 176, 140), rgb(150, 110, 80), rgb(236, 196, 166), rgb(190, 140, 104)};
}  // namespace

// The leading :: is needed: inside this namespace the plain name would find Actors::civilianBody,
// which takes a variant number instead of colours.
GameObject& hostageBody(Geometry& geo, Transform* parent, const std::string& name)
{
    return ::civilianBody(geo, parent, name.c_str(), rgb(170, 160, 140), rgb(70, 64, 56), rgb(214, 170, 136),
                          "animators/mission/Hostage.json");
}

GameObject& civilianBody(Geometry& geo, Transform* parent, const std::string& name, int variant)
{
    // Variants beyond the tables repeat: with four kinds, variant 6 wears outfit 2. The variant
    // must not be negative, since the remainder would then be negative as well.
    const int v = variant % kCivilianKinds;
    return ::civilianBody(geo, parent, name.c_str(), kTops[v], kLegs[v], kSkins[v], "");
}

// Each path is the key under which the builder is later placed. Both hostage prefabs name their
// object "Hostage", so code that looks for the name treats them alike.
void registerPrefabs(PrefabCatalog& c)
{
    c.add(kEnemy, [](Geometry& g, Transform* p) -> GameObject& { return enemyTemplate(g, p); });
    c.add(kTeammate, [](Geometry& g, Transform* p) -> GameObject& { return teammateTemplate(g, p); });
    c.add(kHostage, [](Geometry& g, Transform* p) -> GameObject& { return hostageBody(g, p, "Hostage"); });
    c.add(kHostageWoman, [](Geometry& g, Transform* p) -> GameObject& {
        return ::civilianBody(g, p, "Hostage", rgb(120, 60, 80), rgb(40, 40, 60), rgb(230, 190, 160),
                            "animators/mission/Hostage.json");
    });
    c.add(kMechanic, [](Geometry& g, Transform* p) -> GameObject& {
        return ::civilianBody(g, p, "Mechanic", rgb(40, 80, 150), rgb(40, 80, 150), rgb(200, 156, 120),
                            "animators/mission/Hostage.json");
    });
    // The outfit is copied into the stored builder, because the parameter is gone once figure
    // returns. The catalogue itself is held by reference only for the length of this call.
    auto figure = [&c](const char* path, Outfit o) {
        c.add(path, [o](Geometry& g, Transform* p) -> GameObject& { return Figure::build(g, p, "Figure", o); });
    };
    figure(kFigureSuitWhite, Figure::suit(rgb(236, 232, 220)));
    figure(kFigureSuitNavy, Figure::suit(rgb(40, 44, 60)));
    figure(kFigureSuitBlack, Figure::suit(rgb(30, 30, 34)));
    figure(kFigureSuitRed, Figure::suit(rgb(90, 40, 40)));
    figure(kFigureCasualA, Figure::casual(0));
    figure(kFigureCasualB, Figure::casual(1));
    figure(kFigureCasualC, Figure::casual(3));
    figure(kFigureWorkwear, Figure::workwear());
    for (int v = 0; v < kCivilianKinds; ++v)
        c.add(civilian(v), [v](Geometry& g, Transform* p) -> GameObject& { return civilianBody(g, p, "Civilian", v); });
}

// Child order is the order of the points, and an empty list still gives a group, with no
// waypoints. Only position and rotation are reset below, so a scaled parent would still stretch
// the points.
WaypointGroup& route(Geometry& geo, Transform* parent, const std::string& name, const std::vector<Vec3>& points)
{
    GameObject& g = geo.scene().createObject(name, parent);
    // The group stands at the world origin unrotated, so its points read as world coordinates.
    g.transform().setPositionAndRotation(Vec3(0), eng::kIdentity);
    auto& group = g.addComponent<WaypointGroup>();
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject& wp = geo.scene().createObject("Waypoint" + std::to_string(i), &g.transform());
        wp.transform().setLocalPosition(points[i]);
    }
    return group;
}

// An empty object that marks a place and a heading. Both are set in world space, so the parent's
// own position and rotation do not shift it.
GameObject& marker(Geometry& geo, Transform* parent, const std::string& name, const Vec3& at, float yaw)
{
    GameObject& m = geo.scene().createObject(name, parent);
    m.transform().setPositionAndRotation(at, eng::Euler(0, yaw, 0));
    return m;
}

// The object stands at the middle of the volume and is turned to the world axes whatever the
// parent's rotation, so size runs along world x, y and z.
GameObject& trigger(Geometry& geo, Transform* parent, const std::string& name, const Vec3& center, const Vec3& size)
{
    GameObject& t = geo.scene().createObject(name, parent);
    t.setLayer(kIgnoreRaycastLayer);
    t.transform().setPositionAndRotation(center, eng::kIdentity);
    auto& box = t.addComponent<eng::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    t.addComponent<failHnadler>();
    return t;
}

GameObject& chevron(Geometry& geo, Transform* parent, const std::string& name, float height, const Color& color)
{
    GameObject& m = geo.scene().createObject(name, parent);
    m.setLayer(kCharacterLayer);
    m.transform().setLocalPosition({0, height, 0});
    // The flip and the scale sit on a child, so the outer object stays upright and unscaled and
    // can be moved or given children without distortion.
    GameObject& cone = geo.scene().createObject("Chevron", &m.transform());
    cone.setLayer(kCharacterLayer);
    cone.transform().setLocalRotation(eng::Euler(180, 0, 0));
    cone.transform().setLocalScale({0.3f, 0.35f, 0.3f});
    cone.addComponent<eng::MeshFilter>().mesh.path = "mesh:cone";
    auto& r = cone.addComponent<eng::MeshRenderer>();
    r.color = color;
    r.castShadows = false;
    r.materials.push_back({geo.materials().use(Surface::Lamp, {1, 1})});
    return m;
}

// Applies the fields the component reflects and notes the others, so one unknown name does not
// stop the rest. Given startDelay and wait on a component that has only startDelay, the delay is
// set and wait becomes a note. Only top-level names are compared; problems inside a value come
// from the reader.
void setFieldsIfKnown(eng::Component& component, const nlohmann::json& fields, std::vector<std::string>& notes)
{
    std::vector<std::string> known;
    for (const eng::FieldInfo& f : eng::FieldSchema::of([&](eng::Reflector& r) { component.reflect(r); }))
        known.push_back(f.name);
    nlohmann::json usable = nlohmann::json::object();
    for (auto& [key, value] : fields.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) usable[key] = value;
        else {
            // The notes list is shared between calls, so the same gap met on many targets is
            // reported once. Reader errors below are added each time.
            const std::string note = std::string(component.typeName()) + " has no field '" + key + "' yet";
            if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
        }
    }
    if (usable.empty()) return;
    eng::ContentErrors errors;
    eng::JsonReader reader("levelgen", errors);
    reader.read(component, usable, "");
    for (const eng::ContentError& e : errors.list()) notes.push_back(e.text());
}

// A delay of zero or less and an empty wait list are left out, so the mover keeps its own defaults
// and no note appears for timing the level never asked for.
void setMoverTiming(eng::Component& mover, float startDelay, const std::vector<float>& waits,
                    std::vector<std::string>& notes)
{
    nlohmann::json fields = nlohmann::json::object();
    if (startDelay > 0.0f) fields["startDelay"] = startDelay;
    if (!waits.empty()) fields["wait"] = waits;
    if (!fields.empty()) setFieldsIfKnown(mover, fields, notes);
}

// The root carries the collider, damage receiver and mover, while the visible figure is a child
// placed at its origin; moving the root therefore takes everything along. The figure must be a
// path known to the catalogue.
GameObject& scriptedTarget(Geometry& geo, PrefabCatalog& prefabs, Transform* parent, const std::string& name,
                           const Vec3& at, float yaw, const char* figure, const TargetMove& move,
                           std::vector<std::string>& notes)
{
    GameObject& t = geo.scene().createObject(name, parent);
    t.setTag("Flesh");
    t.setLayer(kCharacterLayer);
    t.transform().setPositionAndRotation(at, eng::Euler(0, yaw, 0));
    // Centred at half its height, the capsule spans 0 to 1.8 above the root, so the target's
    // position is where its feet stand.
    auto& capsule = t.addComponent<eng::CapsuleCollider>();
    capsule.setRadius(0.32f);
    capsule.setHeight(1.8f);
    capsule.setCenter({0, 0.9f, 0});
    // Kinematic and without gravity, so physics neither drops nor pushes the target and its place
    // is left to PathMover.
    auto& body = t.addComponent<eng::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    // The damage receiver's body is this root, not the figure, which does not exist yet at this
    // point.
    t.addComponent<LocalCharacterDamage>().body = &t;
    t.addComponent<eng::Animator>();
    auto& mover = t.addComponent<PathMover>();
    mover.path = move.path;
    mover.speed = move.speed;
    mover.setEnabled(move.enabled);
    // Speed and path are plain members, but the timing goes by field name, so a mover without
    // those fields still builds and leaves a note.
    setMoverTiming(mover, move.startDelay, move.waits, notes);
    // At 2.3 the marker hangs 0.5 above the top of the capsule.
    chevron(geo, &t.transform(), "TargetMarker", 2.3f, rgb(235, 40, 30));
    prefabs.place(figure, geo, &t.transform(), Vec3(0));
    return t;
}

}  // namespace Actors
