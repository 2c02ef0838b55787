/*
 * Builds a small frame-rate readout in the engine's persistent scene and fills it with averaged
 * frame times. The component sits on the root object and the visible part on a child panel, so
 * hiding the panel leaves update running to notice the toggle key. While shown, update gathers
 * times in sum_, slowest_ and frames_ until kRefreshSeconds have built up, then writes the label
 * and begins a new window.
 */
#include "game/settings/FrameTimeOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuUtil.h"
#include "game/progress/ProgressKeys.h"

#include <algorithm>
#include <cmath>

FrameTimeOverlay& FrameTimeOverlay::create(eng::Engine& engine)
{
    eng::Scene& scene = engine.persistentScene();
    eng::GameObject& root = scene.createObject("FrameTime");
    auto& overlay = root.addComponent<FrameTimeOverlay>();
    // Its own canvas above every scene's; at the foot of the screen, between the HUD's corners.
    eng::GameObject& panel = scene.createObject("Panel", &root.transform());
    panel.addComponent<eng::RectTransform>();
    auto& canvas = panel.addComponent<eng::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = 1000;
    eng::GameObject& plate = scene.createObject("Plate", &panel.transform());
    auto& rect = plate.addComponent<eng::RectTransform>();
    // Anchors and pivot share the bottom centre, so the plate's lower edge sits 8 canvas units
    // above the foot.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, 8};
    rect.sizeDelta = {300, 30};
    auto& back = plate.addComponent<eng::Image>();
    back.sprite = {"sprites/rounded_small"};
    back.type = eng::ImageType::Sliced;
    back.color = {0, 0, 0, 0.6f};
    back.raycastTarget = false;
    auto& text = plate.addComponent<eng::Text>();
    text.fontSize = 18;
    text.alignment = eng::TextAnchor::MiddleCenter;
    text.color = {0.6f, 1.0f, 0.6f, 1};
    text.raycastTarget = false;
    overlay.panel = &panel;
    overlay.label = &text;
    // Stays hidden until start has read the stored choice.
    panel.setActive(false);
    return overlay;
}

bool FrameTimeOverlay::shown() const { return panel && panel->activeSelf(); }

void FrameTimeOverlay::setShown(bool on)
{
    if (panel) panel->setActive(on);
    Keys::FrameTime.set(MenuUtil::prefs(*this), on ? 0 : 1);
    // Drops a window cut short by hiding, so the next reading holds only frames from after the
    // change.
    sum_ = slowest_ = 0.0f;
    frames_ = 0;
}

std::string FrameTimeOverlay::describe(float average, float slowest)
{
    // An average of 0.02 s gives 50 fps and 20 ms; a zero average gives 0 fps instead of a
    // division by zero.
    const float fps = average > 0.0f ? 1.0f / average : 0.0f;
    return std::to_string(eng::RoundHalfEven(fps)) + " fps  " + eng::FormatFloat(eng::RoundHalfEvenTo(average * 1000.0f, 1)) +
           " ms (max " + eng::FormatFloat(eng::RoundHalfEvenTo(slowest * 1000.0f, 1)) + ")";
}

void FrameTimeOverlay::start()
{
    // The stored value is 0 for shown. The panel is set directly because setShown would write the
    // preference back.
    if (panel) panel->setActive(Keys::FrameTime.get(MenuUtil::prefs(*this)) == 0);
}

void FrameTimeOverlay::update()
{
    // The key is checked before the early return below, otherwise a hidden overlay could not be
    // brought back.
    if (const auto* input = engine().system<eng::Input>(); input && input->getKeyDown("f3")) setShown(!shown());
    if (!shown()) return;
    // Unscaled time measures the real frame length even when game time is slowed or paused.
    const float dt = engine().time().unscaledDeltaTime();
    sum_ += dt;
    slowest_ = std::max(slowest_, dt);
    ++frames_;
    if (sum_ < kRefreshSeconds) return;
    if (label) label->text = describe(sum_ / float(frames_), slowest_);
    sum_ = slowest_ = 0.0f;
    frames_ = 0;
}

void FrameTimeOverlay::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("panel", panel);
    r.field("label", label);
}
