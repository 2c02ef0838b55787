#pragma once
// The profile page: name and flag, a player number drawn once, a player level
// from the completed levels (each new level announced once), trophies,
// lifetime statistics, mission ranks and the feedback mail. Every refresh
// re-reads the save data; the wallet asks for one when a balance record moves.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class LoginPageControllerScript : public eng::Behaviour {
    TM_COMPONENT(LoginPageControllerScript, eng::Behaviour)
public:
    std::vector<eng::Ref<eng::GameObject>> RankBa;   // per mission, index M - 1
    std::vector<eng::Ref<eng::GameObject>> RankTop;
    std::vector<eng::Ref<eng::GameObject>> FlagsInnerBar, FlagsTopBar;
    eng::Ref<eng::GameObject> InputField;
    eng::Ref<eng::GameObject> levelUp;
    eng::Ref<eng::Text> levelUpText;
    eng::Ref<eng::AudioSource> click;
    eng::Ref<eng::Text> NamePlayerTop;
    eng::Ref<eng::Image> levelBar;
    eng::Ref<eng::Text> levelInner, levelTop;
    eng::Ref<eng::Text> Id;
    eng::Ref<eng::Text> Headshot, kill, totalCash, TotalGold;
    eng::Ref<eng::Text> trophies, Innertrophies;
    eng::Ref<eng::Text> totalPlayedTime;
    float currentTime = 0.0f;

    void Initialization();
    static std::string ToMinuteSeconds(float time);
    void SendMailClick();
    void SendEmail(const std::string& email, const std::string& subject, const std::string& body);
    static std::string MyEscapeURL(const std::string& url);
    void EnterName();
    void EnterNamesFlags(int no);
    void clickSound();

    void start() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<LoginPageControllerScript>& m);
};
