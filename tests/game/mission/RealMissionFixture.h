#pragma once
// The shipped mission scene (content/scenes/Gameplay.json) in the real game:
// every service and type the app sets up, a fresh in-memory save data, and a
// level handed over as the level selection does. The tests reach the scene
// only through the directors' fields and the child orders docs/levels.md
// fixes, so a regenerated level layout does not break them.
#include "app/GameSetup.h"
#include "app/LevelStart.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/NPCAttack.h"
#include "game/kit/PathMover.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/TutorialScript.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/SceneManagetScript.h"
#include "game/mission/TextTyper.h"
#include "game/mission/failHnadler.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace missiontest {

class RealMissionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(eng::ContentLibrary::defaultRoot() / "scenes" / "Gameplay.json"))
            GTEST_SKIP() << "no mission scene in content/scenes";
        resetStatics();
        newGame();
    }
    void TearDown() override
    {
        game.reset();
        resetStatics();
    }

    // A fresh game and save data; the tutorials are done unless a test wants them.
    void newGame(bool testAds = true)
    {
        game.reset();
        resetStatics();
        GameOptions o;
        o.prefsPath = ":memory:";
        o.writeAnalytics = false;
        o.testAds = testAds;
        game = std::make_unique<Game>(std::move(o));
        set(Keys::TutorialOfGameplay, 1);
        set(Keys::TutorialOfDiaBtns, 1);
        set(Keys::TutorialOfUpgrade, Keys::TutorialsDone);
        manager = nullptr;
        gameplay = nullptr;
    }

    static void resetStatics() { resetGameStatics(); }

    eng::Engine& engine() { return game->engine(); }
    eng::PrefStore& prefs() { return game->prefs(); }
    AnalyticsService& analytics() { return game->analytics(); }
    AdService& ads() { return game->ads(); }
    int get(const IntKey& key) { return key.get(prefs()); }
    void set(const IntKey& key, int value) { key.set(prefs(), value); }

    void startLevel(int mission, int level, int cash = 1000, int gold = 20)
    {
        startCampaignLevel(prefs(), mission, level);
        LevelSelectionScript::CashReward = cash;
        LevelSelectionScript::GoldReward = gold;
        loadMission();
    }
    void startEvent(int e)
    {
        startEventLevel(prefs(), e);
        LevelSelectionScript::CashReward = (e + 1) * 5000;
        LevelSelectionScript::GoldReward = (e + 1) * 500;
        loadMission();
    }
    void loadMission()
    {
        ASSERT_TRUE(game->loadScene("Gameplay"));
        engine().runFrames(1);
        manager = engine().findObjectOfType<SceneManagetScript>();
        gameplay = engine().findObjectOfType<GameplayScript>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(gameplay, nullptr);
    }
    // Confirms the briefing through the handler its OK button is bound to.
    void confirmBriefing()
    {
        ASSERT_TRUE(gameplay->ObjectiveDialog);
        auto* call = gameplay->ObjectiveDialog->getComponent<AnimationEventCall>();
        ASSERT_NE(call, nullptr);
        call->StartBtnClick();
    }

    eng::GameObject* enemy(int i) const
    {
        return i >= 0 && i < int(manager->LevelEnemies.size()) ? manager->LevelEnemies[size_t(i)].get() : nullptr;
    }
    eng::GameObject* actor(int level, int child) const { return manager->missionPlayerChild(level, child); }

    // A lethal hit by the player, as the rifle delivers it.
    static void kill(eng::GameObject& who)
    {
        auto* damage = who.getComponent<CharacterDamage>();
        ASSERT_NE(damage, nullptr) << who.name();
        damage->sloMoDeathChance = -1.0f;  // no bullet time: the tests time the rules
        damage->ApplyDamage(1.0e4f, {0, 0, 1}, {0, 10, 0}, nullptr, true, false);
    }
    static void shoot(eng::GameObject& target)
    {
        auto* damage = target.getComponent<LocalCharacterDamage>();
        ASSERT_NE(damage, nullptr) << target.name();
        damage->ApplyDamage(50.0f, {0, 0, 1}, {0, 10, 0}, nullptr, true, false);
    }
    // The player cannot die in these tests unless a test says so: they are about the rules.
    void immortalPlayer()
    {
        if (auto* player = engine().findObjectOfType<FPSPlayer>()) player->hitPoints = 1.0e6f;
    }

    std::string failReason() const
    {
        eng::Transform* reason = gameplay->GameFailDialog->transform().child(1);
        if (!reason) return "<no reason label>";
        auto* t = reason->gameObject().getComponentInChildren<eng::Text>(true);
        return t ? t->text : "<no reason label>";
    }
    eng::GameObject* warningPanel()
    {
        eng::GameObject* anchor = engine().activeScene().findByName("WarningText", true);
        return anchor && anchor->transform().child(0) ? &anchor->transform().child(0)->gameObject() : nullptr;
    }
    std::string warningText()
    {
        eng::GameObject* panel = warningPanel();
        auto* t = panel ? panel->getComponentInChildren<eng::Text>(true) : nullptr;
        return t ? t->text : "<no warning label>";
    }
    static bool flag(eng::GameObject* who, const char* name)
    {
        if (!who) return false;
        auto* a = who->getComponent<eng::Animator>();
        if (!a) a = who->getComponentInChildren<eng::Animator>(true);
        return a && a->getBool(name);
    }
    bool sent(const std::string& text) { return analytics().sent(text); }

    // Game seconds whatever the time scale; stops early when time has stood
    // still for a real second (a dialog froze the game).
    void runGameSeconds(double seconds)
    {
        const double start = engine().time().timeAsDouble();
        int frozenFrames = 0;
        while (engine().time().timeAsDouble() - start < seconds - 1e-6 && frozenFrames < 60) {
            const double before = engine().time().timeAsDouble();
            engine().runFrames(1);
            frozenFrames = engine().time().timeAsDouble() == before ? frozenFrames + 1 : 0;
        }
    }
    template <class F> bool runUntil(F done, double realSeconds)
    {
        for (int frame = 0; frame < int(realSeconds * 60.0); ++frame) {
            if (done()) return true;
            engine().runFrames(1);
        }
        return done();
    }
    float timeScale() { return engine().time().timeScale(); }

    std::unique_ptr<Game> game;
    SceneManagetScript* manager = nullptr;
    GameplayScript* gameplay = nullptr;
};

} // namespace missiontest
