#include "app/AutoplayBot.h"

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/ScopeSway.h"
#include "game/menus/TutorialScript.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/SceneManagetScript.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/WeaponBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Handlers the mission scene binds its controls to.
constexpr const char* kOk = "StartBtnClick";
constexpr const char* kTutorialEnd = "TutorialEndClick";
constexpr const char* kFire = "fireButtonClicked";
constexpr const char* kZoom = "zoomButtonClicked";
constexpr const char* kBreath = "breathButtonClicked";
constexpr const char* kReload = "reloadButtonClicked";
constexpr const char* kHeal = "healButtonClicked";
constexpr const char* kScanner = "ScannerButtonClicked";
constexpr const char* kNext = "NextButtonClicked";
constexpr const char* kRestart = "RestartButtonClicked";
constexpr const char* kHome = "HomeButtonClicked";

// How long a reader takes over the briefing before tapping OK, real seconds.
constexpr double kReadingTime = 0.5;
// A target out of sight this long is looked for elsewhere, game seconds.
constexpr double kForgetAfter = 3.0;
// Health below which a kit is used (the game refuses above 90).
constexpr float kHealBelow = 55.0f;
// How far a hidden target's line may be stopped in front of the player for a
// walk forward to help, and how far from the vantage the bot walks at most.
constexpr float kEdgeReach = 50.0f;

std::string labelText(const eng::Text* t) { return t ? t->text : std::string(); }

// "12/100" or "3 / 60": the first whole number, or -1.
int firstNumber(const std::string& s)
{
    int v = -1;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = std::atoi(s.c_str() + i);
            break;
        }
    return v;
}

// "Alive 2/5": the number after the slash, or -1.
int afterSlash(const std::string& s)
{
    size_t slash = s.rfind('/');
    return slash == std::string::npos ? -1 : std::atoi(s.c_str() + slash + 1);
}

