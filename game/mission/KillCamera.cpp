#include "game/mission/KillCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ScreenOverlay.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "game/controls/InputControl.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/MissionHooks.h"
#include "game/menus/TutorialScript.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/MissionScene.h"
#include "game/mission/SceneManagetScript.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

namespace {

// Game seconds a death may come after its hit (the kit's slow-motion deaths).
constexpr float kKillDelay = 2.0f;

// Whether the hit object belongs to a character that has just died.
bool killed(const eng::GameObject* hit)
{
    for (const eng::GameObject* o = hit; o; o = o->parentObject()) {
        if (const auto* d = o->getComponent<CharacterDamage>()) return d->dead();
        if (const auto* d = o->getComponent<LocalCharacterDamage>()) return d->dead();
    }
    return false;
}

} // namespace

KillCamera::KillCamera() = default;
KillCamera::~KillCamera() = default;

float KillCamera::length(const std::vector<eng::Vec3>& path)
{
    float total = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
    return total;
}

eng::Vec3 KillCamera::along(const std::vector<eng::Vec3>& path, float distance, eng::Vec3& heading)
{
    heading = eng::Axes::Forward;
    if (path.empty()) return eng::Vec3(0);
    float left = std::max(0.0f, distance);
    for (size_t i = 1; i < path.size(); ++i) {
        const eng::Vec3 step = path[i] - path[i - 1];
        const float len = glm::length(step);
        if (len <= 1e-6f) continue;
        heading = step / len;
        if (left <= len) return path[i - 1] + heading * left;
        left -= len;
    }
    return path.back();
}

float KillCamera::replaySeconds(float metres) const
{
    return std::clamp(baseSeconds + metres * secondsPerMetre, minSeconds, std::max(minSeconds, maxSeconds));
}

bool KillCamera::allowed() const
{
    if (TutorialScript::isTutorial) return false;
    const eng::PrefStore* prefs = MissionScene::prefs(engine());
    if (!prefs || !Keys::killCameraOn(*prefs)) return false;
    return view && bullet;
}

bool KillCamera::playWinningShot()
{
    if (playing_ || !allowed()) return false;
    const WeaponBehavior* rifle = manager ? manager->ThisWeaponBehavior.get() : nullptr;
    if (!rifle) return false;
    const WeaponBehavior::ShotTrace& shot = rifle->lastHit;
    // Only a kill by the rifle's last hit, just now (a death in bullet time comes a moment
    // after the hit): a kill by anything else has no bullet to follow.
    if (shot.path.size() < 2 || !killed(shot.hitObject.get())) return false;
    if (shot.landedAt < 0.0f || engine().time().time() - shot.landedAt > kKillDelay) return false;
    lastShotSeen_ = shot.landedAt;
    begin(shot.path, true);
    return true;
}

void KillCamera::begin(const std::vector<eng::Vec3>& path, bool winning)
{
    path_ = path;
    length_ = length(path_);
    elapsed_ = 0.0f;
    duration_ = replaySeconds(length_);
    winning_ = winning;
    skip_ = false;
    pressed_.clear();
    clicked_ = false;
    startFrame_ = engine().time().frameCount();
    playing_ = true;

    // The world stands still; the replay runs on real time.
    savedTimeScale_ = engine().time().timeScale();
    engine().time().setTimeScale(0.0f);
    if (eng::Canvas* c = hud.get()) {
        hudWasEnabled_ = c->enabled();
        c->setEnabled(false);
    }
    hiddenOverlays_.clear();
    for (eng::ScreenOverlay* o : engine().findObjectsOfType<eng::ScreenOverlay>())
        if (o->enabled()) {
            o->setEnabled(false);
            hiddenOverlays_.emplace_back(o);
        }
    // No shot, look or zoom leaves while the camera is away.
    pausedInput_ = nullptr;
    if (auto* input = engine().findObjectOfType<InputControl>(); input && input->enabled()) {
        input->fireHold = false;
        input->setEnabled(false);
        pausedInput_ = input;
    }
    MissionScene::setActive(panel, true);
    MissionScene::setActive(bullet, true);
    if (eng::Camera* v = view.get()) v->setEnabled(true);
    place();
}

void KillCamera::place()
{
    const float flight = duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    // Out of the muzzle quickly, slowing as it nears the target.
    const float eased = 1.0f - (1.0f - flight) * (1.0f - flight);
    const float start = std::min(1.5f, length_ * 0.1f);
    eng::Vec3 heading;
    const eng::Vec3 at = along(path_, start + (length_ - start) * eased, heading);
    const eng::Quat facing = eng::LookRotation(heading);
    if (eng::GameObject* b = bullet.get()) {
        b->transform().setPosition(at);
        b->transform().setRotation(facing);
    }
    if (eng::Camera* v = view.get()) {
        const eng::Vec3 up = facing * eng::Axes::Up, right = facing * eng::Axes::Right;
        v->transform().setPosition(at - heading * behind + up * (behind * 0.18f) + right * (behind * 0.25f));
        v->transform().setRotation(facing);
    }
}

