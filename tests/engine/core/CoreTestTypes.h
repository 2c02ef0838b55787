/*
 * Supplies two behaviours and the registry that core tests hand to an Engine. Recorder turns
 * engine callbacks into text entries whose order can be compared, while Linker has fields and
 * methods that are reached by name through reflection and the method table. testTypes registers
 * both on its first call and then returns the same registry.
 */
#pragma once
// Small components shared by the core tests.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

#include <string>
#include <vector>

namespace coretest {

// Records every lifecycle step into a shared journal as "name.step".
class Recorder : public eng::Behaviour {
    TM_COMPONENT(Recorder, eng::Behaviour)
public:
    // While this is null, note does nothing, so a step that runs before a test assigns the journal
    // is dropped.
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void note(const char* step) { if (journal) journal->push_back(label + "." + step); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

// A component with references and values, for cloning.
class Linker : public eng::Behaviour {
    TM_COMPONENT(Linker, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> other;
    eng::Ref<Linker> peer;
    int count = 0;
    std::vector<float> values;
    int calls = 0;
    int lastArg = 0;

    void reflect(eng::Reflector& r) override
    {
        // Brings in inherited fields such as enabled; calls and lastArg are left out of
        // reflection.
        Base::reflect(r);
        r.field("other", other);
        r.field("peer", peer);
        r.field("count", count);
        r.field("values", values);
    }
    void Ping() { ++calls; }
    void PingWith(int v) { ++calls; lastArg = v; }
    static void registerMethods(eng::MethodTable<Linker>& m)
    {
        m.add("Ping", &Linker::Ping).add("PingWith", &Linker::PingWith);
    }
};

inline eng::TypeRegistry& testTypes()
{
    static eng::TypeRegistry types = [] {
        eng::TypeRegistry t;
        t.add<Recorder>();
        t.add<Linker>();
        return t;
    }();
    return types;
}

} // namespace coretest
