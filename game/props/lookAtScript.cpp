/*
 * Reads the camera's position afresh each update; with no main camera the rotation stays as it
 * was.
 */
#include "game/props/lookAtScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"

void lookAtScript::update()
{
    if (eng::Camera* cam = eng::Camera::main(engine())) transform().lookAt(cam->transform().position());
}
