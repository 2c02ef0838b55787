/*
 * Keeps a list of the living characters in the scene, decides by name and tag which are targets,
 * and tests by projection and raycast which of those the camera can see. update() drives it once a
 * frame: it stores the camera, refreshes the list every tenth frame, reads the scanner's state,
 * then calls look() on each live target. The view and line queries use that stored camera, so they
 * find nothing until the first update(), and the camera must outlive later queries. References
 * into contacts() may not survive an update(), which adds and erases entries.
 */
#include "app/BotPerception.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/CharacterFactory.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/LocalCharacterDamage.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

// The collider of the first part below `root` (itself included) tagged `tag`.
eng::Collider* taggedCollider(const eng::GameObject& root, std::string_view tag)
{
    // A part with the right tag but no usable collider does not end the search; the walk goes on
    // into its children. Triggers are passed over, and the first match in depth-first order wins.
    if (root.compareTag(tag))
        if (auto* c = root.getComponent<eng::Collider>(); c && !c->isTrigger()) return c;
    for (auto& child : root.children())
        if (eng::Collider* c = taggedCollider(*child, tag)) return c;
    return nullptr;
}

eng::Collider* namedCollider(const eng::GameObject& root, std::string_view name)
{
    if (root.name() == name)
        if (auto* c = root.getComponent<eng::Collider>(); c && !c->isTrigger()) return c;
    for (auto& child : root.children())
        if (eng::Collider* c = namedCollider(*child, name)) return c;
    return nullptr;
}

// Serves scripted characters, whose parts are not searched by tag or name. Unlike the two searches
// above, it also requires the collider to be active and enabled at the moment of the search.
eng::Collider* anyCollider(const eng::GameObject& root)
{
    if (auto* c = root.getComponent<eng::Collider>(); c && !c->isTrigger() && c->isActiveAndEnabled()) return c;
    for (auto& child : root.children())
        if (eng::Collider* c = anyCollider(*child)) return c;
    return nullptr;
}

// A ray reports the part it struck, perhaps several levels below the character, so the walk climbs
// the parents until it meets the target. A null hit gives false.
bool partOf(const eng::GameObject* hit, const eng::GameObject& target)
{
    for (const eng::GameObject* o = hit; o; o = o->parentObject())
        if (o == &target) return true;
    return false;
}

} // namespace

// --- Rules -------------------------------------------------------------------

std::optional<MissionRules> MissionRules::fromBriefing(const std::string& codeName, const std::string& levelLabel)
{
    MissionRules r;
    if (codeName == "AWP") r.kind = MissionKind::Awp;
    else if (codeName == "RESCUE") r.kind = MissionKind::Rescue;
    else if (codeName == "COVERT") r.kind = MissionKind::Covert;
    else if (codeName == "TACTICAL") r.kind = MissionKind::Tactical;
    else if (codeName == "EVENT") r.kind = MissionKind::Event;
    else return std::nullopt;
    // "Level: 3" or "MISSION: 3": the number after the colon.
    size_t colon = levelLabel.find(':');
    if (colon == std::string::npos) return std::nullopt;
    int shown = 0;
    // The label counts from 1 and the rules from 0, so "Level: 3" gives level 2. %d skips the
    // blank after the colon and ignores text behind the number; a missing number, 0 or 6 rejects
    // the whole briefing.
    if (std::sscanf(levelLabel.c_str() + colon + 1, "%d", &shown) != 1 || shown < 1 || shown > 5) return std::nullopt;
    r.level = shown - 1;
    return r;
}

std::string MissionRules::title() const
{
    // Indexed by the enum's value, so the order must follow MissionKind; a kind added there needs
    // a name here, or the read runs past the array.
    static const char* const kNames[] = {"AWP", "RESCUE", "COVERT", "TACTICAL", "Event"};
    return std::string(kNames[int(kind)]) + " " + std::to_string(level);
}

int MissionRules::mission() const
{
    switch (kind) {
    case MissionKind::Rescue: return 2;
    case MissionKind::Covert: return 3;
    case MissionKind::Tactical: return 4;
    default: return 1;
    }
}

// The exclusions come first, so a teammate stays excluded even when named "Guards". After that the
// name can outweigh the tag: in AWP a character tagged "Flesh" but named "Guards" is a target.
// Only COVERT looks at `scripted`: there a scripted character counts only while its name is
// "Guards".
bool MissionRules::isTarget(const eng::GameObject& character, bool scripted) const
{
    const std::string& name = character.name();
    const bool teammate = character.compareTag("Player");
    const bool civilian = character.compareTag("Flesh");
    if (teammate || name == "Killed") return false;
    switch (kind) {
    case MissionKind::Rescue: return name == "Guards";
    case MissionKind::Covert: return name == "Guards" || (!civilian && !scripted);
    case MissionKind::Tactical: return name == "Sniper";
    case MissionKind::Awp:
    case MissionKind::Event: return !civilian || name == "Guards";
    }
    return false;
}

// --- Perception --------------------------------------------------------------

