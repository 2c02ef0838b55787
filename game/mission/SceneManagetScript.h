#pragma once
// The mission scene's director: fits the chosen rifle, builds the chosen level
// (environment, enemies on their spawn points, scripted actors, teammates, the
// player's place, the briefing labels) and runs the level's scripting: the
// enemies' damage at the briefing confirmation, alerts, event reinforcements
// and the RESCUE clock. It lives before GameplayScript on the same object, so
// the level is built before the runtime's activation reads the required kills.
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "game/kit/MissionHooks.h"
#include "game/mission/Levels.h"
#include "game/weapons/RifleFitting.h"

#include <string>
#include <vector>

class GameplayScript;
class PlayerWeapons;
class WeaponBehavior;

namespace eng {
class AudioSource;
class PrefStore;
class Slider;
class Text;
}

class SceneManagetScript : public KitSceneManager {
    TM_COMPONENT(SceneManagetScript, KitSceneManager)
public:
    SceneManagetScript();
    ~SceneManagetScript() override;

    // --- Scene links ---------------------------------------------------------
    eng::Ref<GameplayScript> gameplayHandler;  // on the same object, found at creation
    eng::Ref<eng::GameObject> Player;          // the player rig moved to the start marker
    eng::Ref<eng::AudioSource> FPSplayer;      // enabled at the briefing confirmation
    eng::Ref<eng::GameObject> EnemyPrefab;     // enemy soldier template
    eng::Ref<eng::GameObject> PlayerPrefab;    // friendly soldier template (TACTICAL)

    // Authoring overrides (off in shipped content); levels given 1-based.
    bool TestingMission = false;
    int TestingMissionNo = 1;
    int TestingLevelNo = 1;
    bool TestingEvnt = false;
    int TestingEventLvlNo = 1;

    // Briefing labels; the Objectivetext object also carries the voice-over source.
    eng::Ref<eng::Text> leveltext;
    eng::Ref<eng::Text> MissionText;
    eng::Ref<eng::Text> Objectivetext;

    // Catalogue.
    std::vector<Levels> MissionLevels;                 // MissionLevels[m - 1] is mission m
    std::vector<eng::Ref<eng::GameObject>> MissionEnv; // per mission; events use entry 0
    std::vector<std::string> EVNTObjectiveText;
    std::vector<eng::Ref<eng::Transform>> EvntPlayerPos;
    std::vector<eng::Ref<eng::GameObject>> EvntLvl;
    std::vector<eng::Ref<eng::GameObject>> EvntCamera;
    std::vector<eng::Vec3> EvntWind;                   // per event level, as Levels::LevelWind

    // Rifle fitting (RifleFitting): pause-panel slider and the attachment models.
    eng::Ref<PlayerWeapons> playerWeapn;
    eng::Ref<eng::Slider> ZoomSen;
    eng::Ref<eng::Text> ZoomSliderValue;
    std::vector<GunModelsClass> GunModels;
    eng::Ref<WeaponBehavior> ThisWeaponBehavior;

    // --- Built at set-up (run-time) -------------------------------------------
    // mission, levelNo, LevelEnemies, LevelPlayers, scopeNo, TimeStart and
    // playerDieAny are KitSceneManager's.
    std::vector<eng::Ref<eng::Transform>> EnemyPos;   // spawn points of the level, in child order
    std::vector<eng::Ref<eng::Transform>> playerPos;  // teammate markers (TACTICAL)
    eng::Ref<eng::GameObject> M2L2Enemy3;             // taken out of LevelEnemies (RESCUE 1 and 4)
    eng::Ref<eng::GameObject> M2L5Enemy7;             // taken out of LevelEnemies (RESCUE 4)
    int enemyArray = 0;     // spawn points of the level
    int eventLvl = 0;       // event level index
    int Mission4Player = 0; // teammates of a TACTICAL level
    float TimeEnd = 10.0f;  // upper bound of the RESCUE clock
    bool StartOn = false;   // the first alert has happened
    int AI = 4;             // index of the last spawned event enemy
    int val = 0;            // event alerts so far

    // --- Set-up ----------------------------------------------------------------
    void Upgrades();
    void Initialization();
    void ZoomSensitivity();  // the pause panel slider's change callback

    // --- Level scripting -------------------------------------------------------
    void OkBtnClick();
    void ListionrangeMission() override;
    void ListionrangeEvnt() override;
    void AiInstaniate();
    void activeAgain();
    void ShootCalling();
    void fail();
    bool isEventLevel() const override;

    // The record of the current mission, or null when the catalogue lacks it.
    Levels* currentRecord();
    const Levels* currentRecord() const;
    // Child `index` of the current level's MissionPlayer entry `level`, or null.
    eng::GameObject* missionPlayerChild(int level, int index) const;
    eng::GameObject* missionPlayer(int level) const;
    eng::GameObject* helicopter(int level) const;
    eng::GameObject* levelCamera(int level) const;
    // The hostage dies through the first living enemy's damage receiver (or
    // the first one in the scene): the cut-scene and the failure follow.
    void hostageKilledByFirstEnemy();
    void hostageKilledByFirstCharacter();
    // The level's required kills: levelCount of its layout's EnemyCounterScript.
    int requiredKills() const;

    void awake() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<SceneManagetScript>& m);

private:
    RifleFitting::Fields fitting();
    void buildEventLevel();
    void buildCampaignLevel();
    eng::GameObject* spawnEnemy(const eng::Transform& point);
    void setEventDamage(eng::GameObject& enemy) const;
    void applyMissionStartDamage();
    void alertEnemy(eng::GameObject& enemy) const;
    void nameTargets(int first, const char* name);
    void takeOut(int index, eng::Ref<eng::GameObject>& into);
    void coverAlertReaction();
    void rescueAlertReaction();
    bool rescueExpired_ = false;
};
