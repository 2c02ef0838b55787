/*
 * Walks the UI system's draw list once per call, in list order, and turns each graphic into
 * Painter2D calls in screen pixels. draw() settles the clip first, then hands the graphic's screen
 * rectangle and its canvas scale to image() or text(). The label of the focused input field takes
 * a detour through editMarks() for its selection and caret. The focus ring comes last, after the
 * list's clip is popped, so it is neither covered nor cut by a scroll view.
 */
#include "engine/render/UiPainter.h"

#include "engine/core/Engine.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Vec4 toVec4(const Rect& r) { return Vec4(r.min.x, r.min.y, r.size.x, r.size.y); }

void alignmentOf(TextAnchor a, TextStyle& s)
{
    // The anchors are numbered in rows of three: value 5 gives horizontal 5 % 3 = 2 and vertical 5
    // / 3 = 1. Reordering any of the three enums breaks this.
    int i = int(a);
    s.horizontal = HAlign(i % 3);
    s.vertical = VAlign(i / 3);
}

} // namespace

void UiPainter::draw(Engine& engine, Painter2D& painter, int width, int height)
{
    UISystem* ui = engine.system<UISystem>();
    if (!ui) return;
    GraphicsAssets& assets = GraphicsAssets::of(engine);
    // The focused input field shows its selection and a blinking caret.
    const InputField* field = dynamic_cast<InputField*>(ui->focused());
    // Matched by address below, so only this one label gets the edit marks.
    const Text* editing = field ? field->textComponent.get() : nullptr;
    const bool caretOn = std::fmod(engine.time().unscaledTime(), 1.0f) < 0.55f;
    bool clipping = false;
    Rect currentClip;
    for (const UISystem::DrawItem& item : ui->drawList()) {
        const Graphic* g = item.graphic;
        if (!g) continue;
        // At most one clip from the list is pushed at a time: neighbours with the same clip share
        // it, and a change pops the old one before pushing the new.
        if (item.clipped != clipping || (item.clipped && !(item.clip == currentClip))) {
            if (clipping) painter.popClip();
            clipping = item.clipped;
            currentClip = item.clip;
            if (clipping) painter.pushClip(toVec4(currentClip));
        }
        Rect r = g->screenRect();
        if (r.size.x <= 0.0f || r.size.y <= 0.0f) continue;
        const Canvas* canvas = g->canvas();
        float scale = canvas ? canvas->scaleFactor() : 1.0f;
        if (auto* img = dynamic_cast<const Image*>(g)) image(painter, assets, *img, r, scale);
        else if (auto* t = dynamic_cast<const Text*>(g)) text(painter, *t, r, scale, t == editing ? field : nullptr, caretOn);
    }
    if (clipping) painter.popClip();
    Rect ring;
    if (ui->navigator().ringRect(ring)) focusRing(painter, ring, ui->navigator().selected()->canvasScale());
    (void)width;
    (void)height;
}

void UiPainter::focusRing(Painter2D& p, const Rect& r, float scale)
{
    // A light frame inside a dark one reads on amber buttons and dark panels alike.
    auto frame = [&](const Rect& f, float t, const Color& c) {
        p.rect(Vec4(f.min.x, f.min.y, f.size.x, t), c);
        p.rect(Vec4(f.min.x, f.max().y - t, f.size.x, t), c);
        // The sides stop short of the top and bottom bars; overlapping corners would show darker
        // in the translucent frame.
        p.rect(Vec4(f.min.x, f.min.y + t, t, f.size.y - 2 * t), c);
        p.rect(Vec4(f.max().x - t, f.min.y + t, t, f.size.y - 2 * t), c);
    };
    // Scales with the canvas but never below 2 pixels: scale 1 gives 3, scale 0.5 gives 2.
    const float t = std::max(2.0f, 3.0f * scale);
    frame(Rect{r.min - Vec2(t, t), r.size + Vec2(2 * t, 2 * t)}, t, Color(0.02f, 0.03f, 0.03f, 0.75f));
    frame(r, t, Color(1.0f, 0.97f, 0.86f, 1.0f));
}