BotPerception::BotPerception(eng::Engine& engine, MissionRules rules)
    : engine_(engine), rules_(std::move(rules)), bulletMask_(eng::PhysicsWorld::kDefaultLayers.bits)
{
}

// Marks every contact dead, then lets the walk over the scene revive those it still finds alive,
// so removed, deactivated and killed characters drop out in the final erase. A known character
// keeps its entry and its sighting history; one that was erased and comes back starts as a new
// contact, never seen.
void BotPerception::refreshCharacters()
{
    for (Contact& c : contacts_) c.alive = false;
    auto visit = [&](eng::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        const auto* kit = o.getComponent<CharacterDamage>();
        const auto* scripted = o.getComponent<LocalCharacterDamage>();
        if (!kit && !scripted) return;
        const bool dead = (kit && (kit->dead() || kit->hitPoints <= 0.0f)) || (scripted && scripted->dead());
        // Matched by object, not by name, since several characters can share a name and names
        // change.
        auto it = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.who.get() == &o; });
        if (it == contacts_.end()) {
            if (dead) return;
            Contact c;
            c.who = &o;
            c.scripted = scripted != nullptr;
            if (c.scripted) {
                c.bodyCollider = anyCollider(o);
            } else {
                // The hit parts are looked up once, when the contact is made. The named torso is
                // preferred for the body, then the first part tagged "Flesh"; with neither,
                // bodyCollider stays null and look() estimates the body from the object's
                // position.
                c.headCollider = taggedCollider(o, "headshot");
                eng::Collider* torso = namedCollider(o, kTorsoPart);
                c.bodyCollider = torso ? torso : taggedCollider(o, "Flesh");
            }
            contacts_.push_back(c);
            // push_back may move the vector's storage, which invalidates the iterator found above,
            // so it is taken anew.
            it = contacts_.end() - 1;
        }
        it->alive = !dead;
        // Names change during a level: a seated interrogator becomes "Guards",
        // a dead target "Killed".
        it->target = rules_.isTarget(o, it->scripted);
    };
    engine_.activeScene().forEachObject(visit);
    std::erase_if(contacts_, [](const Contact& c) { return !c.alive || !c.who; });
}

