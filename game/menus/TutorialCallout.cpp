/*
 * Keeps a bubble and an arrow beside a target control for as long as that control can be seen and
 * pressed. Each frame lateUpdate() asks targetInView() for the visible part, shows or hides the
 * children, steers key focus to the target and, when something moved or a periodic check is due,
 * passes the result of place() to apply(). Visibility is worked out in screen pixels and placement
 * in canvas units, so place() divides by the canvas scale.
 */
#include "game/menus/TutorialCallout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kReplaceFrames = 15;  // controls around the target may come and go

// An object counts as being under itself, which the press test in targetInView() relies on when
// the target itself is hit.
bool isUnder(const eng::GameObject& o, const eng::GameObject& ancestor)
{
    for (const eng::GameObject* p = &o; p; p = p->parentObject())
        if (p == &ancestor) return true;
    return false;
}

float area(const eng::Rect& r) { return r.size.x * r.size.y; }

// The arrow points back at the target, so it is the reverse of the side: a callout on the right
// uses the left arrow.
const char* arrowFor(CalloutSide side)
{
    switch (side) {
    case CalloutSide::Right: return "sprites/arrow_left";
    case CalloutSide::Left: return "sprites/arrow";
    case CalloutSide::Above: return "sprites/arrow_down";
    case CalloutSide::Below: return "sprites/arrow_up";
    }
    // Reached only by a value outside the enum.
    return "sprites/arrow";
}

CalloutSide opposite(CalloutSide s)
{
    switch (s) {
    case CalloutSide::Right: return CalloutSide::Left;
    case CalloutSide::Left: return CalloutSide::Right;
    case CalloutSide::Above: return CalloutSide::Below;
    case CalloutSide::Below: return CalloutSide::Above;
    }
    return s;
}

} // namespace

void TutorialCallout::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("target", target);
    r.field("bubble", bubble);
    r.field("pointer", pointer);
    r.field("side", side);
    r.field("gap", gap);
    r.field("margin", margin);
}

void TutorialCallout::onEnable()
{
    showing_ = true;  // so the first frame's decision takes effect either way
    placed_ = false;
    // The children stay hidden until lateUpdate() has checked the target, so they do not flash at
    // their authored place.
    showContents(false);
}

void TutorialCallout::showContents(bool on)
{
    if (showing_ == on) return;
    showing_ = on;
    // Only the children are switched. This object stays active, as its lateUpdate() must run to
    // bring them back.
    for (auto& child : gameObject().children()) child->setActive(on);
}

bool TutorialCallout::targetInView(eng::Rect& screen) const
{
    if (!target || !target->activeInHierarchy()) return false;
    const auto* ui = engine().system<eng::UISystem>();
    const eng::Canvas* own = eng::Canvas::of(gameObject());
    if (!ui || !own) return false;
    // `screen` may be changed even when the answer is false, so a caller may use it only after
    // true.
    screen = eng::RectTransform::screenRectOf(*target);
    // Inside a list only the part in its view counts.
    for (const eng::GameObject* o = target->parentObject(); o; o = o->parentObject())
        if (const auto* view = o->getComponent<eng::ScrollRect>(); view && view->isActiveAndEnabled())
            screen = screen.intersect(view->viewport ? view->viewport->screenRect() : view->screenRect());
    screen = screen.intersect(eng::Rect{eng::Vec2(0, 0), own->root().screenSize()});
    if (screen.size.x <= 0.0f || screen.size.y <= 0.0f) return false;
    // What a press there reaches is the target, a part of it, or what it lies on
    // (a list's background under a card): nothing else covers it.
    const eng::Graphic* hit = ui->raycast(screen.center(), own);
    return hit && (isUnder(hit->gameObject(), *target) || isUnder(*target, hit->gameObject()));
}

