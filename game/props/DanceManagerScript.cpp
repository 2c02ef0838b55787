/*
 * Swaps the animation controller on request: danceClicked, registered by name, turns the string
 * into an asset path for playerAnim and does nothing while that reference is unset.
 */
#include "game/props/DanceManagerScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Reflector.h"

// Defined here, where Animator is a complete type; the header only forward-declares it.
DanceManagerScript::DanceManagerScript() = default;
DanceManagerScript::~DanceManagerScript() = default;

void DanceManagerScript::danceClicked(std::string controller)
{
    if (playerAnim) playerAnim->setController(eng::AssetPath{std::move(controller)});
}

void DanceManagerScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("playerAnim", playerAnim);
}

void DanceManagerScript::registerMethods(eng::MethodTable<DanceManagerScript>& m)
{
    m.add("danceClicked", &DanceManagerScript::danceClicked);
}
