#pragma once
// The scope's range finder in the realistic marksmanship: the distance in
// metres to whatever the reticle lies on (what the rifle's bullet would hit
// first), "---" past its reach, shown inside the lens while scoped.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>

class FPSPlayer;
class ScopeSway;
class SceneManagetScript;

namespace eng {
class Text;
}

class RangeFinder : public eng::Behaviour {
    TM_COMPONENT(RangeFinder, eng::Behaviour)
public:
    RangeFinder();
    ~RangeFinder() override;

    eng::Ref<ScopeSway> sway;
    eng::Ref<SceneManagetScript> manager;  // the fitted rifle, whose bullets the range is for
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> rangeText;         // "187 m"
    float maxRange = 1500.0f;

    // The last reading in metres; negative when nothing lies within reach.
    float range() const { return range_; }
    static std::string rangeLabel(float metres);

    void start() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;
    // The reading, for scripts.
    void reflectState(eng::Reflector& r) override;

private:
    float range_ = -1.0f;
};
