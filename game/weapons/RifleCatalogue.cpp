#include "game/weapons/RifleCatalogue.h"

#include <algorithm>

namespace {
std::string shotPath(int number, const char* suffix)
{
    return "audio/rifle" + std::to_string(number) + "_shot" + suffix + ".ogg";
}

// From the light starter rifle to the .50 calibre: each step hits harder,
// reaches further and flies flatter, but kicks more and handles slower.
const std::array<RifleSpec, RifleCatalogue::kRifleCount> kRifles = {{
    // number, name,      price, acc,  dmg,  rng,  hand, damage, force, range, spread,  rate, reload, ready, kUp, kSide, maxAmmo, m/s,  drag,    zero
    {1, "DRAGUNOV",     0,     0.55f, 0.40f, 0.45f, 0.90f, 80,  150, 400.0f, 0.0060f, 0.90f, 1.60f, 0.55f, 6.0f, 1.6f, 60, 830.0f, 9.0e-4f, 100.0f},
    {2, "M1-GARAND",    1500,  0.62f, 0.52f, 0.55f, 0.80f, 95,  180, 450.0f, 0.0050f, 1.00f, 1.70f, 0.60f, 6.5f, 1.8f, 60, 850.0f, 8.0e-4f, 100.0f},
    {3, "XM-109",       3000,  0.70f, 0.64f, 0.65f, 0.68f, 110, 220, 500.0f, 0.0042f, 1.10f, 1.85f, 0.60f, 7.0f, 2.0f, 50, 860.0f, 6.5e-4f, 100.0f},
    {4, "BARRETT",      5000,  0.78f, 0.76f, 0.75f, 0.58f, 130, 260, 550.0f, 0.0034f, 1.20f, 2.00f, 0.65f, 7.5f, 2.2f, 50, 880.0f, 5.5e-4f, 100.0f},
    {5, "AW-50",        8000,  0.86f, 0.88f, 0.86f, 0.48f, 160, 300, 600.0f, 0.0026f, 1.30f, 2.15f, 0.70f, 8.0f, 2.4f, 40, 900.0f, 4.8e-4f, 100.0f},
    {6, "L96-AWP",      12000, 0.95f, 1.00f, 1.00f, 0.40f, 200, 360, 700.0f, 0.0018f, 1.45f, 2.30f, 0.75f, 9.0f, 2.6f, 40, 940.0f, 4.0e-4f, 100.0f},
}};
}

std::string RifleSpec::fireSound() const { return shotPath(number, ""); }
std::string RifleSpec::suppressedSound() const { return shotPath(number, "_suppressed"); }
std::string RifleSpec::compensatorSound() const { return shotPath(number, "_compensator"); }

const std::array<RifleSpec, RifleCatalogue::kRifleCount>& RifleCatalogue::rifles() { return kRifles; }

const RifleSpec& RifleCatalogue::rifle(int number)
{
    return kRifles[size_t(std::clamp(number, 1, kRifleCount) - 1)];
}
