#pragma once
// The six sniper rifles of the gun screen, in one place: their names, the
// stat bars the screen shows, their price, and the handling values their
// WeaponBehavior gets in the mission scene. Rifles are numbered 1 to 6; the
// mission's weapon holder carries rifle n at weapon index n + 1.
#include <array>
#include <string>

struct RifleSpec {
    int number = 1;           // 1 to 6
    const char* name = "";    // the gun screen's label
    int price = 0;            // cash; rifle 1 is owned from the start

    // Stat bars of the gun screen, 0 to 1.
    float accuracyBar = 0.0f;
    float damageBar = 0.0f;
    float rangeBar = 0.0f;
    float handlingBar = 0.0f;

    // WeaponBehavior values.
    int damage = 100;         // per bullet, before the body-part multiplier
    int force = 200;          // push on loose props
    float range = 500.0f;     // metres a bullet reaches
    float shotSpread = 0.004f;  // unzoomed spread; a third of it through the scope
    float fireRate = 1.0f;    // seconds between shots
    float reloadTime = 1.75f; // seconds of a magazine change
    float readyTime = 0.6f;
    float kickUp = 7.0f;      // degrees, through the scope
    float kickSide = 2.0f;
    int maxAmmo = 60;         // reserve bullets

    // Bullet flight with the base cartridge and a bare muzzle (Ballistics).
    float muzzleVelocity = 850.0f;  // metres per second
    float drag = 8.0e-4f;           // per metre; heavier, sleeker bullets lose less
    float zeroRange = 100.0f;       // metres

    // Sounds under content/audio/: the bare muzzle, the suppressor, the compensator.
    std::string fireSound() const;
    std::string suppressedSound() const;
    std::string compensatorSound() const;
};

class RifleCatalogue {
public:
    static constexpr int kRifleCount = 6;

    static const std::array<RifleSpec, kRifleCount>& rifles();
    // Rifle 1 to 6; numbers outside that range give the nearest rifle.
    static const RifleSpec& rifle(int number);
    // Index in PlayerWeapons.weaponOrder of rifle `number`.
    static int weaponIndex(int number) { return number + 1; }
};
