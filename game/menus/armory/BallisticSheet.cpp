/*
 * Polls the rifle on display and the saved magazine and muzzle grades in each update, and rewrites
 * the card only when one of the three has changed. show() builds a single ballistic profile from
 * them and reads the figures off it, while lengthText() turns metres into the card's text.
 */
#include "game/menus/armory/BallisticSheet.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuUtil.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/RifleCatalogue.h"

#include <cmath>

BallisticSheet::BallisticSheet() = default;
BallisticSheet::~BallisticSheet() = default;

std::string BallisticSheet::lengthText(double metres)
{
    const double cm = std::fabs(metres) * 100.0;
    // Lengths that round to nothing lose their sign: -0.004 m gives "0 cm", not "-0 cm".
    const char* sign = metres < -0.005 ? "-" : "";
    // The switch is at 99.5 because that would round to "100 cm": 0.994 m gives "99 cm", -1.44 m
    // gives "-1.4 m".
    if (cm < 99.5) return sign + std::to_string(int(std::lround(cm))) + " cm";
    return sign + eng::FormatFloat(eng::RoundHalfEvenTo(float(std::fabs(metres)), 1)) + " m";
}

void BallisticSheet::show(int gun, int magazineGrade, int muzzleGrade)
{
    const BallisticProfile p = Ballistics::profile(RifleCatalogue::rifle(gun), magazineGrade, muzzleGrade);
    MenuUtil::setText(velocityText, std::to_string(int(std::lround(p.muzzleVelocity))) + " m/s");
    MenuUtil::setText(zeroText, std::to_string(int(std::lround(p.zeroRange))) + " m");
    const auto& ranges = Ballistics::kTableRanges;
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (i < dropTexts.size()) MenuUtil::setText(dropTexts[i], lengthText(Ballistics::drop(p, ranges[i])));
        if (i < driftTexts.size())
            MenuUtil::setText(driftTexts[i], lengthText(Ballistics::drift(p, ranges[i], Ballistics::kTableCrosswind)));
    }
    // Remembered so that update() can skip unchanged frames; the fields start at -1, which makes
    // the first update fill the card.
    shownGun_ = gun;
    shownMagazine_ = magazineGrade;
    shownMuzzle_ = muzzleGrade;
}

void BallisticSheet::start()
{
    if (!guns) guns = engine().findObjectOfType<GunSelectionScript>();
}

void BallisticSheet::update()
{
    const eng::PrefStore& prefs = MenuUtil::prefs(*this);
    // The rifle paged to wins over the saved choice, which serves only where there is no gun
    // screen.
    const int gun = guns ? guns->currentGun : Keys::GunSelected.get(prefs);
    const int magazine = Keys::TotalMegUnlock.get(prefs);
    const int muzzle = Keys::TotalSuppresrUnlock.get(prefs);
    if (gun != shownGun_ || magazine != shownMagazine_ || muzzle != shownMuzzle_) show(gun, magazine, muzzle);
}

void BallisticSheet::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("guns", guns);
    r.field("velocityText", velocityText);
    r.field("zeroText", zeroText);
    r.field("dropTexts", dropTexts);
    r.field("driftTexts", driftTexts);
}