TutorialCallout::Placement TutorialCallout::place(const eng::Rect& targetScreen, float scale) const
{
    const eng::Canvas* own = eng::Canvas::of(gameObject());
    const eng::Rect canvas = own ? own->rect() : eng::Rect{};
    // From pixels to canvas units: at scale 2 an edge at 300 pixels lies at 150. The scale must
    // not be zero.
    const eng::Rect t = targetScreen.scaled(1.0f / scale);
    const eng::Vec2 p = pointer->sizeDelta, b = bubble ? bubble->sizeDelta : eng::Vec2(0, 0);

    // Controls must stay clear; labels had better (a bubble over a title reads badly).
    std::vector<eng::Rect> controls, labels, targetLabels;
    if (const auto* ui = engine().system<eng::UISystem>()) {
        // The target is left out, otherwise the positions over a large target would count as
        // covering a control.
        for (const auto& [widget, rect] : ui->navigator().widgetsInView())
            if (&widget->gameObject() != target.get()) controls.push_back(rect.scaled(1.0f / scale));
        // Texts on the callout's own root canvas are skipped, or the bubble would avoid its own
        // words. Texts within the target are kept apart, because the pointer may lie on them and
        // the bubble should not.
        for (const auto& item : ui->drawList())
            if (const auto* text = dynamic_cast<const eng::Text*>(item.graphic);
                text && !text->text.empty() && eng::Canvas::of(text->gameObject()) &&
                &eng::Canvas::of(text->gameObject())->root() != &own->root())
                (isUnder(text->gameObject(), *target) ? targetLabels : labels)
                    .push_back((item.clipped ? text->screenRect().intersect(item.clip) : text->screenRect()).scaled(1.0f / scale));
    }
    auto inside = [&](const eng::Rect& r) {
        // The half unit of tolerance keeps a bubble clamped exactly to the margin from failing
        // through rounding.
        return r.min.x >= canvas.min.x + margin - 0.5f && r.min.y >= canvas.min.y + margin - 0.5f &&
               r.max().x <= canvas.max().x - margin + 0.5f && r.max().y <= canvas.max().y - margin + 0.5f;
    };
    auto overlap = [](const std::vector<eng::Rect>& list, const eng::Rect& r) {
        float sum = 0.0f;
        for (const eng::Rect& o : list) sum += area(r.intersect(o));
        return sum;
    };

    // The authored side comes first, then its opposite, then the rest: Above gives Above, Below,
    // Right, Left. Equal scores go to the earlier one, so this order is the preference.
    std::vector<CalloutSide> order{side, opposite(side)};
    for (CalloutSide s : {CalloutSide::Right, CalloutSide::Left, CalloutSide::Above, CalloutSide::Below})
        if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);

    // The first of the best: on the screen, then clear of controls, then of labels.
    Placement best{side, {}, {}};
    std::array<float, 3> bestScore{};
    bool any = false;
    for (CalloutSide s : order) {
        const bool across = s == CalloutSide::Right || s == CalloutSide::Left;  // beside the target
        // Index 0 is x and 1 is y. The callout moves away from the target along `main` and is
        // centred or slid along `cross`, so one body serves four sides.
        const int main = across ? 0 : 1, cross = across ? 1 : 0;
        const float dir = s == CalloutSide::Right || s == CalloutSide::Above ? 1.0f : -1.0f;
        // The pointer beside the target's edge, or when room is short and the target
        // large, half or wholly over it; the bubble continues beyond the pointer.
        for (float reach : {gap, gap - p[main] * 0.5f, gap - p[main]}) {
            // With a gap of 10 and a pointer 60 long, the reaches are 10, -20 and -50, and the
            // last two need a target at least 180 long.
            if (reach < gap && t.size[main] < 3.0f * p[main]) continue;  // only a large target has room for it
            eng::Rect pr{{0, 0}, p}, br{{0, 0}, b};
            // For a right edge at 400 those reaches start the pointer at 410, 380 and 350; on the
            // other sides its own length is subtracted too, since min is the far corner there.
            pr.min[main] = dir > 0 ? t.max()[main] + reach : t.min[main] - reach - p[main];
            pr.min[cross] = t.center()[cross] - p[cross] * 0.5f;
            // The bubble overlaps the pointer by 2 units, so no seam shows between them.
            br.min[main] = dir > 0 ? pr.max()[main] - 2.0f : pr.min[main] + 2.0f - b[main];
            for (float slide : std::array{0.0f, -0.2f, 0.2f, -0.4f, 0.4f}) {
                eng::Rect bs = br;
                // A slide is a share of the bubble's size: at 200 wide, 0.2 starts it 140 before
                // the target's centre instead of 100. Even at 0.4 the centre is still within the
                // bubble, so before clamping it stays in line with the pointer.
                bs.min[cross] = t.center()[cross] - b[cross] * (0.5f + slide);
                // Slid along the screen's edge if it would leave it.
                const float lo = canvas.min[cross] + margin, hi = canvas.max()[cross] - margin - b[cross];
                // A bubble too big for the canvas turns the limits round: width 320 on a canvas of
                // 300 with margin 10 gives 10 and -30. std::clamp is undefined for reversed
                // limits, hence the min and max.
                bs.min[cross] = std::clamp(bs.min[cross], std::min(lo, hi), std::max(lo, hi));
                const bool fits = inside(pr) && (!bubble || inside(bs));
                // Arrays compare from the first element on, so {0, 500, 0} beats {1, 0, 0}:
                // staying on the screen outweighs any overlap, and controls outweigh labels.
                const std::array<float, 3> score{fits ? 0.0f : 1.0f,
                                                 overlap(controls, pr) + (bubble ? overlap(controls, bs) : 0.0f),
                                                 overlap(labels, pr) +
                                                     (bubble ? overlap(labels, bs) + overlap(targetLabels, bs) : 0.0f)};
                // `any` lets the first candidate in; bestScore starts as zeros, which no score
                // could beat. The strict comparison keeps the earlier of two equals.
                if (!any || score < bestScore) {
                    best = {s, pr, bs};
                    bestScore = score;
                    any = true;
                }
            }
        }
    }
    return best;
}

