#pragma once
// A button that offers a rewarded video. Whether a video can be shown is asked
// of the ad service every frame: while one can, the button works and reads its
// own caption; while none can, it stays where it is, does not react to a press
// (so its other bindings, such as closing the dialog it sits on, do not run
// either) and says so instead of doing nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"

#include <string>

namespace eng {
class Button;
class Text;
}

class RewardedVideoButton : public eng::Behaviour {
    TM_COMPONENT(RewardedVideoButton, eng::Behaviour)
public:
    static constexpr const char* kNoVideo = "No video available";

    eng::Ref<eng::Text> caption;  // the button's label (else the first below it); its authored text is the offer
    eng::Ref<eng::GameObject> icon;  // the play mark (else a child named "Icon"), hidden with no video
    std::string noVideoText = kNoVideo;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override { refresh(); }
    void reflect(eng::Reflector& r) override;

private:
    void refresh();

    std::string offer_;
    int shown_ = -1;  // the state last put on screen: 1 a video is ready, 0 none
};