void UiPainter::image(Painter2D& p, GraphicsAssets& assets, const Image& img, const Rect& r, float scale)
{
    Color c = img.drawColor();
    if (c.a <= 0.0f) return;
    Vec4 rect = toVec4(r);
    const AssetPath& path = img.activeSprite();
    const Sprite* s = path.empty() ? nullptr : assets.sprite(path.path);
    // A partial fill needs a sprite to cut, so without one it uses the white sprite; the other
    // types fall back to a plain rectangle.
    if (!s && img.type == ImageType::Filled) s = assets.sprite("sprites/white");
    if (!s) {
        p.rect(rect, c);
        return;
    }
    switch (img.type) {
    case ImageType::Simple:
        if (img.rotation != 0.0f) p.rotatedSprite(rect, *s, c, img.rotation);
        else p.sprite(rect, *s, c, img.preserveAspect);
        break;
    case ImageType::Sliced: p.slicedSprite(rect, *s, c, scale); break;
    case ImageType::Filled: p.filledSprite(rect, *s, c, img.fillMethod, img.fill(), img.fillOrigin, img.fillClockwise); break;
    }
}

void UiPainter::text(Painter2D& p, const Text& t, const Rect& r, float scale, const InputField* field, bool caretOn)
{
    // An empty field still goes on when focused, since its caret has to show.
    if (t.text.empty() && !field) return;
    TextDrawStyle style;
    style.color = t.drawColor();
    if (style.color.a <= 0.0f) return;
    style.layout.face = (t.font.path.find("Bold") != std::string::npos || t.font.path.find("bold") != std::string::npos) ? FontFace::Bold : FontFace::Regular;
    style.layout.lineSpacing = t.lineSpacing;
    style.layout.wrap = t.horizontalOverflow == HorizontalOverflow::Wrap;
    alignmentOf(t.alignment, style.layout);
    style.layout.size = float(t.fontSize) * scale;
    if (t.bestFit) {
        // Largest size from maxSize down that fits the rectangle.
        int lo = std::min(t.minSize, t.maxSize), hi = std::max(t.minSize, t.maxSize);
        int size = hi;
        // With sizes 10 to 14 this measures 14, 13, 12 and 11; if none fits, 10 is used
        // unmeasured.
        for (; size > lo; --size) {
            style.layout.size = float(size) * scale;
            Vec2 m = p.measureText(t.text, style.layout, style.layout.wrap ? r.size.x : 0.0f);
            if (m.x <= r.size.x + 0.5f && m.y <= r.size.y + 0.5f) break;
        }
        style.layout.size = float(size) * scale;
    }
    // A faint drop shadow keeps labels readable over the 3D view.
    style.shadowOffset = Vec2(0.0f, -std::max(1.0f, style.layout.size * 0.06f));
    style.shadowColor = Color(0, 0, 0, 0.35f * style.color.a);
    bool truncate = t.verticalOverflow == VerticalOverflow::Truncate;
    // Letters may reach a little past the rectangle before they are cut: at size 20 and scale 1, 7
    // pixels above and below and 4 at each side.
    if (truncate) p.pushClip(Vec4(r.min.x - 4.0f * scale, r.min.y - style.layout.size * 0.35f, r.size.x + 8.0f * scale,
                                  r.size.y + style.layout.size * 0.7f));
    const Vec4 box(r.min.x, r.min.y, r.size.x, r.size.y);
    // Drawn before the text, so the selection lies behind the letters.
    if (field) editMarks(p, t.text, box, style, *field, caretOn);
    p.text(t.text, box, style);
    if (truncate) p.popClip();
}

void UiPainter::editMarks(Painter2D& p, const std::string& text, const Vec4& box, const TextDrawStyle& style,
                          const InputField& field, bool caretOn)
{
    // Where the line ends, then each offset back from there by what follows it:
    // right for every alignment of a one-line field.
    Vec2 pen(box.x, box.y);
    // Called only for the pen position it leaves at the end of the text.
    TextLayout::layout(p.font(), text, style.layout, box, &pen);
    const float width = p.measureText(text, style.layout).x;
    auto xAt = [&](size_t offset) {
        // With the pen at 300, a text width of 120 and 50 before the offset, x is 300 - 120 + 50 =
        // 230. An offset past the end counts as the end.
        return pen.x - width + p.measureText(std::string_view(text).substr(0, std::min(offset, text.size())), style.layout).x;
    };
    const float h = style.layout.size;
    // The pen sits on the baseline, so the marks start below it to take in descenders.
    const float bottom = pen.y - h * 0.22f, height = h * 0.98f;
    auto [from, to] = field.selection();
    if (from < to) {
        const float x0 = xAt(from), x1 = xAt(to);
        p.rect(Vec4(x0, bottom, x1 - x0, height), Color(0.93f, 0.66f, 0.16f, 0.45f * style.color.a));
    }
    if (caretOn) p.rect(Vec4(xAt(field.caret()) + 1.0f, bottom, std::max(1.5f, h * 0.07f), height), style.color);
}

} // namespace eng
