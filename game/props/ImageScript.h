#pragma once
// Ends a menu intro picture: the menu camera starts orbiting and the picture
// and its loading image go away.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class ImageScript : public eng::Behaviour {
    TM_COMPONENT(ImageScript, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> loadingimg;

    // End of the intro picture's animation.
    void endimage();

    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<ImageScript>& m);
};