void KillCamera::update()
{
    // The frame it began carries the press that fired.
    if (!playing_ || engine().time().frameCount() == startFrame_) return;
    const auto* input = engine().system<eng::Input>();
    if (!input) return;
    // Keys as they go down; a tap or a click as it comes up, so nothing is
    // still held on the controls when the player's view comes back. Only a
    // press that began during the replay counts: the finger that fired the
    // shot may still be lifting.
    for (const char* key : {"space", "return", "escape", "pad a", "pad b", "pad start"})
        if (input->getKeyDown(key)) skip_ = true;
    // A captured mouse sends no pointer events: its buttons are read as keys.
    for (const char* button : {"mouse 0", "mouse 1"}) {
        if (input->getKeyDown(button)) clicked_ = true;
        if (clicked_ && input->getKeyUp(button)) skip_ = true;
    }
    for (const auto& e : input->pointerEvents()) {
        if (e.type == eng::PointerEvent::Type::Down) pressed_.push_back(e.pointerId);
        else if (e.type == eng::PointerEvent::Type::Up &&
                 std::find(pressed_.begin(), pressed_.end(), e.pointerId) != pressed_.end())
            skip_ = true;
    }
}

void KillCamera::lateUpdate()
{
    if (!playing_) {
        // A long headshot kill in a running mission, if the player asked for those too.
        const WeaponBehavior* rifle = manager ? manager->ThisWeaponBehavior.get() : nullptr;
        if (!rifle || KitGameplay::isgameover || !KitGameplay::isGameStarted) return;
        const WeaponBehavior::ShotTrace& shot = rifle->lastHit;
        if (shot.landedAt <= lastShotSeen_) return;
        lastShotSeen_ = shot.landedAt;
        const eng::PrefStore* prefs = MissionScene::prefs(engine());
        const eng::GameObject* hit = shot.hitObject.get();
        if (!prefs || Keys::KillCamHeadshot.get(*prefs) != 0 || !allowed() || !hit || !hit->compareTag("headshot")) return;
        if (shot.path.size() < 2 || glm::length(shot.path.back() - shot.path.front()) < longHeadshot || !killed(hit)) return;
        begin(shot.path, false);
        return;
    }
    elapsed_ += engine().time().unscaledDeltaTime();
    if (skip_ || elapsed_ >= duration_ + holdSeconds) {
        end(true);
        return;
    }
    place();
}

void KillCamera::end(bool finish)
{
    if (!playing_) return;
    playing_ = false;
    skip_ = false;
    if (eng::Camera* v = view.get()) v->setEnabled(false);
    MissionScene::setActive(bullet, false);
    MissionScene::setActive(panel, false);
    if (eng::Canvas* c = hud.get()) c->setEnabled(hudWasEnabled_);
    for (auto& o : hiddenOverlays_)
        if (eng::ScreenOverlay* overlay = o.get()) overlay->setEnabled(true);
    hiddenOverlays_.clear();
    if (eng::Behaviour* input = pausedInput_.get()) input->setEnabled(true);
    pausedInput_ = nullptr;
    engine().time().setTimeScale(savedTimeScale_);
    // The completion sequence runs from here, timed as ever.
    if (winning_ && finish)
        if (GameplayScript* g = gameplay.get()) g->KillCameraEnded();
}

void KillCamera::onDisable()
{
    // Leaving the scene mid-replay leaves nothing switched off, and starts nothing.
    end(false);
}

void KillCamera::Skip()
{
    if (playing_) skip_ = true;
}

void KillCamera::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("gameplay", gameplay);
    r.field("manager", manager);
    r.field("view", view);
    r.field("bullet", bullet);
    r.field("panel", panel);
    r.field("hud", hud);
    r.field("longHeadshot", longHeadshot);
    r.field("baseSeconds", baseSeconds);
    r.field("secondsPerMetre", secondsPerMetre);
    r.field("minSeconds", minSeconds);
    r.field("maxSeconds", maxSeconds);
    r.field("holdSeconds", holdSeconds);
    r.field("behind", behind);
}

void KillCamera::reflectState(eng::Reflector& r)
{
    Base::reflectState(r);
    r.field("playing", playing_);
    r.field("elapsed", elapsed_);
    r.field("duration", duration_);
}

void KillCamera::registerMethods(eng::MethodTable<KillCamera>& m) { m.add("Skip", &KillCamera::Skip); }
