/*
 * Deactivates the whole owning object, not just this component, through a method registered by
 * name.
 */
#include "game/props/disableimage.h"

#include "engine/core/GameObject.h"

void disableimage::diableThis() { gameObject().setActive(false); }

void disableimage::registerMethods(eng::MethodTable<disableimage>& m) { m.add("diableThis", &disableimage::diableThis); }
