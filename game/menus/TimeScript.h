#pragma once
// The cool-down of one event level, on that level's button of the event
// screen. After its level is started the slot locks for an interval of wall
// time (the game may be closed meanwhile); a rewarded video skips the wait.
// The button's first child is the video badge, shown while the slot is locked.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace eng {
class Button;
}

class TimeScript : public eng::Behaviour {
    TM_COMPONENT(TimeScript, eng::Behaviour)
public:
    eng::Ref<eng::AudioSource> ClickSound;
    float TimeInMintues = 1440.0f;
    eng::Ref<eng::Text> chestTimer;
    uint64_t lastChestOpen = 0;
    eng::Ref<eng::GameObject> point;
    int lvlIdentity = 0;
    int TimerValue = 0;  // 1 once the slot was found due and restamped

    bool isChestReady();
    void ActiveAgainClick();
    void VideoButtonClicked();
    void CompleteMethod(bool completed);
    void videoClick();
    void clickSound();

    void onEnable() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<TimeScript>& m);

    static constexpr const char* kReady = "READY TO PLAY ";

private:
    eng::Button* button() const;
    void showBadge(bool on);
    void setInteractable(bool on);
    uint64_t now() const;
};
