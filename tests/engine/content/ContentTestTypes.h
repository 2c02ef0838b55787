/*
 * Supplies the components and plain records that the content tests fill from JSON, plus the
 * function that registers the components. Each `reflect` pairs a name with a member and passes
 * both to whichever Reflector visits, so the same function serves reading, writing and schema
 * listing. A derived component calls its base's `reflect` before naming its own fields. Bindings
 * in one component can call methods that Target lists by name. Registration has to come before a
 * scene that names these types is loaded; the fixtures do it before they build the engine.
 */
#pragma once
// Component types that exist only for the content tests: one of every field
// kind, references of every shape, and methods to bind to.
#include "engine/core/Component.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace contenttest {

enum class Mode { Semi, Burst, Auto };
// These strings are the values used in JSON, listed in the order of the enumerators.
TM_ENUM_NAMES(Mode, "semi", "burst", "auto")

struct Stage {
    // The tests fill Stage by position, as in {3, 0.5f, "first", {1, 2, 3}}, so reordering these
    // members breaks them.
    int count = 0;
    float weight = 1.0f;
    std::string label;
    std::vector<int> values;
    void reflect(eng::Reflector& r)
    {
        r.field("count", count);
        r.field("weight", weight);
        r.field("label", label);
        r.field("values", values);
    }
};

class Fields : public eng::Behaviour {
    TM_COMPONENT(Fields, eng::Behaviour)
public:
    bool flag = false;
    // Tests expect 100 where JSON leaves the field out or gives it a bad value, so changing this
    // default changes their results.
    int hitPoints = 100;
    float speed = 2.5f;
    double precise = 0.0;
    std::string title = "none";
    eng::Vec2 uv{0, 0};
    eng::Vec3 offset{0, 0, 0};
    eng::Vec4 tint{1, 1, 1, 1};
    eng::Quat turn{1, 0, 0, 0};
    eng::LayerMask mask{};
    eng::AssetPath clip;
    Mode mode = Mode::Semi;
    Stage stage;
    std::vector<Stage> stages;
    std::vector<std::string> names;
    // std::vector<bool> packs its elements and cannot hand out a bool&, so it tests a path that
    // the other arrays do not.
    std::vector<bool> switches;
    std::vector<std::vector<int>> grid;

    void reflect(eng::Reflector& r) override
    {
        Base::reflect(r);
        // The order of these calls shows in messages: the list of known fields starts with flag,
        // hitPoints, speed.
        r.field("flag", flag);
        r.field("hitPoints", hitPoints);
        r.field("speed", speed);
        r.field("precise", precise);
        r.field("title", title);
        r.field("uv", uv);
        r.field("offset", offset);
        r.field("tint", tint);
        r.field("turn", turn);
        r.field("mask", mask);
        r.field("clip", clip);
        r.field("mode", mode);
        r.field("stage", stage);
        r.field("stages", stages);
        r.field("names", names);
        r.field("switches", switches);
        r.field("grid", grid);
    }
};

// Fields is a base here so derived-type lookups can be tested.
class SpecialFields : public Fields {
    TM_COMPONENT(SpecialFields, Fields)
public:
    int extra = 0;
    void reflect(eng::Reflector& r) override
    {
        // Without this call the fields inherited from Fields would not be offered to the
        // reflector.
        Base::reflect(r);
        r.field("extra", extra);
    }
};

// Records what bindings call, with one method for each argument shape: none, an integer and a
// string.
class Target : public eng::Behaviour {
    TM_COMPONENT(Target, eng::Behaviour)
public:
    int fired = 0;
    int level = 0;
    std::string said;
    void Fire() { ++fired; }
    void SetLevel(int l) { level = l; }
    void Say(std::string s) { said = std::move(s); }
    static void registerMethods(eng::MethodTable<Target>& m)
    {
        // A binding's "method" in JSON has to match one of these strings, not the C++ name as
        // such.
        m.add("Fire", &Target::Fire).add("SetLevel", &Target::SetLevel).add("Say", &Target::Say);
    }
};

// Puts references inside array elements, where their paths still start from the object that holds
// the Links component.
struct Slot {
    eng::Ref<eng::GameObject> object;
    eng::Ref<Fields> fields;
    void reflect(eng::Reflector& r)
    {
        r.field("object", object);
        r.field("fields", fields);
    }
};

class Links : public eng::Behaviour {
    TM_COMPONENT(Links, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::Transform> place;
    eng::Ref<Fields> fields;
    eng::Ref<Target> target;
    std::vector<Slot> slots;
    eng::MethodBinding onFire;
    std::vector<eng::MethodBinding> onHit;

    void reflect(eng::Reflector& r) override
    {
        Base::reflect(r);
        r.field("object", object);
        r.field("place", place);
        r.field("fields", fields);
        r.field("target", target);
        r.field("slots", slots);
        r.field("onFire", onFire);
        r.field("onHit", onHit);
    }
};

// Counts its lifecycle steps, to see when a loaded scene wakes.
class Waker : public eng::Behaviour {
    TM_COMPONENT(Waker, eng::Behaviour)
public:
    int awakes = 0;
    void awake() override { ++awakes; }
};

inline void registerContentTestTypes(eng::TypeRegistry& types)
{
    types.add<Fields>();
    types.add<SpecialFields>();
    types.add<Target>();
    types.add<Links>();
    types.add<Waker>();
}

} // namespace contenttest
