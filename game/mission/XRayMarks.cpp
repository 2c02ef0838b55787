/*
 * Keeps a list of marks, one per living body, each holding the renderers whose outline flag it
 * switched on. show rebuilds the list from the manager's enemies and the scene's scripted targets,
 * refresh then keeps it in step with deaths and arrivals, and clear switches the flags off and
 * empties it. Renderers stay outlined until refresh or clear turns them off, so a scan has to end
 * with clear.
 */
#include "game/mission/XRayMarks.h"

#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/kit/CharacterDamage.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/SceneManagetScript.h"

#include <algorithm>

namespace {

// CharacterDamage decides when it is present; a body with neither damage component counts as not
// alive and gets no mark.
bool alive(const eng::GameObject& who)
{
    if (!who.activeInHierarchy()) return false;
    if (const auto* damage = who.getComponent<CharacterDamage>()) return !damage->dead();
    if (const auto* target = who.getComponent<LocalCharacterDamage>()) return !target->dead();
    return false;
}

bool inside(const eng::Transform& t, const eng::Transform* root)
{
    for (const eng::Transform* p = &t; p; p = p->parent())
        if (p == root) return true;
    return false;
}

void setOutline(std::vector<eng::Ref<eng::MeshRenderer>>& renderers, bool on)
{
    for (auto& r : renderers)
        if (r) r->outline = on;
}

template <class F> void forEachEnemy(const SceneManagetScript& manager, F f)
{
    for (const auto& e : manager.LevelEnemies)
        if (e) f(*e);
    // These two are taken out of LevelEnemies, so the loop above misses them.
    if (manager.M2L2Enemy3) f(*manager.M2L2Enemy3);
    if (manager.M2L5Enemy7) f(*manager.M2L5Enemy7);
}

} // namespace

void XRayMarks::show(eng::Engine& engine, const SceneManagetScript& manager)
{
    clear();
    forEachEnemy(manager, [&](eng::GameObject& e) { if (alive(e)) add(e); });
    // The scripted targets of the level (a drug lord, a receiver) are what the view is for.
    for (LocalCharacterDamage* target : engine.activeScene().findObjectsOfType<LocalCharacterDamage>())
        if (alive(target->gameObject()) && !has(target->gameObject())) add(target->gameObject());
}

void XRayMarks::refresh(const SceneManagetScript& manager)
{
    // Outlines go off before the erase, because the mark holds the only list of the renderers it
    // lit.
    for (Mark& m : marks_)
        if (!m.who || !alive(*m.who)) setOutline(m.renderers, false);
    marks_.erase(std::remove_if(marks_.begin(), marks_.end(), [](const Mark& m) { return !m.who || !alive(*m.who); }),
                 marks_.end());
    // Only the manager's enemies are searched here; scripted targets join the list in show alone.
    forEachEnemy(manager, [&](eng::GameObject& e) { if (!has(e) && alive(e)) add(e); });
}

void XRayMarks::clear()
{
    for (Mark& m : marks_) setOutline(m.renderers, false);
    marks_.clear();
}

void XRayMarks::add(eng::GameObject& who)
{
    // The floating health bar stays as it is: only the body shows through walls.
    const eng::Transform* bar = nullptr;
    if (const auto* damage = who.getComponent<CharacterDamage>(); damage && damage->healthBar)
        bar = &damage->healthBar->transform();
    Mark m;
    m.who = &who;
    for (eng::MeshRenderer* r : who.getComponentsInChildren<eng::MeshRenderer>(true)) {
        if (bar && inside(r->transform(), bar)) continue;
        r->outline = true;
        m.renderers.emplace_back(r);
    }
    marks_.push_back(std::move(m));
}

bool XRayMarks::has(const eng::GameObject& who) const
{
    return std::any_of(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.who.get() == &who; });
}
