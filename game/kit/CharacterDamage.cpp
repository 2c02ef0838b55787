/*
 * Turns hits on a character into pain, death and a mission result. A hit enters through
 * ApplyDamage, which either alerts the character's AI or, once the hit points run out, calls Die.
 * Die first applies the mission's rules, which count the kill, warn the player or end the mission,
 * and then stops the character and leaves a body. The kill tally and game-over flags are statics
 * on KitGameplay, shared by all characters, so one death can complete or fail the mission for the
 * whole scene. The links to the mission objects are looked up again at death if they are still
 * empty.
 */
#include "game/kit/CharacterDamage.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/AI.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitSound.h"
#include "game/kit/LocationDamage.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/NPCAttack.h"
#include "game/kit/PathMover.h"
#include "game/kit/RemoveBody.h"
#include "game/progress/ProgressKeys.h"

namespace {

// The label that carries a panel's text: on the panel or inside it.
eng::Text* labelOf(eng::GameObject& panel)
{
    // A label on the panel itself wins over one deeper inside it.
    if (auto* t = panel.getComponent<eng::Text>()) return t;
    return panel.getComponentInChildren<eng::Text>(true);
}

} // namespace

CharacterDamage::CharacterDamage() = default;
CharacterDamage::~CharacterDamage() = default;

void CharacterDamage::awake()
{
    // Links already set are kept; only empty ones are looked up.
    if (!AIComponent) AIComponent = gameObject().getComponent<AI>();
    for (LocationDamage* part : gameObject().getComponentsInChildren<LocationDamage>(true)) part->link();
}

void CharacterDamage::start()
{
    // A new character means the last kill is no longer fresh.
    KitGameplay::isDie = false;
    // Zero or less means "not set": with hitPoints 150 the full bar then stands for 150.
    if (initialHitPoints <= 0.0f) initialHitPoints = hitPoints;
    if (!AIComponent) AIComponent = gameObject().getComponent<AI>();
    findGameLinks();
}

void CharacterDamage::findGameLinks()
{
    if (!gamplayHandle) gamplayHandle = engine().findObjectOfType<KitGameplay>();
    if (!manager) manager = engine().findObjectOfType<KitSceneManager>();
}

// Subtracts the damage, then takes one of two paths: a survivor cries out and turns on its
// attacker, a killed one goes through Die. Hits after death are ignored, so a kill is not counted
// twice.
void CharacterDamage::ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                                  bool isPlayer, bool isExplosion, eng::Rigidbody* hitBody, float bodyForce)
{
    if (dead_) return;
    hitPoints -= damage;
    // Kept for kitDeath, which pushes the ragdoll along this direction with this force.
    lastAttackDir_ = eng::Normalized(attackDir);
    lastBodyForce_ = bodyForce;
    if (healthBar) {
        // The 100 covers a character hit before start has filled in initialHitPoints. With 100
        // initial points, a hit of 30 leaves the bar at 0.7, and a hit of 130 clamps it to 0
        // instead of -0.3.
        const float initial = initialHitPoints > 0.0f ? initialHitPoints : 100.0f;
        healthBar->fillAmount = eng::Clamp01(hitPoints / initial);
    }
    if (hitPoints > 0.0f) {
        playSoundAt(engine(), painSound, transform().position(), 0.8f);
        // A disabled AI is not told, so a frozen character stays passive when hit.
        if (AIComponent && AIComponent->enabled())
            AIComponent->noticeAttacker(attacker ? &attacker->gameObject() : nullptr, attackerPos);
        return;
    }
    // Set before Die so that it already holds while the death rules run.
    killedByPlayer_ = isPlayer;
    if (isPlayer && engine().random().value() <= sloMoDeathChance)
        if (auto* player = engine().findObjectOfType<FPSPlayer>()) player->ActivateBulletTime(bulletTimeDuration);
    Die();
    if (hitBody && bodyForce > 0.0f) hitBody->addForce(lastAttackDir_ * bodyForce, eng::ForceMode::Impulse);
}

// Can also be called directly, without a hit; the hit points are then forced to 0. The dead_ flag
// is raised before anything else, so a second call does nothing.
void CharacterDamage::Die()
{
    if (dead_) return;
    dead_ = true;
    if (hitPoints > 0.0f) hitPoints = 0.0f;
    findGameLinks();
    // The rules must run before kitDeath. They may call freezeScene, which switches listed
    // characters off and on again; in the other order a character already replaced by its ragdoll
    // would be shown again.
    gameDeathRules();
    kitDeath();
}

