/*
 * Counts tagged music objects on waking, itself included, so a second one destroys itself.
 */
#include "game/menus/Music.h"

#include "engine/core/Engine.h"

void Music::awake()
{
    if (engine().findAllWithTag(kTag).size() > 1) engine().destroy(gameObject());
    engine().dontDestroyOnLoad(gameObject());
}
