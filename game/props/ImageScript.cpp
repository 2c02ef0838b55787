/*
 * Hands the menu over from the picture to the orbiting camera in a single call, registered by
 * name. A missing camera, orbit component or loading image is passed over without holding up the
 * remaining steps.
 */
#include "game/props/ImageScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/graphics/Camera.h"
#include "game/props/CamRotateAround.h"

void ImageScript::endimage()
{
    if (eng::Camera* cam = eng::Camera::main(engine()))
        if (auto* orbit = cam->gameObject().getComponent<CamRotateAround>()) orbit->setEnabled(true);
    engine().destroy(gameObject());
    if (loadingimg) engine().destroy(*loadingimg);
}

void ImageScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("loadingimg", loadingimg);
}

void ImageScript::registerMethods(eng::MethodTable<ImageScript>& m) { m.add("endimage", &ImageScript::endimage); }