bool BotPerception::inView(const eng::Vec3& point) const
{
    const eng::Camera* cam = camera_;
    if (!cam) return false;
    eng::Vec2 screen = eng::Platform::kDefaultScreenSize;
    if (auto* p = engine_.system<eng::Platform>()) screen = p->screenSize();
    const eng::Vec3 v = cam->worldToViewportPoint(point, screen);
    // The depth test is needed beside the other two because a point behind the camera can still
    // project into the 0 to 1 square.
    return v.z > 0.0f && v.z < cam->farClip && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

bool BotPerception::lineReaches(const eng::Vec3& point, const eng::GameObject& target) const
{
    const eng::Camera* cam = camera_;
    auto* physics = engine_.system<eng::PhysicsWorld>();
    if (!cam || !physics) return false;
    const eng::Vec3 from = cam->transform().position();
    eng::Vec3 dir = point - from;
    const float length = glm::length(dir);
    // A point at the camera itself has no direction; leaving here avoids dividing by almost zero.
    if (length < 1e-3f) return false;
    dir /= length;
    // A little past the point, so the collider around it is hit, not missed by a hair.
    auto hit = physics->raycast(from, dir, length + 0.5f, eng::LayerMask{bulletMask_});
    if (trace_ && inView(point)) {
        char line[256];
        std::snprintf(line, sizeof line, "  line from (%.2f, %.2f, %.2f) to %s, %.1f m: %s at %.1f m\n", from.x, from.y,
                      from.z, target.name().c_str(), length,
                      hit && hit->gameObject() ? hit->gameObject()->name().c_str() : "nothing", hit ? hit->distance : -1.0f);
        *trace_ << line;
    }
    // Any part of the target counts, so a line toward the head that strikes the same character's
    // arm first is still clear.
    return hit && partOf(hit->gameObject(), target);
}

std::string BotPerception::firstHit(const eng::Vec3& point, float* distance, eng::Vec3* where) const
{
    // Set before the early returns, so -1 tells the caller that nothing was hit; `where` is left
    // untouched in that case.
    if (distance) *distance = -1.0f;
    auto* physics = engine_.system<eng::PhysicsWorld>();
    if (!camera_ || !physics) return "";
    const eng::Vec3 from = camera_->transform().position();
    const eng::Vec3 d = point - from;
    auto hit = physics->raycast(from, d, glm::length(d) + 0.5f, eng::LayerMask{bulletMask_});
    const eng::GameObject* o = hit ? hit->gameObject() : nullptr;
    if (o && distance) *distance = hit->distance;
    if (o && where) *where = hit->point;
    if (!o) return "";
    // The part and what it belongs to: "Helipad of MeridianTower".
    const eng::GameObject* owner = o->parentObject();
    while (owner && owner->parentObject() && owner->parentObject()->parentObject()) owner = owner->parentObject();
    // The climb stops at the owner that has no grandparent. With a root holding MeridianTower,
    // which holds Floor, which holds Helipad, it starts at Floor and ends at MeridianTower. An
    // object without a parent is reported by its own name alone.
    return owner && owner != o ? o->name() + " of " + owner->name() : o->name();
}

std::string BotPerception::sightReport() const
{
    int clear = 0, total = 0;
    std::string blocked;
    for (const Contact& c : contacts_) {
        if (!c.alive || !c.target || !c.who) continue;
        ++total;
        // Head or body is enough. Both points come from the last look(), which measures them for
        // targets outside the view too.
        if ((c.hasHead && lineReaches(c.head, *c.who)) || lineReaches(c.body, *c.who)) {
            ++clear;
            continue;
        }
        const std::string by = firstHit(c.body);
        blocked += " " + c.who->name() + " at " + std::to_string(int(c.distance)) + " m behind " +
                   (by.empty() ? "(nothing: out of reach)" : by) + ";";
    }
    return std::to_string(clear) + " of " + std::to_string(total) + " targets in the open" +
           (blocked.empty() ? "" : ":" + blocked);
}

void BotPerception::look(Contact& c, double now, float dt)
{
    eng::GameObject& o = *c.who;
    // Saved before c.body is overwritten, because the velocity is taken from the difference
    // between the two.
    const eng::Vec3 previous = c.body;
    c.hasHead = c.headCollider && c.headCollider->isActiveAndEnabled();
    c.head = c.hasHead ? c.headCollider->bounds().center : o.transform().position() + eng::Vec3(0, 1.6f, 0);
    c.body = c.bodyCollider ? c.bodyCollider->bounds().center : o.transform().position() + eng::Vec3(0, 1.1f, 0);
    const bool firstLook = !c.sampled;
    c.sampled = true;
    if (firstLook) c.velocity = eng::Vec3(0);
    if (!firstLook && dt > 0.0f) {
        const eng::Vec3 v = (c.body - previous) / dt;
        // At 60 frames a second the limit of 15 m/s is a step of 0.25 m; a longer one leaves the
        // old velocity as it was. The smoothing takes a few frames to catch up: a target going
        // from rest to 2 m/s reads 0.6, then 1.02, then 1.31.
        if (glm::length(v) < 15.0f) c.velocity = c.velocity * 0.7f + v * 0.3f;  // a teleport is no motion
    }
    if (camera_) c.distance = glm::length(c.body - camera_->transform().position());

    const bool headInView = inView(c.head);
    const bool bodyInView = inView(c.body);
    // The view test stands before lineReaches(), so no ray is cast for a point off the screen.
    c.headClear = c.hasHead && headInView && lineReaches(c.head, o);
    c.bodyClear = bodyInView && c.bodyCollider && lineReaches(c.body, o);
    c.seenNow = c.headClear || c.bodyClear || ((headInView || bodyInView) && scannerShowing());
    c.blockedAt = -1.0f;
    if (!c.headClear && !c.bodyClear && bodyInView) firstHit(c.body, &c.blockedAt, &c.blocker);
    if (c.seenNow) {
        c.everSeen = true;
        c.lastSeen = c.body;
        c.lastSeenTime = now;
    }
}

void BotPerception::update(const eng::Camera& camera)
{
    camera_ = &camera;
    // True on the very first call as well, so the list is filled before the loop below needs it.
    // The scene searches run every tenth frame; the positions and sight of known targets are
    // renewed every frame.
    if (frame_++ % 10 == 0) {
        refreshCharacters();
        gameplay_ = engine_.findObjectOfType<GameplayScript>();
    }
    const GameplayScript* g = gameplay_.get();
    scanner_ = g && g->OutLineSystmm && g->OutLineSystmm->activeInHierarchy();
    const double now = engine_.time().timeAsDouble();
    // The first update has no earlier time to measure from; dt is then 0, and look() skips the
    // velocity.
    const float dt = lastUpdate_ >= 0.0 ? float(now - lastUpdate_) : 0.0f;
    lastUpdate_ = now;
    for (Contact& c : contacts_) {
        if (!c.who) {
            c.alive = false;
            continue;
        }
        const auto* kit = c.who->getComponent<CharacterDamage>();
        const auto* scripted = c.who->getComponent<LocalCharacterDamage>();
        // A character can die or be deactivated between two refreshes, so this is checked every
        // frame and the contact goes at once.
        if ((kit && kit->dead()) || (scripted && scripted->dead()) || !c.who->activeInHierarchy()) {
            c.alive = false;
            continue;
        }
        c.target = rules_.isTarget(*c.who, c.scripted);
        if (c.target) look(c, now, dt);
    }
    std::erase_if(contacts_, [](const Contact& c) { return !c.alive; });
}

// Counts current contacts only, so the number falls when a seen target dies; it is no running
// total.
int BotPerception::targetsSeen() const
{
    return int(std::count_if(contacts_.begin(), contacts_.end(),
                             [](const Contact& c) { return c.alive && c.target && c.everSeen; }));
}

int BotPerception::targetsAlive() const
{
    return int(std::count_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.alive && c.target; }));
}