void TutorialCallout::apply(const Placement& p)
{
    auto put = [](eng::RectTransform& rt, const eng::Rect& r) {
        // With anchors and pivot in the corner, the rectangle's min and size can be written
        // unchanged; a centred pivot would shift it by half its size.
        rt.anchorMin = rt.anchorMax = eng::Vec2(0, 0);
        rt.pivot = eng::Vec2(0, 0);
        rt.anchoredPosition = r.min;
        rt.sizeDelta = r.size;
    };
    put(*pointer, p.pointer);
    if (bubble) put(*bubble, p.bubble);
    if (auto* arrow = pointer->gameObject().getComponent<eng::Image>()) arrow->sprite.path = arrowFor(p.side);
}

void TutorialCallout::lateUpdate()
{
    eng::Rect screen;
    const bool inView = targetInView(screen);
    showContents(inView);
    if (!inView) {
        // Forces a new placement on the first frame the target is back, even if it returns to the
        // same spot.
        placed_ = false;
        return;
    }
    auto* ui = engine().system<eng::UISystem>();
    // Keys and the pad start on what the callout asks for: the target, or the page's own button.
    auto* wanted = target->getComponent<eng::Selectable>();
    if (!wanted) wanted = gameObject().getComponentInChildren<eng::Selectable>();
    // Runs on every frame in view, ahead of the exits below, so focus is steered even when nothing
    // is placed again.
    if (ui && wanted) ui->navigator().prefer(wanted);
    // place() and apply() dereference the pointer without a test, so this check has to come first.
    if (!pointer) return;

    const eng::Canvas* own = eng::Canvas::of(gameObject());
    const eng::Vec2 size = own ? own->root().screenSize() : eng::Vec2(0, 0);
    const bool moved = !placed_ || !(screen == placedFor_) || size != screenFor_;
    // A placement weighs up to 60 candidates (4 sides, 3 reaches, 5 slides), so a still target is
    // placed again only on frame counts divisible by 15.
    if (!moved && engine().time().frameCount() % kReplaceFrames != 0) return;
    apply(place(screen, own ? own->scaleFactor() : 1.0f));
    placed_ = true;
    placedFor_ = screen;
    screenFor_ = size;
}