float angleBetween(const eng::Vec3& a, const eng::Vec3& b)
{
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 180.0f;
    return glm::degrees(std::acos(eng::Clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

const eng::GameObject* child(const eng::GameObject* o, int i)
{
    if (!o) return nullptr;
    eng::Transform* t = o->transform().child(i);
    return t ? &t->gameObject() : nullptr;
}

} // namespace

AutoplayBot::AutoplayBot(Game& game, BotOptions options)
    : game_(game), options_(options), controls_(game.engine())
{
    // The event strikes open only with a network. The report is about the
    // game, not the machine it runs on (an offline one, or the browser's page,
    // which has no interfaces to look at): the bot plays with one that answers.
    if (auto* platform = game.engine().system<eng::Platform>())
        platform->setReachabilityOverride(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::note(const std::string& line)
{
    if (options_.log) *options_.log << "  [" << eng::FormatFloat(float(gameNow() - loadedAt_)) << " s] " << line << "\n";
}

double AutoplayBot::gameNow() const { return game_.engine().time().timeAsDouble(); }
double AutoplayBot::realNow() const { return game_.engine().time().unscaledTimeAsDouble(); }

bool AutoplayBot::contentBroken() const { return !game_.contentProblem().empty(); }

void AutoplayBot::frame()
{
    controls_.beforeFrame();
    game_.engine().tick(options_.frameTime);
}

// --- The level -----------------------------------------------------------------

LevelReport AutoplayBot::playLevel()
{
    eng::Engine& e = game_.engine();
    report_ = LevelReport{};
    phase_ = Phase::Loading;
    eyes_.reset();
    confirmedAt_ = endedAt_ = okSeenAt_ = endingSince_ = -1.0;
    firedOnce_ = false;
    nextSightReport_ = 0.0;
    current_ = nullptr;
    sweepStep_ = sweepsEmpty_ = 0;
    sweepStepAt_ = -1.0;
    realStart_ = realNow();
    cashBefore_ = Keys::UserCash.get(game_.prefs());
    goldBefore_ = Keys::UserGold.get(game_.prefs());

    while (phase_ != Phase::Done) {
        if (contentBroken()) {
            report_.reason = "broken content: " + game_.contentProblem();
            break;
        }
        if (realNow() - realStart_ > options_.levelTimeout) {
            report_.reason = "stalled: no end after " + eng::FormatFloat(float(options_.levelTimeout)) + " s";
            break;
        }
        switch (phase_) {
        case Phase::Loading:
            if (e.activeScene().name() == "Gameplay" && (manager_ = e.findObjectOfType<SceneManagetScript>()) &&
                (gameplay_ = e.findObjectOfType<GameplayScript>())) {
                player_ = e.findObjectOfType<FPSPlayer>();
                weapons_ = e.findObjectOfType<PlayerWeapons>();
                sway_ = e.findObjectOfType<ScopeSway>();
                loadedAt_ = gameNow();
                phase_ = Phase::Briefing;
            }
            break;
        case Phase::Briefing: briefingStep(); break;
        case Phase::Fighting: fightStep(); break;
        case Phase::Ending: endingStep(); break;
        case Phase::Done: break;
        }
        if (phase_ != Phase::Done) frame();
    }
    controls_.releaseAll();

    report_.kills = KitGameplay::count;
    report_.required = report_.required ? report_.required : KitGameplay::enemycount;
    if (const GameplayScript* g = gameplay_.get()) {
        report_.headshots = g->LevelHeadShot;
        int shown = report_.won ? firstNumber(labelText(g->Accuracy.get())) : -1;
        report_.accuracy = shown >= 0 ? shown
                                      : GameplayScript::accuracyPercent(report_.headshots, report_.kills,
                                                                        std::max(1, report_.required));
    }
    report_.seconds = confirmedAt_ >= 0.0 ? (endedAt_ >= 0.0 ? endedAt_ : gameNow()) - confirmedAt_ : 0.0;
    report_.cashPaid = Keys::UserCash.get(game_.prefs()) - cashBefore_;
    report_.goldPaid = Keys::UserGold.get(game_.prefs()) - goldBefore_;
    return report_;
}

bool AutoplayBot::readBriefing()
{
    eng::Engine& e = game_.engine();
    const SceneManagetScript* sm = manager_.get();
    const GameplayScript* g = gameplay_.get();
    if (!sm || !g) return false;
    auto rules = MissionRules::fromBriefing(labelText(sm->MissionText.get()), labelText(sm->leveltext.get()));
    if (!rules) return false;
    rules->required = afterSlash(labelText(g->aliveText.get()));
    if (rules->required <= 0) return false;
    rules_ = *rules;
    report_.title = rules_.title();
    report_.required = rules_.required;
    eyes_ = std::make_unique<BotPerception>(e, rules_);
    eyes_->setTrace(options_.trace ? options_.log : nullptr);
    note("briefing: " + rules_.title() + ", " + std::to_string(rules_.required) + " to kill: \"" +
         labelText(sm->Objectivetext.get()) + "\"");
    return true;
}

void AutoplayBot::briefingStep()
{
    if (!eyes_ && !readBriefing()) {
        if (gameNow() - loadedAt_ > 5.0) {
            report_.reason = "the briefing shows no mission and level";
            phase_ = Phase::Done;
        }
        return;
    }
    // The first mission's tutorial ends with its own button, which also confirms.
    const bool tutorial = TutorialScript::isTutorial;
    const char* handler = tutorial ? kTutorialEnd : kOk;
    if (eng::GameObject* button = controls_.find(handler)) {
        if (okSeenAt_ < 0.0) okSeenAt_ = realNow();
        if (realNow() - okSeenAt_ >= kReadingTime) {
            controls_.tap(*button);
            note(std::string("tapped ") + (tutorial ? "the tutorial's last button" : "OK"));
            okSeenAt_ = -1.0;
            // Wait for the briefing to go and the controls to come.
            runUntil([&] { return controls_.available(kFire); }, 5.0);
            if (!controls_.available(kFire)) {
                if (controls_.available(kOk) || controls_.available(kTutorialEnd)) return;  // try again
                report_.reason = "no fire control after the briefing was confirmed";
                phase_ = Phase::Done;
                return;
            }
            confirmedAt_ = gameNow();
            if (player_) startPos_ = player_->transform().position();
            if (eng::Camera* cam = camera())
                baseYaw_ = eng::ToEuler(eng::LookRotation(cam->transform().forward())).y;
            phase_ = Phase::Fighting;
        }
        return;
    }
    if (tutorial && gameNow() - loadedAt_ > 30.0) {
        report_.reason = "the tutorial shows no way on";
        phase_ = Phase::Done;
    } else if (!tutorial && gameNow() - loadedAt_ > 40.0) {
        report_.reason = "no OK button after 40 s of briefing";
        phase_ = Phase::Done;
    }
}

void AutoplayBot::endingStep()
{
    const GameplayScript* g = gameplay_.get();
    if (!g) {
        report_.reason = "the mission scene went away before its end dialog";
        phase_ = Phase::Done;
        return;
    }
    if (endingSince_ < 0.0) endingSince_ = realNow();
    const bool completeShown = g->GameCompleteDialog && g->GameCompleteDialog->activeInHierarchy();
    const bool failShown = g->GameFailDialog && g->GameFailDialog->activeInHierarchy();
    if (completeShown) {
        report_.won = true;
        // The tally counts its lines one after another; the rewards are paid
        // when their lines start. Done once the last line has finished.
        if (g->countSwitch >= 5 || realNow() - endingSince_ > 30.0) {
            note("completed; tally " + labelText(g->TotalKill.get()) + " kills, " + labelText(g->HeadShot.get()) +
                 " headshots, " + labelText(g->Accuracy.get()));
            phase_ = Phase::Done;
        }
        return;
    }
    if (failShown) {
        report_.won = false;
        const eng::GameObject* reason = child(g->GameFailDialog.get(), 1);
        const eng::Text* t = reason ? reason->getComponent<eng::Text>() : nullptr;
        if (!t && reason) t = reason->getComponentInChildren<eng::Text>(true);
        report_.reason = t ? t->text : "(the failure dialog shows no reason)";
        note("failed: " + report_.reason);
        phase_ = Phase::Done;
        return;
    }
    if (realNow() - endingSince_ > 40.0) {
        report_.reason = "the mission ended but no dialog appeared";
        phase_ = Phase::Done;
    }
}

bool AutoplayBot::tapNext() { return runUntil([&] { return controls_.available(kNext); }, 3.0) && controls_.tap(kNext); }
bool AutoplayBot::tapRestart()
{
    return runUntil([&] { return controls_.available(kRestart); }, 3.0) && controls_.tap(kRestart);
}
bool AutoplayBot::tapHome() { return runUntil([&] { return controls_.available(kHome); }, 3.0) && controls_.tap(kHome); }

// --- Fighting --------------------------------------------------------------------

void AutoplayBot::readWeapon()
{
    const WeaponBehavior* w = weapons_ ? weapons_->CurrentWeaponBehaviorComponent.get() : nullptr;
    if (w && !w->unarmed && w->bulletMask.bits != 0) eyes_->setBulletMask(w->bulletMask.bits);
    // The scope's sway moves the view without the finger: the look steers past it.
    const ScopeSway* sway = sway_.get();
    look_.setSway(sway ? sway->offset() : eng::kIdentity);
    // Ready: the rifle is up (not the empty hands of the bolt pause) and its lock is open.
    const FPSPlayer* player = player_.get();
    weaponReady_ = player && player->CanFire && weapons_ && weapons_->currentWeapon >= 2 && !weapons_->switching &&
                   w && !w->unarmed;
    // Looking through the scope: its picture is up and the view has narrowed to it.
    zoomedIn_ = false;
    if (player && player->zoomed && w) {
        const eng::Camera* cam = player->mainCamera.get();
        const eng::GameObject* scope = player->ScopeZoom.get();
        zoomedIn_ = (!scope || scope->activeInHierarchy()) && (!cam || std::fabs(cam->fieldOfView - w->zoomFOV) < 0.3f);
    }
    if (eng::Camera* cam = camera()) {
        viewBefore_ = viewNow_;
        viewNow_ = cam->transform().rotation();
        const eng::Vec3 f = cam->transform().forward();
        viewSpeed_ = angleBetween(f, lastForward_);
        lastForward_ = f;
    }
}

bool AutoplayBot::holdingFire() const
{
    if (firedOnce_) return false;
    const double sinceLoad = gameNow() - loadedAt_;
    const double sinceConfirm = gameNow() - confirmedAt_;
    const int seen = eyes_->targetsSeen();
    switch (rules_.kind) {
    case MissionKind::Rescue:
        // "Wait for the second guard": nothing before he is out of the house,
        // and no alert while the hostage-takers' clock is still short.
        if (rules_.level == 0 && sinceLoad < 12.0) return true;
        // The interrogator only becomes a target when he sits; an early shot
        // would send him running.
        return seen < rules_.required && sinceConfirm < (rules_.level == 2 ? 110.0 : 60.0);
    case MissionKind::Covert:
        // Targets step out of a ferry, a helicopter, a car: a shot before they
        // are all in the open makes them run.
        return seen < rules_.required && sinceConfirm < 45.0;
    default: return false;
    }
}

const Contact* AutoplayBot::chooseTarget()
{
    eng::Camera* cam = camera();
    if (!cam) return nullptr;
    const double now = gameNow();
    const eng::Vec3 from = cam->transform().position();
    const eng::Vec3 forward = cam->transform().forward();
    const Contact* best = nullptr;
    float bestScore = 1e9f;
    for (const Contact& c : eyes_->contacts()) {
        if (!c.alive || !c.target || !c.everSeen || now - c.lastSeenTime > kForgetAfter) continue;
        // Stay on the current target while it was seen a moment ago: turning away costs time.
        if (c.who.get() == current_.get() && now - c.lastSeenTime < 1.0) return &c;
        float score = angleBetween(forward, (c.seenNow ? c.body : c.lastSeen) - from) + c.distance * 0.05f;
        if (!c.seenNow) score += 60.0f;
        if (c.scripted) score -= 500.0f;  // scripted targets walk off to escape
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (best && best->who.get() != current_.get()) {
        current_ = best->who.get();
        currentSince_ = now;
        note("target " + best->who->name() + " at " + std::to_string(int(best->distance)) + " m" +
             (best->scripted ? " (scripted)" : ""));
    }
    return best;
}

bool AutoplayBot::headGroups(float distance) const
{
    // The rifle's spread as the armory's accuracy bar tells it: through the
    // scope a third of the hip spread, plus the scope's own sway.
    const WeaponBehavior* w = weapons_ ? weapons_->CurrentWeaponBehaviorComponent.get() : nullptr;
    if (!w || distance <= 0.0f) return true;
    const float scatter = std::atan(w->shotSpread / 3.0f) * 1.3f + glm::radians(0.05f);
    const float headRadius = 0.13f;
    return std::atan(headRadius / distance) >= scatter * 0.8f;
}

bool AutoplayBot::reticleOn(const eng::Vec3& point, float radius) const
{
    const eng::Camera* cam = camera_.get();
    if (!cam) return false;
    const eng::Vec3 from = cam->transform().position();
    const eng::Vec3 f = glm::normalize(cam->transform().forward());
    const eng::Vec3 to = point - from;
    const float along = glm::dot(to, f);
    if (along <= 0.0f) return false;
    return glm::length(to - f * along) <= radius;
}

void AutoplayBot::fireOnce()
{
    if (controls_.hold(kFire, true)) {
        fireFrames_ = 1;
        shotCheck_ = 6;
        firedOnce_ = true;
    }
}

eng::Vec3 AutoplayBot::holdOver(const eng::Vec3& target, const eng::Vec3& velocity) const
{
    const WeaponBehavior* w = weapons_ ? weapons_->CurrentWeaponBehaviorComponent.get() : nullptr;
    const eng::Camera* cam = camera_.get();
    if (!w || !w->bulletFlight || !cam) return target;
    // The range as the range finder reads it on the level, the wind as the HUD shows it.
    const eng::Vec3 to = target - cam->transform().position();
    const eng::Vec3 flat(to.x, 0.0f, to.z);
    const float range = glm::length(flat);
    if (range < 1.0f) return target;
    const BallisticProfile& p = w->ballistics;
    const float flight = float(Ballistics::flightTime(p, range));
    const eng::Vec3 along = flat / range;
    eng::Vec3 wind = manager_ ? manager_->wind : eng::Vec3(0);
    wind.y = 0.0f;
    const eng::Vec3 across = wind - along * glm::dot(wind, along);
    eng::Vec3 aim = target;
    aim.y += float(Ballistics::drop(p, range));                  // over the drop
    aim -= across * (flight - range / p.muzzleVelocity);          // into the wind
    aim += velocity * flight;                                     // ahead of a walker
    return aim;
}

const char* AutoplayBot::steadyBreath(bool wanted)
{
    const ScopeSway* s = sway_.get();
    if (!s || !s->breathControl()) {
        if (controls_.isHeld(kBreath)) controls_.hold(kBreath, false);
        return nullptr;
    }
    if (!wanted || s->outOfBreath) {
        // Breathe until the gauge allows a hold again; a spent one must fill up.
        if (controls_.isHeld(kBreath)) controls_.hold(kBreath, false);
        return wanted ? "out of breath" : nullptr;
    }
    if (!controls_.isHeld(kBreath)) {
        // A short gauge would run out before the view settles: let it fill.
        if (s->breath < 0.5f) return "catching the breath";
        controls_.hold(kBreath, true);
        breathSince_ = gameNow();
    }
    if (!s->breathHeld || gameNow() - breathSince_ < s->calmSeconds + 0.1) return "steadying the breath";
    return nullptr;
}

void AutoplayBot::engage(const Contact& t)
{
    const double now = gameNow();
    controls_.hold(kZoom, true);
    // The head where the rifle groups tightly enough at this range to hit it,
    // else the chest, just under the head, so a high shot still finds it.
    const bool headInReach = t.scripted || headGroups(t.distance);
    const bool useHead = t.hasHead && ((t.headClear && (headInReach || !t.bodyClear)) || (!t.bodyClear && !t.headClear));
    const eng::Vec3 chest = t.hasHead ? glm::mix(t.body, t.head, 0.35f) : t.body;
    eng::Vec3 point = t.seenNow ? (useHead ? t.head : chest)
                                : t.lastSeen + t.velocity * float(now - t.lastSeenTime) +
                                      (useHead ? t.head - t.body : chest - t.body);
    // The trigger acts a frame or two after the press: lead a walking target.
    const float lead = float(options_.frameTime) * 2.0f * game_.engine().time().timeScale();
    point += t.velocity * lead;
    // Where the bullet must arrive; with a flying bullet the reticle is held off it.
    const eng::Vec3 arrival = point;
    point = holdOver(point, t.velocity);
    look(point);

    // Why the trigger is not pulled, for the log when it lasts.
    const char* wait = !t.seenNow                                     ? "out of sight"
                       : !weaponReady_                                ? "the rifle is not ready"
                       : !zoomedIn_                                   ? "the scope is not up"
                       : !(useHead ? t.headClear : t.bodyClear)       ? "no clear line"
                       : (!useHead && !eyes_->lineReaches(chest, *t.who)) ? "no clear line to the chest"
                                                                      : nullptr;
    // A scripted target falls to any hit; a head is a small sphere, a body a box.
    const float radius = t.scripted ? 0.15f : useHead ? 0.06f : 0.1f;
    // The reticle has stayed on the target for a few frames: the view tracks
    // it steadily (a walking target moves the view; that is fine).
    onTarget_ = reticleOn(point, radius) ? onTarget_ + 1 : 0;
    // A swaying scope is steadied by the held breath before the view settles
    // on the target: the view does not jump while the look closes in.
    const char* breath = steadyBreath(t.seenNow && weaponReady_ && zoomedIn_);
    if (!wait && breath) wait = breath;
    if (!wait && onTarget_ < 3) wait = viewSpeed_ > 0.5f ? "the view is swinging" : "the reticle is off the target";
    // Nothing else on the way: the line to where the bullet arrives reaches the target.
    if (!wait && !eyes_->lineReaches(arrival, *t.who)) wait = "something is in the way";
    if (wait) {
        if (now - lastWaitNote_ > 5.0 && now - currentSince_ > 5.0) {
            note(std::string("holding fire on ") + t.who->name() + ": " + wait);
            lastWaitNote_ = now;
        }
        return;
    }
    note(std::string("fire at ") + (useHead ? "head" : "body") + " of " + t.who->name() + ", " +
         std::to_string(int(t.distance)) + " m");
    if (options_.trace && options_.log) {
        const WeaponBehavior* w = weapons_ ? weapons_->CurrentWeaponBehaviorComponent.get() : nullptr;
        eng::Camera* cam = camera();
        if (w && cam) {
            const eng::Vec3 cf = cam->transform().forward(), wf = w->transform().forward();
            const eng::Vec3 local = glm::inverse(cam->transform().rotation()) * wf;
            char line[200];
            std::snprintf(line, sizeof line, "  rifle off the reticle %.3f deg (right %.3f, up %.3f), view %.2f deg wide",
                          angleBetween(cf, wf), glm::degrees(std::atan2(local.x, local.z)),
                          glm::degrees(std::atan2(local.y, local.z)), cam->fieldOfView);
            note(line);
        }
    }
    fireOnce();
    // The shot is gone: breathe again.
    if (controls_.isHeld(kBreath)) controls_.hold(kBreath, false);
}

eng::Vec3 AutoplayBot::lookPoint(float yawOffset, float pitch) const
{
    const eng::Camera* cam = camera_.get();
    const eng::Vec3 from = cam ? cam->transform().position() : eng::Vec3(0);
    const eng::Quat q = eng::Euler(pitch, baseYaw_ + yawOffset, 0.0f);
    return from + (q * eng::Vec3(0, 0, 1)) * 100.0f;
}

void AutoplayBot::search()
{
    const double now = gameNow();
    controls_.hold(kZoom, false);
    if (controls_.isHeld(kBreath)) controls_.hold(kBreath, false);
    // Look again where a target was last seen.
    const Contact* recent = nullptr;
    for (const Contact& c : eyes_->contacts())
        if (c.alive && c.target && c.everSeen && now - c.lastSeenTime < 8.0 &&
            (!recent || c.lastSeenTime > recent->lastSeenTime))
            recent = &c;
    if (recent && !holdingFire()) {
        look(recent->lastSeen + recent->velocity * float(now - recent->lastSeenTime));
        return;
    }
    // Otherwise sweep the view around the vantage, a little below the horizon.
    static constexpr float kHeadings[] = {0, 35, -35, 70, -70, 105, -105, 140, -140, 180};
    static constexpr int kSteps = int(std::size(kHeadings));
    const eng::Vec3 point = lookPoint(kHeadings[sweepStep_ % kSteps], sweepStep_ / kSteps % 2 ? 3.0f : 12.0f);
    const float error = look(point);
    const bool settled = error >= 0.0f && error < 1.0f;
    for (const Contact& c : eyes_->contacts())
        if (c.seenNow && c.target) sawSomethingThisSweep_ = true;
    if (settled && sweepStepAt_ < 0.0) sweepStepAt_ = now;
    if (sweepStepAt_ >= 0.0 && now - sweepStepAt_ > 0.5) {
        sweepStepAt_ = -1.0;
        ++sweepStep_;
        if (sweepStep_ % kSteps == 0) {
            if (!sawSomethingThisSweep_) ++sweepsEmpty_;
            sawSomethingThisSweep_ = false;
        }
    }
    // Still nothing after a whole turn: the scanner outlines every enemy for 10 s.
    if (sweepsEmpty_ > 0 && now - lastScannerAt_ > 12.0 && !eyes_->scannerShowing()) {
        const GameplayScript* g = gameplay_.get();
        if (g && firstNumber(labelText(g->ScannerText.get())) > 0 && controls_.tap(kScanner)) {
            note("scanner on");
            lastScannerAt_ = now;
            sweepsEmpty_ = 0;
        }
    }
}

void AutoplayBot::heal()
{
    if (!player_ || KitGameplay::isHealing || gameNow() - lastHealAt_ < 2.0) return;
    const GameplayScript* g = gameplay_.get();
    if (!g) return;
    int health = firstNumber(labelText(g->healthText.get()));
    if (health < 0) health = int(player_->hitPoints);
    if (health >= int(kHealBelow) || firstNumber(labelText(g->HealText.get())) <= 0) return;
    if (controls_.tap(kHeal)) {
        note("heal at " + std::to_string(health));
        lastHealAt_ = gameNow();
    }
}

eng::Camera* AutoplayBot::camera()
{
    // The player's camera stays for the whole level; finding it means a look
    // at every component in the scene, so it is kept.
    eng::Camera* cam = camera_.get();
    if (!cam || !cam->isActiveAndEnabled() || game_.engine().time().frameCount() - cameraFrame_ > 120) {
        cam = eng::Camera::main(game_.engine());
        camera_ = cam;
        cameraFrame_ = game_.engine().time().frameCount();
    }
    return cam;
}

const Contact* AutoplayBot::hiddenByEdge() const
{
    // The line is stopped at the height of the player's own floor: by a
    // parapet or the far edge of the roof the player stands on, which a few
    // steps forward will see past. Anything else is cover to wait out.
    const eng::GameObject* body = player_ ? &player_->gameObject() : nullptr;
    if (!body) return nullptr;
    const float feet = body->transform().position().y;
    const Contact* best = nullptr;
    for (const Contact& c : eyes_->contacts()) {
        if (!c.alive || !c.target || c.seenNow || c.blockedAt <= 0.0f || c.blockedAt > kEdgeReach) continue;
        if (c.blocker.y < feet - 0.6f || c.blocker.y > feet + 1.5f) continue;
        if (!best || c.distance < best->distance) best = &c;
    }
    return best;
}

void AutoplayBot::stepTowardEdge(const Contact* hidden)
{
    eng::GameObject* body = player_ ? &player_->gameObject() : nullptr;
    const eng::Camera* cam = camera_.get();
    bool walk = hidden && body && cam;
    if (walk) {
        const eng::Vec3 here = body->transform().position();
        const eng::Vec3 flat = eng::Vec3(here.x - startPos_.x, 0, here.z - startPos_.z);
        // Never far from the vantage, and never off a roof: the floor must go on ahead.
        eng::Vec3 ahead = cam->transform().forward();
        ahead.y = 0;
        walk = glm::length(flat) < kEdgeReach && glm::length(ahead) > 0.1f;
        if (walk) {
            ahead = glm::normalize(ahead);
            const eng::Vec3 probe = here + ahead * 0.9f + eng::Vec3(0, 1.0f, 0);
            auto* physics = game_.engine().system<eng::PhysicsWorld>();
            auto floor = physics ? physics->raycast(probe, {0, -1, 0}, 2.2f) : std::nullopt;
            walk = floor.has_value();
        }
    }
    if (walk != stepping_) note(walk ? "step toward the edge: " + hidden->who->name() + " is hidden behind it" : "stop");
    stepping_ = walk;
    controls_.stick(walk ? eng::Vec2(0, 55) : eng::Vec2(0, 0));
}

float AutoplayBot::look(const eng::Vec3& point)
{
    eng::Camera* cam = camera();
    if (!cam) return -1.0f;
    looked_ = true;
    const float error = look_.track(game_.engine(), *cam, point);
    if (options_.trace && options_.log && game_.engine().time().frameCount() % 6 == 0) {
        char line[160];
        std::snprintf(line, sizeof line, "  look: %.3f deg off, gain %.4f / %.4f, view %.2f deg/frame, %.1f deg wide%s",
                      error, look_.yawGain(*cam), look_.pitchGain(*cam), viewSpeed_, cam->fieldOfView,
                      sway_ && sway_->breathHeld ? ", breath held" : "");
        note(line);
    }
    return error;
}

void AutoplayBot::fightStep()
{
    looked_ = false;
    struct IdleLook {
        AutoplayBot& bot;
        ~IdleLook()
        {
            if (!bot.looked_)
                if (eng::Camera* cam = bot.camera()) bot.look_.idle(*cam);
        }
    } idle{*this};
    // The mission is over once its controls go away.
    if (KitGameplay::isgameover || !controls_.available(kFire)) {
        if (endedAt_ < 0.0) endedAt_ = gameNow();
        if (shotCheck_ > 0 && player_ && !player_->CanFire) ++report_.shots;  // the shot that ended it
        shotCheck_ = 0;
        controls_.releaseAll();
        phase_ = Phase::Ending;
        return;
    }
    readWeapon();
    eng::Camera* cam = camera();
    if (!cam) return;
    eyes_->update(*cam);
    if (options_.log && gameNow() >= nextSightReport_) {
        note(eyes_->sightReport());
        nextSightReport_ = gameNow() + 15.0;
    }

    // A press lasts one frame: the rifle fires once per pull.
    if (fireFrames_ > 0 && ++fireFrames_ > 2) {
        controls_.hold(kFire, false);
        fireFrames_ = 0;
    }
    if (shotCheck_ > 0) {
        --shotCheck_;
        if (player_ && !player_->CanFire) {
            ++report_.shots;
            shotCheck_ = 0;
            const WeaponBehavior* w = weapons_ ? weapons_->CurrentWeaponBehaviorComponent.get() : nullptr;
            if (options_.trace && w && camera_) {
                const eng::Vec3 local = glm::inverse(viewBefore_) * glm::normalize(w->direction);
                char line[160];
                std::snprintf(line, sizeof line, "  the shot left %.3f deg right, %.3f deg up of the reticle",
                              glm::degrees(std::atan2(local.x, local.z)), glm::degrees(std::atan2(local.y, local.z)));
                note(line);
            }
            feedbackUntil_ = gameNow() + 0.4;
            feedback_.clear();
        } else if (shotCheck_ == 0) {
            note("the trigger was pulled but nothing fired");
        }
    }
    // What the HUD says about the shot: a headshot, a hit, or nothing.
    if (feedbackUntil_ > 0.0) {
        const GameplayScript* g = gameplay_.get();
        if (g && feedback_.empty()) {
            if (g->headshotimage && g->headshotimage->activeInHierarchy()) feedback_ = "headshot";
            else if (g->BodyShotimage && g->BodyShotimage->activeInHierarchy()) feedback_ = "hit";
        }
        if (gameNow() > feedbackUntil_) {
            note("  " + (feedback_.empty() ? std::string("no hit shown") : feedback_));
            feedbackUntil_ = -1.0;
        }
    }
    heal();

    // An empty magazine with bullets in reserve: reload.
    if (const GameplayScript* g = gameplay_.get()) {
        const std::string ammo = labelText(g->ammoText.get());
        const size_t slash = ammo.find('/');
        if (slash != std::string::npos && firstNumber(ammo.substr(0, slash)) == 0 &&
            firstNumber(ammo.substr(slash + 1)) > 0 && !controls_.isHeld(kReload)) {
            controls_.hold(kReload, true);
        } else if (controls_.isHeld(kReload)) {
            controls_.hold(kReload, false);
        }
    }

    if (!holdingFire())
        if (const Contact* t = chooseTarget()) {
            stepTowardEdge(nullptr);
            engage(*t);
            return;
        }
    current_ = nullptr;
    // A target in view but behind the edge right in front: step up to it.
    if (const Contact* hidden = hiddenByEdge()) {
        stepTowardEdge(hidden);
        look(hidden->body);
        return;
    }
    stepTowardEdge(nullptr);
    search();
}