// Adds the kill to the saved total and to the mission's count, then refreshes the display. The
// count must rise before gameDeathRules compares it with enemycount.
void CharacterDamage::countedKill()
{
    KitGameplay::isDie = true;
    if (eng::PrefsSystem* prefs = engine().system<eng::PrefsSystem>())
        Keys::Totalkill.add(prefs->store(), 1);
    KitGameplay::count += 1;
    if (gamplayHandle) gamplayHandle->aliveTextFunc();
}

void CharacterDamage::gameDeathRules()
{
    // Without a running mission (a test scene, the menu) only the kit's part runs.
    if (!gamplayHandle || !manager) return;
    const int m = manager->mission;
    // The name is tested before the tag, so an object named "Guards" counts as a kill even if it
    // is tagged "Flesh".
    const std::string& n = gameObject().name();
    const bool flesh = gameObject().compareTag("Flesh");

    switch (m) {
    case 1:
        countedKill();
        break;
    case 2:
        if (n == "Guards") {
            countedKill();
            // On level 0 a guard killed at TimeStart 9.5 or less fails the mission, although the
            // kill has been counted; at 9.6 it is an ordinary kill.
            if (KitSceneManager::TimeStart <= 9.5f && manager->levelNo == 0) {
                KitSceneManager::playerDieAny = true;
                hostageKilled();
                showWarning("Too Early. Wait for the other guard.");
            }
        } else if (flesh) {
            showWarning("Warning! You have deviated from the objective");
            KitSceneManager::playerDieAny = true;
            hostageKilled();
        } else {
            countedKill();
        }
        break;
    case 3:
        if (n == "Guards") {
            countedKill();
        } else if (flesh) {
            const int level = manager->levelNo;
            // On levels other than 2 and 4 the empty string leaves the panel's own text in place.
            // Neither case counts as a kill.
            showWarning(level == 2 || level == 4 ? "Kill specified Target only!" : std::string());
        } else {
            countedKill();
        }
        break;
    case 4:
        if (n == "Sniper") {
            countedKill();
        } else if (flesh) {
            showWarning("Kill Sniper only!");
            gamplayHandle->DamageIncrease();
        }
        break;
    default:
        break;
    }

    // A teammate's death uses up one of the allowed losses: with FailCount at 1 it drops to 0 and
    // the mission is lost.
    if (m == 4 && gameObject().compareTag("Player")) {
        KitGameplay::FailCount -= 1;
        gamplayHandle->aliveTextPlayer();
        if (KitGameplay::FailCount == 0 && !KitGameplay::isgameover) {
            setFailText("Your team was Killed");
            gamplayHandle->ShowGameOver();
            freezeScene();
        }
    }

    // Reached after uncounted deaths and in other missions too, since the switch only decides what
    // is counted.
    if (KitGameplay::count == KitGameplay::enemycount && !KitGameplay::isgameover) {
        gamplayHandle->ShowGameComplete();
        freezeScene();
    }
}

void CharacterDamage::showWarning(const std::string& text) const
{
    // An empty text shows the panel with the text it has.
    eng::GameObject* warning = engine().activeScene().findByName("WarningText", true);
    // The panel is the first child of "WarningText"; without one the warning is dropped silently.
    if (!warning || warning->transform().childCount() == 0) return;
    eng::GameObject& panel = warning->transform().child(0)->gameObject();
    panel.setActive(true);
    if (text.empty()) return;
    if (eng::Text* label = labelOf(panel)) label->text = text;
}

void CharacterDamage::setFailText(const std::string& text) const
{
    if (!gamplayHandle || !gamplayHandle->GameFailDialog) return;
    eng::Transform& dialog = gamplayHandle->GameFailDialog->transform();
    // The text sits in the dialog's second child, so at least two children are needed.
    if (dialog.childCount() < 2) return;
    if (eng::Text* label = labelOf(dialog.child(1)->gameObject())) label->text = text;
}

void CharacterDamage::hideCrosshair() const
{
    if (auto* player = engine().findObjectOfType<FPSPlayer>())
        if (player->CrosshairGuiObjInstance) player->CrosshairGuiObjInstance->setActive(false);
}

