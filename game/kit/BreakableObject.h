#pragma once
// A prop that breaks when shot enough: glass, crates, bottles.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class BreakableObject : public eng::Behaviour {
    TM_COMPONENT(BreakableObject, eng::Behaviour)
public:
    float hitPoints = 10.0f;
    eng::AssetPath breakSound{"audio/glass_break.ogg"};
    eng::Ref<eng::GameObject> brokenObject;  // optional pieces shown in its place

    void ApplyDamage(float damage);
    bool broken() const { return broken_; }

    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<BreakableObject>& m);

private:
    bool broken_ = false;
};
