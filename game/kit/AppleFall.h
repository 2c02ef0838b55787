#pragma once
// A target prop held in place (an apple on a head, a can on a post) that
// drops when shot: its body starts to fall.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

class AppleFall : public eng::Behaviour {
    TM_COMPONENT(AppleFall, eng::Behaviour)
public:
    eng::AssetPath hitSound{"audio/impact_wood.ogg"};

    void ApplyDamage(float damage);
    bool fallen() const { return fallen_; }

    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<AppleFall>& m);

private:
    bool fallen_ = false;
};
