/*
 * Handles the three buttons shown when a level is finished. Each handler calls beginLeaving first
 * and then loads a scene, and the Next button also stores the advanced level number before it
 * loads.
 */
#include "game/mission/GameCompleteScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/mission/MissionScene.h"
#include "game/progress/ProgressKeys.h"

namespace {
constexpr int kLastLevel = 10;
}

void GameCompleteScript::beginLeaving()
{
    if (eng::GameObject* loading = engine().activeScene().findByName("Loading", true))
        if (auto* image = loading->getComponent<eng::Image>()) image->setEnabled(true);
    if (eng::GameObject* sound = engine().activeScene().findByName("buttonclick", true))
        if (auto* source = sound->getComponent<eng::AudioSource>()) source->play();
    // Put back to 1 so that a slowed or stopped clock is not carried into the scene loaded next.
    engine().time().setTimeScale(1.0f);
}

void GameCompleteScript::NextButtonClicked()
{
    beginLeaving();
    const int next = MissionScene::get(engine(), Keys::CurrentLevel) + 1;
    MissionScene::set(engine(), Keys::CurrentLevel, next);
    // With 9 stored, next is 10 and Gameplay loads. With 10 stored, next is 11, so both keys are
    // written as 10, replacing the 11 just stored, and the menu opens.
    if (next <= kLastLevel) {
        engine().scenes().load("Gameplay");
        return;
    }
    MissionScene::set(engine(), Keys::totalLevels, kLastLevel);
    MissionScene::set(engine(), Keys::CurrentLevel, kLastLevel);
    engine().scenes().load("MainMenu");
}

void GameCompleteScript::HomeButtonClicked()
{
    beginLeaving();
    engine().scenes().load("MainMenu");
}

void GameCompleteScript::RestartButtonClicked()
{
    beginLeaving();
    engine().scenes().load(engine().activeScene().buildIndex());
}

void GameCompleteScript::registerMethods(eng::MethodTable<GameCompleteScript>& m)
{
    m.add("NextButtonClicked", &GameCompleteScript::NextButtonClicked);
    m.add("HomeButtonClicked", &GameCompleteScript::HomeButtonClicked);
    m.add("RestartButtonClicked", &GameCompleteScript::RestartButtonClicked);
}
