#pragma once
// The armory's ballistics card: how the bullets of the rifle on display fly
// with the magazine (its cartridge) and muzzle device now mounted: muzzle
// velocity, and the drop below the reticle and the drift in a 5 m/s
// crosswind at each range of the table. It follows the rifle paged to and
// the attachments equipped as they change.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

class GunSelectionScript;

namespace eng {
class Text;
}

class BallisticSheet : public eng::Behaviour {
    TM_COMPONENT(BallisticSheet, eng::Behaviour)
public:
    BallisticSheet();
    ~BallisticSheet() override;

    eng::Ref<GunSelectionScript> guns;       // whose rifle on display is shown
    eng::Ref<eng::Text> velocityText;        // "830 m/s"
    eng::Ref<eng::Text> zeroText;            // "100 m"
    std::vector<eng::Ref<eng::Text>> dropTexts;   // one per table range, centimetres
    std::vector<eng::Ref<eng::Text>> driftTexts;

    // Writes the figures of rifle `gun` with the given grades.
    void show(int gun, int magazineGrade, int muzzleGrade);

    // "12 cm", "1.4 m": a length as the card shows it.
    static std::string lengthText(double metres);

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    int shownGun_ = -1, shownMagazine_ = -1, shownMuzzle_ = -1;
};