void CharacterDamage::lowerPlayerWeapon() const
{
    if (auto* weapons = engine().findObjectOfType<KitPlayerWeapons>()) weapons->UnarmedCallOnComplete();
}

void CharacterDamage::freezeScene() const
{
    if (manager) {
        auto freeze = [](const std::vector<eng::Ref<eng::GameObject>>& list) {
            for (const auto& entry : list) {
                if (!entry) continue;
                // Disabled before the object is toggled, so that the character does not start
                // thinking again when it comes back.
                if (auto* ai = entry->getComponent<AI>()) ai->setEnabled(false);
                // Off and on again: every routine and movement stops, it stands still.
                entry->setActive(false);
                entry->setActive(true);
            }
        };
        freeze(manager->LevelEnemies);
        freeze(manager->LevelPlayers);
    }
    hideCrosshair();
    lowerPlayerWeapon();
}

void CharacterDamage::hostageKilled()
{
    // Callable by name as well as from the rules, so it cannot rely on Die having found the links.
    findGameLinks();
    if (gamplayHandle) gamplayHandle->GameOverForHostage();
    lowerPlayerWeapon();
    hideCrosshair();
}

void CharacterDamage::headSloMocancel() { sloMoDeathChance = 0.0f; }

// Silences the character's behaviour first, then leaves a body in one of two ways: a ragdoll in
// its place, or the character itself in its dying animation.
void CharacterDamage::kitDeath()
{
    playSoundAt(engine(), dieSound, transform().position());
    if (AIComponent) AIComponent->setEnabled(false);
    if (auto* attack = gameObject().getComponent<NPCAttack>()) attack->setEnabled(false);
    if (auto* mover = gameObject().getComponent<PathMover>()) mover->Stop();

    // The body no longer takes hits or blocks shots.
    for (LocationDamage* part : gameObject().getComponentsInChildren<LocationDamage>(true))
        for (eng::Collider* c : part->gameObject().getComponents<eng::Collider>()) c->setEnabled(false);

    if (deadReplacement) {
        // A ragdoll stands in for the character and takes the shot's push.
        eng::GameObject& body = engine().instantiate(*deadReplacement, transform().position(), transform().rotation());
        // Each of the ragdoll's bodies gets the push, at least 2: a force of 0 becomes 2, while 15
        // stays 15.
        for (eng::Rigidbody* rb : body.getComponentsInChildren<eng::Rigidbody>())
            rb->addForce(lastAttackDir_ * std::max(lastBodyForce_, 2.0f), eng::ForceMode::Impulse);
        body.addComponent<RemoveBody>().bodyStayTime = removeBody;
        // Hidden at once but destroyed only after removeBody, the same time the ragdoll is given.
        gameObject().setActive(false);
        engine().destroy(gameObject(), removeBody);
        return;
    }
    if (auto* animator = gameObject().getComponentInChildren<eng::Animator>(true)) {
        // Walk and Run are cleared so that no gait flag competes with Dying.
        animator->setBool("Walk", false);
        animator->setBool("Run", false);
        animator->setBool("Dying", true);
    }
    RemoveBody& remover = gameObject().addComponent<RemoveBody>();
    remover.bodyStayTime = removeBody;
}

void CharacterDamage::reflect(eng::Reflector& r)
{
    // Holds settings and links only; the death flag and the last hit's direction and force are
    // run-time state and stay out.
    Base::reflect(r);
    r.field("hitPoints", hitPoints);
    r.field("initialHitPoints", initialHitPoints);
    r.field("sloMoDeathChance", sloMoDeathChance);
    r.field("bulletTimeDuration", bulletTimeDuration);
    r.field("dieSound", dieSound);
    r.field("painSound", painSound);
    r.field("removeBody", removeBody);
    r.field("deadReplacement", deadReplacement);
    r.field("gamplayHandle", gamplayHandle);
    r.field("manager", manager);
    r.field("healthBar", healthBar);
    r.field("AIComponent", AIComponent);
}

void CharacterDamage::registerMethods(eng::MethodTable<CharacterDamage>& m)
{
    // Calling Die by this name skips ApplyDamage, and with it the slow motion and the push on a
    // struck body.
    m.add("Die", &CharacterDamage::Die);
    m.add("hostageKilled", &CharacterDamage::hostageKilled);
    m.add("headSloMocancel", &CharacterDamage::headSloMocancel);
}
