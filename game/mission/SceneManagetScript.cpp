/*
 * Builds the chosen level in awake, then drives its scripted events. awake reads the mission and
 * level from the preferences, and the event or campaign builder fills EnemyPos and LevelEnemies,
 * where slot i belongs to child i of the layout and a missing enemy leaves its slot empty.
 * OkBtnClick then sets the campaign enemies' damage and turns the briefing camera off. An alert
 * raises ranges, restarts enemies and schedules activeAgain, which runs the mission's reaction. In
 * mission 2 that reaction can raise TimeEnd, which lets the clock in update reach its limit.
 */
#include "game/mission/SceneManagetScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/NPCAttack.h"
#include "game/kit/WaypointGroup.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/EnemyCounterScript.h"
#include "game/mission/EnemyHealthBar.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/MissionScene.h"
#include "game/mission/failHnadler.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

#include <algorithm>

using MissionScene::child;
using MissionScene::setActive;
using MissionScene::setFlag;

namespace {

constexpr int kMissionCount = 4;
constexpr int kLevelsPerMission = 5;
// Tied to the starting value of AI, which is 4: AiInstaniate increments before it spawns, so the
// first reinforcement takes point 5, right after these.
constexpr int kEventSpawnsAtStart = 5;
constexpr float kAlertRange = 300.0f;
// Serves both as the raised TimeEnd and as the threshold update tests, so the clock can expire
// only after an alert has raised TimeEnd.
constexpr float kRescueLimit = 100.0f;
// Just below the initial TimeEnd of 10, where the clock waits until an alert. A clock that has
// come to rest there therefore no longer counts as too early.
constexpr float kTooEarly = 9.5f;

// Gives null both for an index outside the list and for an empty reference, so callers need a
// single check. Lists shorter than the level count are therefore allowed.
template <class T> T* at(const std::vector<eng::Ref<T>>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// Off and on again: the character restarts its behaviour with new values.
void restart(eng::GameObject& who)
{
    who.setActive(false);
    who.setActive(true);
}

// Damage per enemy shot in mission 1, by the number of spawn points.
float awpDamage(int spawnPoints)
{
    // Zero spawn points and ten or more both fall through to 0.7.
    if (spawnPoints == 3) return 1.25f;
    if (spawnPoints == 1 || spawnPoints == 2) return 2.5f;
    if (spawnPoints >= 4 && spawnPoints <= 9) return 1.0f;
    return 0.7f;
}

// Damage per enemy shot at the briefing confirmation, missions 2 and 3.
float campaignDamage(int mission, int level)
{
    // Indexed by the zero-based level without a check; applyMissionStartDamage rejects levels
    // outside 0 to 4 before it calls this. A mission other than 2 reads the second table.
    static const float rescue[kLevelsPerMission] = {2.2f, 1.2f, 1.0f, 1.7f, 1.0f};
    static const float covert[kLevelsPerMission] = {1.0f, 2.0f, 1.2f, 2.0f, 1.2f};
    return mission == 2 ? rescue[level] : covert[level];
}

// Start values of one mission 4 level. The general damage goes to every enemy first and
// hunterDamage then overwrites it for the hunters, so the order of the two steps matters.
struct TacticalStart {
    float damage;          // every enemy
    int hunters[2];        // enemies sent after the player, -1 for none
    float hunterDamage;
};

const TacticalStart& tacticalStart(int level)
{
    // Level index 1, for example, gives all enemies 1.3, then sends enemies 0 and 1 after the
    // player with 1.0. An index of -1 is dropped by the lookup in at().
    static const TacticalStart table[kLevelsPerMission] = {
        {0.7f, {-1, -1}, 0.7f}, {1.3f, {0, 1}, 1.0f}, {0.9f, {0, 3}, 1.2f},
        {0.6f, {2, 3}, 1.5f},   {0.6f, {5, 0}, 1.7f},
    };
    return table[level];
}

void setDamage(eng::GameObject& enemy, float damage)
{
    if (auto* attack = enemy.getComponent<NPCAttack>()) attack->damage = damage;
}

// Both ranges stay at zero until alertEnemy raises them to kAlertRange.
void zeroRanges(eng::GameObject& enemy)
{
    if (auto* ai = enemy.getComponent<AI>()) {
        ai->attackRange = 0.0f;
        ai->shootRange = 0.0f;
    }
}

} // namespace

SceneManagetScript::SceneManagetScript() = default;
SceneManagetScript::~SceneManagetScript() = default;

// --- Set-up -------------------------------------------------------------------

void SceneManagetScript::awake()
{
    // Run-time state is reset before anything is built. TimeEnd goes back to its waiting value of
    // 10, so a new level does not start with the raised limit.
    StartOn = false;
    TimeStart = 0.0f;
    playerDieAny = false;
    TimeEnd = 10.0f;
    rescueExpired_ = false;
    // A GameplayScript on the same object replaces the authored link; without one the link stays
    // as it was.
    if (auto* own = gameObject().getComponent<GameplayScript>()) gameplayHandler = own;

    Upgrades();

    const bool event = isEventLevel();
    // Save data out of range would index past the catalogue: clamp it.
    mission = event ? 1 : std::clamp(MissionScene::get(engine(), Keys::MissionSelected), 1, kMissionCount);
    // The level index is saved per mission, so the mission has to be clamped before this key is
    // formed. The stored value is zero-based.
    levelNo = std::clamp(MissionScene::get(engine(), Keys::MissionCurrentLevel(mission)), 0, kLevelsPerMission - 1);
    // Only the lower bound is applied here; the upper one depends on the size of EvntLvl and is
    // checked in buildEventLevel.
    eventLvl = std::max(0, MissionScene::get(engine(), Keys::EventLevels));

    // Every campaign layout is switched off, for event levels too, so that the builder can switch
    // on just the chosen one.
    for (Levels& record : MissionLevels)
        for (auto& layout : record.levels) setActive(layout, false);

    Initialization();
}

RifleFitting::Fields SceneManagetScript::fitting()
{
    return {playerWeapn, GunModels, ZoomSen, ZoomSliderValue, scopeNo, ThisWeaponBehavior};
}

// Does nothing when there is no preference store, which leaves the rifle as the scene set it up.
void SceneManagetScript::Upgrades()
{
    if (eng::PrefStore* store = MissionScene::prefs(engine())) RifleFitting::Upgrades(fitting(), *store);
}

void SceneManagetScript::ZoomSensitivity()
{
    if (eng::PrefStore* store = MissionScene::prefs(engine())) RifleFitting::ZoomSensitivity(fitting(), *store);
}

// Reads a static flag of the level selection on each call, so the choice is not stored in this
// object.
bool SceneManagetScript::isEventLevel() const { return LevelSelectionScript::isevnt; }

void SceneManagetScript::Initialization()
{
    if (isEventLevel()) buildEventLevel();
    else buildCampaignLevel();
}

// Returns null without a template. The builders then skip the slot instead of closing the gap,
// which keeps enemy indexes equal to spawn point indexes.
eng::GameObject* SceneManagetScript::spawnEnemy(const eng::Transform& point)
{
    if (!EnemyPrefab) return nullptr;
    eng::GameObject& enemy = engine().instantiate(*EnemyPrefab, point.position(), point.rotation());
    enemy.setActive(true);
    // The template's floating bar is only data until something drains its mesh.
    if (!enemy.getComponent<EnemyHealthBar>()) EnemyHealthBar::attach(enemy);
    return &enemy;
}

void SceneManagetScript::setEventDamage(eng::GameObject& enemy) const
{
    // Damage falls as the event level rises, from 0.45 at index 0 to 0.3 at index 3. Later event
    // levels keep the damage of the template.
    static const float damage[] = {0.45f, 0.4f, 0.35f, 0.3f};
    if (eventLvl >= 0 && eventLvl < 4) setDamage(enemy, damage[eventLvl]);
}

void SceneManagetScript::buildEventLevel()
{
    // The override is one-based, so 1 selects index 0. It comes before the range check, which
    // therefore covers the override as well.
    if (TestingEvnt) eventLvl = TestingEventLvlNo - 1;
    const int count = static_cast<int>(EvntLvl.size());
    if (count == 0) {
        eng::logError(gameObject().name() + ": SceneManagetScript has no event levels (EvntLvl is empty)");
        return;
    }
    if (eventLvl < 0 || eventLvl >= count) {
        eng::logWarning(gameObject().name() + ": event level " + std::to_string(eventLvl) + " is not authored; using " +
                        std::to_string(count - 1));
        // With four event levels, index 7 becomes 3. From here on eventLvl is valid for EvntLvl,
        // but the camera, wind, text and start lists may be shorter and are checked one by one.
        eventLvl = std::clamp(eventLvl, 0, count - 1);
    }

    if (eng::GameObject* env = at(MissionEnv, 0)) engine().instantiate(*env);
    eng::GameObject* layout = at(EvntLvl, eventLvl);
    setActive(layout, true);
    setActive(at(EvntCamera, eventLvl), true);

    if (MissionText) MissionText->text = "EVENT";
    if (leveltext) leveltext->text = "MISSION: " + std::to_string(eventLvl + 1);
    // A level without an authored wind gets still air.
    wind = eventLvl < static_cast<int>(EvntWind.size()) ? EvntWind[static_cast<size_t>(eventLvl)] : eng::Vec3(0);
    if (Objectivetext && eventLvl < static_cast<int>(EVNTObjectiveText.size()))
        Objectivetext->text = EVNTObjectiveText[static_cast<size_t>(eventLvl)];

    // Each direct child of the layout is one spawn point. Without a layout the count is zero, so
    // the loop below never reaches into a null layout.
    enemyArray = layout ? layout->transform().childCount() : 0;
    EnemyPos.assign(static_cast<size_t>(enemyArray), {});
    LevelEnemies.assign(static_cast<size_t>(enemyArray), {});
    // Always five patrols at the start, whatever the layout holds; the rest
    // are reinforcements.
    const int first = std::min(kEventSpawnsAtStart, enemyArray);
    // A layout with three points gets three patrols; one with eight gets five, and slots 5 to 7
    // stay empty until AiInstaniate fills them.
    for (int i = 0; i < first; ++i) {
        eng::Transform* point = layout->transform().child(i);
        EnemyPos[static_cast<size_t>(i)] = point;
        eng::GameObject* enemy = spawnEnemy(*point);
        if (!enemy) continue;
        LevelEnemies[static_cast<size_t>(i)] = enemy;
        if (auto* ai = enemy->getComponent<::AI>()) {
            // The AI is off while its route is set, so it is enabled with the new waypoint group
            // already in place. The route sits on the spawn point's first child.
            ai->setEnabled(false);
            if (eng::GameObject* route = child(point, 0)) ai->waypointGroup = route->getComponent<WaypointGroup>();
            ai->setEnabled(true);
        }
    }
    // Only the starting patrols get zero ranges here. Reinforcements come later through
    // AiInstaniate, which sets their damage but not their ranges.
    for (auto& entry : LevelEnemies) {
        if (!entry) continue;
        zeroRanges(*entry);
        setEventDamage(*entry);
    }

    if (eng::Transform* start = at(EvntPlayerPos, eventLvl)) {
        start->gameObject().setActive(true);
        if (Player) Player->transform().setPositionAndRotation(start->position(), start->rotation());
    }
}

// The first argument is a count, not an index: 3 covers slots 0 to 2. Empty slots use up part of
// the count, and the enemy's second child is switched on along with the new name.
void SceneManagetScript::nameTargets(int first, const char* name)
{
    const int n = std::min(first, static_cast<int>(LevelEnemies.size()));
    for (int i = 0; i < n; ++i) {
        eng::GameObject* enemy = LevelEnemies[static_cast<size_t>(i)].get();
        if (!enemy) continue;
        enemy->setName(name);
        setActive(child(enemy, 1), true);
    }
}

// Moves an enemy out of the list so that later damage, alert and shooting passes leave it alone.
// The slot is emptied rather than erased, because erasing would shift the indexes used by the
// level scripts. If there is no such enemy, the target reference is left unchanged.
void SceneManagetScript::takeOut(int index, eng::Ref<eng::GameObject>& into)
{
    eng::GameObject* enemy = at(LevelEnemies, index);
    if (!enemy) return;
    if (auto* ai = enemy->getComponent<::AI>()) ai->listenRange = 0.0f;
    into = enemy;
    LevelEnemies[static_cast<size_t>(index)].reset();
}

void SceneManagetScript::buildCampaignLevel()
{
    if (TestingMission) {
        // Override values are clamped like the saved ones: mission 9 with level 0 becomes mission
        // 4, level index 0.
        mission = std::clamp(TestingMissionNo, 1, kMissionCount);
        levelNo = std::clamp(TestingLevelNo - 1, 0, kLevelsPerMission - 1);
        MissionScene::set(engine(), Keys::MissionSelected, mission);
        // The level actually forced, so the analytics texts and the progression agree with it.
        MissionScene::set(engine(), Keys::MissionCurrentLevel(mission), levelNo);
    }
    // Looked up after the override, since that can change the mission. Without a record nothing is
    // built and only the error is logged.
    Levels* record = currentRecord();
    if (!record) {
        eng::logError(gameObject().name() + ": SceneManagetScript has no record for mission " + std::to_string(mission));
        return;
    }

    if (eng::GameObject* env = at(MissionEnv, mission - 1)) {
        // The mission 4 environment is switched on in place, while the others are created as new
        // instances.
        if (mission == 4) env->setActive(true);
        else engine().instantiate(*env);
    }
    eng::GameObject* layout = at(record->levels, levelNo);
    setActive(layout, true);
    setActive(at(record->LevelCamera, levelNo), true);

    if (leveltext) leveltext->text = "Level: " + std::to_string(levelNo + 1);
    wind = levelNo < static_cast<int>(record->LevelWind.size()) ? record->LevelWind[static_cast<size_t>(levelNo)]
                                                                 : eng::Vec3(0);
    if (Objectivetext) {
        if (levelNo < static_cast<int>(record->levelObjectiveText.size()))
            Objectivetext->text = record->levelObjectiveText[static_cast<size_t>(levelNo)];
        if (auto* voice = Objectivetext->gameObject().getComponent<eng::AudioSource>()) {
            // The clip is chosen before the source is enabled. If the level has no entry in
            // VoiceOverClip, the source is still enabled with the clip it already had.
            if (levelNo < static_cast<int>(record->VoiceOverClip.size()))
                voice->clip = record->VoiceOverClip[static_cast<size_t>(levelNo)];
            voice->setEnabled(true);
        }
    }

    enemyArray = layout ? layout->transform().childCount() : 0;
    EnemyPos.assign(static_cast<size_t>(enemyArray), {});
    LevelEnemies.assign(static_cast<size_t>(enemyArray), {});
    // Unlike event levels, a campaign level fills all its spawn points at once.
    for (int i = 0; i < enemyArray; ++i) {
        eng::Transform* point = layout->transform().child(i);
        EnemyPos[static_cast<size_t>(i)] = point;
        eng::GameObject* enemy = spawnEnemy(*point);
        if (!enemy) continue;
        LevelEnemies[static_cast<size_t>(i)] = enemy;
        if (auto* ai = enemy->getComponent<::AI>()) {
            if (eng::GameObject* route = child(point, 0)) ai->waypointGroup = route->getComponent<WaypointGroup>();
            // Off and on again after the route is set, so the AI restarts with its own waypoint
            // group.
            ai->setEnabled(false);
            ai->setEnabled(true);
        }
    }

    // Comes from the layout's counter and is zero when there is none, in which case nameTargets
    // renames nobody.
    const int k = requiredKills();
    auto patrolOnce = [&](int index) {
        if (eng::GameObject* enemy = at(LevelEnemies, index))
            if (auto* ai = enemy->getComponent<::AI>()) ai->patrolOnce = true;
    };
    switch (mission) {
    case 1:
        // Enemies of missions 1 to 3 start with zero ranges and wait for an alert. Mission 4 skips
        // this step, so its enemies keep the template's ranges.
        for (auto& e : LevelEnemies) if (e) zeroRanges(*e);
        if (levelNo == 3 || levelNo == 4) setActive(helicopter(levelNo), true);
        if (MissionText) MissionText->text = "AWP";
        break;
    case 2:
        for (auto& e : LevelEnemies) if (e) zeroRanges(*e);
        setActive(missionPlayer(levelNo), true);
        // Level index 2 names at most three targets even if more kills are required: with k at 5
        // only slots 0 to 2 are renamed.
        nameTargets(levelNo == 2 ? std::min(3, k) : k, "Guards");
        switch (levelNo) {
        case 0: patrolOnce(0); break;
        // Runs after zeroRanges and nameTargets, so the enemy has had both applied before it
        // leaves the list.
        case 1: takeOut(3, M2L2Enemy3); break;
        case 2: patrolOnce(0); patrolOnce(1); break;
        case 3: for (int i = 0; i < std::min(3, k); ++i) patrolOnce(i); break;
        case 4: takeOut(7, M2L2Enemy3); takeOut(8, M2L5Enemy7); break;
        default: break;
        }
        if (MissionText) MissionText->text = "RESCUE";
        break;
    case 3:
        for (auto& e : LevelEnemies) if (e) zeroRanges(*e);
        setActive(missionPlayer(levelNo), true);
        // Indexes 0 and 3 name up to three guards and index 1 up to two; indexes 2 and 4 name
        // none.
        if (levelNo == 0 || levelNo == 3) nameTargets(std::min(3, k), "Guards");
        else if (levelNo == 1) nameTargets(std::min(2, k), "Guards");
        if (levelNo == 3) setActive(helicopter(3), true);
        if (MissionText) MissionText->text = "COVERT";
        break;
    case 4: {
        eng::GameObject* team = missionPlayer(levelNo);
        // The team's children are the teammate markers. Without a team object the count is zero
        // and the loop below does not run.
        Mission4Player = team ? team->transform().childCount() : 0;
        // FailCount starts at the number of markers, even if PlayerPrefab is missing and no
        // teammate is created.
        GameplayScript::FailCount = Mission4Player;
        if (gameplayHandler && !gameplayHandler->GameButtons.empty())
            setActive(child(gameplayHandler->GameButtons[0].get(), 5), true);
        playerPos.assign(static_cast<size_t>(Mission4Player), {});
        LevelPlayers.assign(static_cast<size_t>(Mission4Player), {});
        for (int i = 0; i < Mission4Player; ++i) {
            eng::Transform* marker = team->transform().child(i);
            playerPos[static_cast<size_t>(i)] = marker;
            if (!PlayerPrefab) continue;
            eng::GameObject& mate = engine().instantiate(*PlayerPrefab, marker->position(), marker->rotation());
            mate.setActive(true);
            LevelPlayers[static_cast<size_t>(i)] = &mate;
        }
        // Has to come before the gunner is set up below: it switches on the second child of each
        // target, which the gunner must keep off until the briefing is confirmed.
        nameTargets(k, "Sniper");
        if (levelNo == 0 || levelNo == 3) {
            eng::GameObject* heli = helicopter(levelNo);
            setActive(heli, true);
            if (eng::GameObject* gunner = at(LevelEnemies, 1)) {
                // Enemy 1 is moved to the helicopter's first child and has its first two children
                // hidden. applyMissionStartDamage shows them again.
                MissionScene::moveTo(gunner, child(heli, 0));
                setActive(child(gunner, 0), false);
                setActive(child(gunner, 1), false);
            }
        }
        if (MissionText) MissionText->text = "TACTICAL";
        break;
    }
    default:
        break;
    }

    if (eng::Transform* start = at(record->PlayerPos, levelNo)) {
        start->gameObject().setActive(true);
        if (Player) {
            Player->transform().setPosition(start->position());
            // The rotation is taken in local space while the position is in world space, so a
            // turned parent of the marker does not turn the player.
            Player->transform().setLocalRotation(start->localRotation());
        }
    }
}

// --- Catalogue access -----------------------------------------------------------

Levels* SceneManagetScript::currentRecord()
{
    // Missions count from 1 and the list from 0. The catalogue may hold fewer records than
    // kMissionCount, so its real size is what is tested.
    if (mission < 1 || mission > static_cast<int>(MissionLevels.size())) return nullptr;
    return &MissionLevels[static_cast<size_t>(mission - 1)];
}

const Levels* SceneManagetScript::currentRecord() const
{
    // Shares the lookup of the other overload, which changes nothing, so casting const away
    // modifies no state.
    return const_cast<SceneManagetScript*>(this)->currentRecord();
}

eng::GameObject* SceneManagetScript::missionPlayer(int level) const
{
    const Levels* record = currentRecord();
    if (!record) return nullptr;
    eng::Transform* t = at(record->MissionPlayer, level);
    return t ? &t->gameObject() : nullptr;
}

eng::GameObject* SceneManagetScript::missionPlayerChild(int level, int index) const
{
    return child(missionPlayer(level), index);
}

eng::GameObject* SceneManagetScript::helicopter(int level) const
{
    const Levels* record = currentRecord();
    return record ? at(record->Helicopter, level) : nullptr;
}

eng::GameObject* SceneManagetScript::levelCamera(int level) const
{
    const Levels* record = currentRecord();
    return record ? at(record->LevelCamera, level) : nullptr;
}

int SceneManagetScript::requiredKills() const
{
    eng::GameObject* layout = nullptr;
    // Events and campaign levels keep their layouts in different lists, but both carry the counter
    // on the layout object itself.
    if (isEventLevel()) layout = at(EvntLvl, eventLvl);
    else if (const Levels* record = currentRecord()) layout = at(record->levels, levelNo);
    const auto* counter = layout ? layout->getComponent<EnemyCounterScript>() : nullptr;
    return counter ? counter->levelCount : 0;
}

// --- Mission start --------------------------------------------------------------

void SceneManagetScript::applyMissionStartDamage()
{
    // Guards the damage tables, which are indexed directly by levelNo.
    if (levelNo < 0 || levelNo >= kLevelsPerMission) return;
    bool restartAll = false;
    switch (mission) {
    case 1:
        // Chosen by the number of spawn points, not of living enemies: a level with three points
        // gives 1.25 per shot.
        for (auto& e : LevelEnemies) if (e) setDamage(*e, awpDamage(enemyArray));
        restartAll = true;
        break;
    case 2:
    case 3:
        for (auto& e : LevelEnemies) if (e) setDamage(*e, campaignDamage(mission, levelNo));
        if (mission == 2 && levelNo == 2)
            if (eng::GameObject* runner = missionPlayerChild(2, 5))
                if (auto* walk = runner->getComponent<failHnadler>()) walk->walkCall();
        // Enemies restart except at index 3 of mission 2 and index 4 of mission 3, where the new
        // damage is set on the running characters.
        restartAll = mission == 2 ? levelNo != 3 : levelNo != 4;
        break;
    case 4: {
        const TacticalStart& start = tacticalStart(levelNo);
        // At level index 3 every enemy first gets 0.6, then hunters 2 and 3 are raised to 1.5.
        // Swapping the two loops would wipe out the hunters' value. This mission does not restart
        // its enemies.
        for (auto& e : LevelEnemies) if (e) setDamage(*e, start.damage);
        for (int index : start.hunters) {
            eng::GameObject* hunter = at(LevelEnemies, index);
            if (!hunter) continue;
            if (auto* ai = hunter->getComponent<::AI>()) ai->huntPlayer = true;
            setDamage(*hunter, start.hunterDamage);
        }
        break;
    }
    default:
        break;
    }
    // Comes after the damage is set, so each character starts over with its new value.
    if (restartAll)
        for (auto& e : LevelEnemies) if (e) restart(*e);

    if (mission == 4 && (levelNo == 0 || levelNo == 3)) {
        // Ends the helicopter set-up of buildCampaignLevel: the helicopter's second child goes off
        // and the gunner's two hidden children come back.
        setActive(child(helicopter(levelNo), 1), false);
        if (eng::GameObject* gunner = at(LevelEnemies, 1)) {
            setActive(child(gunner, 0), true);
            setActive(child(gunner, 1), true);
        }
    }
}

void SceneManagetScript::OkBtnClick()
{
    if (isEventLevel()) {
        // Event enemies got their damage when they were spawned, so here only the briefing camera
        // is switched off.
        setActive(at(EvntCamera, eventLvl), false);
    } else {
        applyMissionStartDamage();
        setActive(levelCamera(levelNo), false);
    }
    if (FPSplayer) FPSplayer->setEnabled(true);
}

// --- Alerts ---------------------------------------------------------------------

void SceneManagetScript::alertEnemy(eng::GameObject& enemy) const
{
    // The ranges and the hunt flag are written before the restart, so the character comes back
    // with them already set.
    if (auto* ai = enemy.getComponent<::AI>()) {
        ai->shootRange = kAlertRange;
        ai->attackRange = kAlertRange;
        ai->huntPlayer = true;
    }
    restart(enemy);
}

void SceneManagetScript::ListionrangeMission()
{
    for (auto& e : LevelEnemies) if (e) alertEnemy(*e);
    invoke("activeAgain", 0.01f);
}

// Adds at most one enemy per call. AI is incremented first and goes on counting past the last
// point, where each call returns early. An enemy that could not be created still uses up its
// index.
void SceneManagetScript::AiInstaniate()
{
    AI += 1;
    if (AI >= enemyArray) return;
    eng::GameObject* layout = at(EvntLvl, eventLvl);
    eng::Transform* point = layout ? layout->transform().child(AI) : nullptr;
    if (!point) return;
    EnemyPos[static_cast<size_t>(AI)] = point;
    eng::GameObject* enemy = spawnEnemy(*point);
    if (!enemy) return;
    LevelEnemies[static_cast<size_t>(AI)] = enemy;
    setEventDamage(*enemy);
}

// Each event alert brings one reinforcement and alerts enemies from index val upward. With eight
// points, the first alert spawns enemy 5 and alerts 1 to 5, and the second spawns enemy 6 and
// alerts 2 to 6. Once val reaches enemyArray no enemy is alerted here any more. The spawn comes
// first so that the new enemy is included in the same alert.
void SceneManagetScript::ListionrangeEvnt()
{
    AiInstaniate();
    val += 1;
    if (val < enemyArray)
        for (int i = val; i < static_cast<int>(LevelEnemies.size()); ++i)
            if (eng::GameObject* e = LevelEnemies[static_cast<size_t>(i)].get()) alertEnemy(*e);
    invoke("activeAgain", 0.01f);
}

void SceneManagetScript::activeAgain()
{
    // The first alert only sets StartOn and schedules ShootCalling ten seconds later; later alerts
    // call it at once. The mission reactions below run on every alert, so they have to cope with
    // being repeated.
    if (StartOn) {
        ShootCalling();
    } else {
        StartOn = true;
        invoke("ShootCalling", 10.0f);
    }
    if (isEventLevel()) return;
    if (mission == 3) coverAlertReaction();
    else if (mission == 2) rescueAlertReaction();
}

void SceneManagetScript::coverAlertReaction()
{
    // Starts one scripted actor of the current level: sets its Run flag and changes its speed to
    // 2.
    auto run = [&](int index) {
        eng::GameObject* actor = missionPlayerChild(levelNo, index);
        setFlag(actor, "Run");
        MissionScene::changeSpeed(actor, 2.0f);
    };
    switch (levelNo) {
    case 0:
        run(0);
        break;
    case 1:
        // The receiver runs only while neither death flag is set. The two changes after this block
        // happen in either case.
        if (!LocalCharacterDamage::isdead && !failHnadler::isdead) {
            eng::GameObject* receiver = missionPlayerChild(1, 1);
            setFlag(receiver, "Run");
            MissionScene::startMover(receiver, 2.0f);
        }
        setActive(missionPlayerChild(1, 0), false);
        setFlag(missionPlayerChild(1, 2), "Go");
        break;
    case 2:
        AnimationEventCall::isfired = true;
        run(0);
        run(1);
        break;
    case 3:
        AnimationEventCall::isfired = true;
        run(0);
        break;
    case 4:
        run(0);
        run(1);
        break;
    default:
        break;
    }
}

void SceneManagetScript::rescueAlertReaction()
{
    switch (levelNo) {
    case 0:
        // An alert at 8 seconds with playerDieAny unset shows the warning and fails the level two
        // seconds later. An alert after 9.5 seconds, or with playerDieAny set, starts the long
        // countdown instead.
        if (TimeStart <= kTooEarly && !playerDieAny) {
            MissionScene::showWarning(engine(), "Enemies alerted!");
            invoke("fail", 2.0f);
        } else {
            TimeEnd = kRescueLimit;
            // The alert has just given enemy 0 a shoot range of 300. This takes it back to zero,
            // which works because activeAgain runs after alertEnemy.
            if (eng::GameObject* first = at(LevelEnemies, 0))
                if (auto* ai = first->getComponent<::AI>()) ai->shootRange = 0.0f;
        }
        break;
    case 2:
        if (!LocalCharacterDamage::isdead && !failHnadler::isdead) {
            eng::GameObject* interrogator = missionPlayerChild(2, 1);
            MissionScene::rootMotionOff(interrogator);
            setFlag(interrogator, "Run");
            MissionScene::startMover(interrogator, 6.0f);
            // Setting both flags makes the move happen once: on the next alert isdead is set and
            // the outer test skips the whole block. If isWalking was already set, the interrogator
            // runs but is not moved.
            if (!failHnadler::isWalking && !failHnadler::isdead) {
                failHnadler::isWalking = true;
                failHnadler::isdead = true;
                MissionScene::moveTo(interrogator, missionPlayerChild(2, 4));
            }
        }
        break;
    case 3:
        setFlag(missionPlayerChild(3, 0), "Terrified");
        setFlag(missionPlayerChild(3, 1), "Terrified");
        TimeEnd = kRescueLimit;
        break;
    case 1:
    case 4:
        TimeEnd = kRescueLimit;
        break;
    default:
        break;
    }
}

void SceneManagetScript::ShootCalling()
{
    // No enemy is told to shoot again once the two counters are equal. The test is made when the
    // call runs, so it also covers the ten-second delayed one.
    if (GameplayScript::count == GameplayScript::enemycount) return;
    for (auto& e : LevelEnemies)
        if (e) if (auto* ai = e->getComponent<::AI>()) ai->AgainShoot();
}

void SceneManagetScript::fail()
{
    // The level may have ended in the two seconds since the warning.
    if (GameplayScript::isgameover) return;
    hostageKilledByFirstEnemy();
}

// Stops at the first enemy that has a damage receiver, so the hostage's death is triggered once.
// Empty slots and enemies without a receiver are passed over before the scene-wide search is
// tried.
void SceneManagetScript::hostageKilledByFirstEnemy()
{
    for (auto& e : LevelEnemies) {
        if (!e) continue;
        if (auto* damage = e->getComponent<CharacterDamage>()) {
            damage->hostageKilled();
            return;
        }
    }
    hostageKilledByFirstCharacter();
}

void SceneManagetScript::hostageKilledByFirstCharacter()
{
    if (auto* damage = engine().findObjectOfType<CharacterDamage>()) {
        damage->hostageKilled();
        return;
    }
    // No character left to carry the call: run the hostage's death directly.
    if (gameplayHandler) gameplayHandler->GameOverForHostage();
}

// --- RESCUE clock -----------------------------------------------------------------

void SceneManagetScript::update()
{
    if (mission != 2 || isEventLevel()) return;
    // The clock stops one step past TimeEnd: just over 10 before an alert, just over 100 after
    // one. Testing before adding is what lets it cross the limit checked on the next line.
    if (TimeStart <= TimeEnd) TimeStart += engine().time().deltaTime();
    // rescueExpired_ keeps the failure to a single run. The clock is set back below and could
    // climb to the limit again.
    if (TimeStart < kRescueLimit || GameplayScript::isgameover || rescueExpired_) return;
    switch (levelNo) {
    case 0:
        TimeStart = 60.0f;
        break;
    case 1:
        TimeStart = 80.0f;
        break;
    case 3:
    case 4:
        TimeStart = 90.0f;
        break;
    default:
        // Leaves before rescueExpired_ is set, so no warning or failure follows at this level.
        return;  // level index 2 has no limit
    }
    rescueExpired_ = true;
    MissionScene::showWarning(engine(), "You need to be faster");
    // Level index 0 looks for a receiver among its own enemies first; the other timed levels take
    // the first one found in the scene.
    if (levelNo == 0) hostageKilledByFirstEnemy();
    else hostageKilledByFirstCharacter();
}

// --- Content ------------------------------------------------------------------------

void SceneManagetScript::reflect(eng::Reflector& r)
{
    // Lists authored links together with run-time state. AI and val are not reset in awake, so
    // their values here decide where event reinforcements begin: an AI of 4 makes point 5 the
    // first.
    Base::reflect(r);
    r.field("gameplayHandler", gameplayHandler);
    r.field("Player", Player);
    r.field("FPSplayer", FPSplayer);
    r.field("EnemyPrefab", EnemyPrefab);
    r.field("PlayerPrefab", PlayerPrefab);
    r.field("TestingMission", TestingMission);
    r.field("TestingMissionNo", TestingMissionNo);
    r.field("TestingLevelNo", TestingLevelNo);
    r.field("TestingEvnt", TestingEvnt);
    r.field("TestingEventLvlNo", TestingEventLvlNo);
    r.field("leveltext", leveltext);
    r.field("MissionText", MissionText);
    r.field("Objectivetext", Objectivetext);
    r.field("MissionLevels", MissionLevels);
    r.field("MissionEnv", MissionEnv);
    r.field("EVNTObjectiveText", EVNTObjectiveText);
    r.field("EvntPlayerPos", EvntPlayerPos);
    r.field("EvntLvl", EvntLvl);
    r.field("EvntCamera", EvntCamera);
    r.field("EvntWind", EvntWind);
    r.field("playerWeapn", playerWeapn);
    r.field("ZoomSen", ZoomSen);
    r.field("ZoomSliderValue", ZoomSliderValue);
    r.field("GunModels", GunModels);
    r.field("ThisWeaponBehavior", ThisWeaponBehavior);
    r.field("EnemyPos", EnemyPos);
    r.field("playerPos", playerPos);
    r.field("M2L2Enemy3", M2L2Enemy3);
    r.field("M2L5Enemy7", M2L5Enemy7);
    r.field("enemyArray", enemyArray);
    r.field("eventLvl", eventLvl);
    r.field("Mission4Player", Mission4Player);
    r.field("TimeEnd", TimeEnd);
    r.field("StartOn", StartOn);
    r.field("AI", AI);
    r.field("val", val);
}

void SceneManagetScript::registerMethods(eng::MethodTable<SceneManagetScript>& m)
{
    // The names activeAgain, ShootCalling and fail are also the strings given to invoke in this
    // class, so a rename has to be made in both places.
    m.add("Upgrades", &SceneManagetScript::Upgrades);
    m.add("Initialization", &SceneManagetScript::Initialization);
    m.add("ZoomSensitivity", &SceneManagetScript::ZoomSensitivity);
    m.add("OkBtnClick", &SceneManagetScript::OkBtnClick);
    m.add("ListionrangeMission", &SceneManagetScript::ListionrangeMission);
    m.add("ListionrangeEvnt", &SceneManagetScript::ListionrangeEvnt);
    m.add("AiInstaniate", &SceneManagetScript::AiInstaniate);
    m.add("activeAgain", &SceneManagetScript::activeAgain);
    m.add("ShootCalling", &SceneManagetScript::ShootCalling);
    m.add("fail", &SceneManagetScript::fail);
}
