/*
 * Assembles the player as a tree of scene objects and connects its components by writing pointers
 * from one to another. The body comes first, then the camera beneath it, the weapon holder, a
 * second camera for the weapon, the visible body, a separate effects root and, on request, a HUD.
 * Components that need an object created later get their pointer once it exists, so several are
 * added early and completed further down. The returned PlayerRig merely points at what the scene
 * has created, and its HUD entries stay null when no HUD is asked for.
 */
#include "game/controls/PlayerRigFactory.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ScreenOverlay.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/InputControl.h"
#include "game/kit/CameraControl.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/GunSway.h"
#include "game/kit/HorizontalBob.h"
#include "game/kit/Ironsights.h"
#include "game/kit/LevelLoadFade.h"
#include "game/kit/ScopeSway.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/kit/VisibleBody.h"
#include "game/kit/WeaponEffects.h"
#include "game/kit/WeaponPivot.h"

namespace {

// A full-screen plain picture on the HUD canvas.
eng::GameObject& fullScreenImage(eng::Scene& scene, eng::GameObject& canvas, const char* name, const eng::Color& color)
{
    // Anchors at the parent's two opposite corners with a zero sizeDelta make the picture exactly
    // as large as the canvas, whatever its size.
    eng::GameObject& go = scene.createObject(name, &canvas.transform());
    auto& rect = go.addComponent<eng::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    go.addComponent<eng::Image>().color = color;
    return go;
}

} // namespace

PlayerRig buildPlayerRig(eng::Scene& scene, const PlayerRigOptions& o)
{
    PlayerRig rig;
    eng::GameObject& player = scene.createObject("Player");
    rig.player = &player;
    player.setTag("Player");
    player.transform().setPositionAndRotation(o.position, eng::Euler(0.0f, o.yaw, 0.0f));
    auto& capsule = player.addComponent<eng::CapsuleCollider>();
    // The centre sits at half the height (1.85 / 2 = 0.925), which puts the capsule's bottom at
    // the object's origin, so the position in the options is a point on the ground.
    capsule.setRadius(0.3f);
    capsule.setHeight(1.85f);
    capsule.setCenter({0, 0.925f, 0});
    // The on-screen buttons find their handlers here: buildTouchControls binds them to the player
    // object by method name.
    player.addComponent<InputControl>();
    auto& walker = player.addComponent<FPSRigidBodyWalker>();
    walker.capsule = &capsule;
    auto& fps = player.addComponent<FPSPlayer>();
    fps.painSnd = {"audio/player_hurt.ogg"};
    fps.dieSnd = {"audio/player_death.ogg"};
    fps.zoomSnd = {"audio/zoom_in.ogg"};
    player.addComponent<HorizontalBob>();
    auto& sights = player.addComponent<Ironsights>();

    eng::GameObject& cam = scene.createObject("MainCamera", &player.transform());
    rig.camera = &cam;
    cam.setTag("MainCamera");
    // The height is read from the walker, so the walker must be added first and both start from
    // the same standing eye height.
    cam.transform().setLocalPosition({0, walker.standingCamHeight, 0});
    auto& camera = cam.addComponent<eng::Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClip = 0.05f;
    camera.farClip = 1500.0f;
    rig.mainCamera = &camera;
    cam.addComponent<eng::AudioListener>();
    auto& look = cam.addComponent<SmoothMouseLook>();
    look.playerObj = &player;
    look.cam = &camera;
    // Before CameraControl, which finds it as it wakes.
    auto& sway = cam.addComponent<ScopeSway>();
    // The source loops but doesn't play on waking; the sway component gets the pointer to it.
    eng::GameObject& heart = scene.createObject("Heartbeat", &cam.transform());
    auto& beat = heart.addComponent<eng::AudioSource>();
    beat.clip = {"audio/heartbeat_held.ogg"};
    beat.loop = true;
    beat.playOnAwake = false;
    beat.volume = 0.5f;
    sway.heartbeat = &beat;
    auto& control = cam.addComponent<CameraControl>();
    control.playerObj = &player;

    // Holder under pivot under camera: moving the pivot shifts the weapons against the view
    // without moving the camera itself.
    eng::GameObject& pivot = scene.createObject("WeaponPivot", &cam.transform());
    pivot.addComponent<WeaponPivot>();
    pivot.addComponent<GunSway>();
    eng::GameObject& holder = scene.createObject("Weapons", &pivot.transform());
    rig.weaponHolder = &holder;
    control.weaponObj = &holder;
    // Ironsights was added before the holder existed, so its gun is set only now.
    sights.gun = &holder.transform();

    eng::GameObject& zoomCam = scene.createObject("ZoomCamera", &cam.transform());
    auto& weaponCamera = zoomCam.addComponent<eng::Camera>();
    // Depth 1 orders this camera after one of depth 0. Clearing depth alone keeps the world
    // picture already drawn, while the weapon is no longer hidden by walls closer than its barrel.
    weaponCamera.depth = 1.0f;
    weaponCamera.clearFlags = eng::CameraClear::DepthOnly;
    weaponCamera.fieldOfView = 50.0f;
    weaponCamera.nearClip = 0.01f;
    weaponCamera.farClip = 5.0f;
    rig.zoomCamera = &weaponCamera;

    // A child of the player, not of the camera, so the camera's own local rotation doesn't carry
    // the body along.
    eng::GameObject& bodyObj = scene.createObject("VisibleBody", &player.transform());
    bodyObj.addComponent<VisibleBody>();
    walker.VisibleBody = &bodyObj;

    fps.mainCamera = &camera;
    fps.ZoomCamera = &weaponCamera;
    fps.weaponObj = &holder;

    // Impacts, bullet marks and tracers for every shot, the enemies' too. A
    // root of its own: the marks it places must not travel with the player.
    eng::GameObject& effects = scene.createObject("WeaponEffects");
    fps.WeaponEffectsComponent = &effects.addComponent<WeaponEffects>();

    if (o.withHud) {
        eng::GameObject& hud = scene.createObject("PlayerHUD");
        rig.hud = &hud;
        hud.addComponent<eng::RectTransform>();
        hud.addComponent<eng::Canvas>();
        // The scope picture and the crosshairs are screen overlays drawn under the UI.
        auto overlay = [&](const char* name, eng::OverlayKind kind, const eng::Color& color, float size) -> eng::GameObject& {
            eng::GameObject& go = scene.createObject(name, &hud.transform());
            auto& ov = go.addComponent<eng::ScreenOverlay>();
            ov.kind = kind;
            ov.color = color;
            ov.size = size;
            return go;
        };
        eng::GameObject& scope = overlay("ScopeZoom", eng::OverlayKind::Scope, {0, 0, 0, 0.9f}, 18.0f);
        // The scope, hit marker and pain picture start inactive, while the crosshair and the level
        // fade are active from the start.
        scope.setActive(false);
        rig.scope = &scope;
        eng::GameObject& cross = overlay("Crosshair", eng::OverlayKind::Crosshair, {1, 1, 1, 0.85f}, 14.0f);
        rig.crosshair = &cross;
        eng::GameObject& marker = overlay("HitMarker", eng::OverlayKind::Crosshair, {1, 0.2f, 0.2f, 0.9f}, 24.0f);
        marker.setActive(false);
        // The colour is copied from the player component at build time, so painColor must have its
        // value before this line.
        eng::GameObject& pain = fullScreenImage(scene, hud, "PainFade", fps.painColor);
        pain.setActive(false);
        // Created after the pain picture, so it is drawn over it.
        eng::GameObject& fade = fullScreenImage(scene, hud, "LevelFade", eng::Colors::Black);
        fade.addComponent<LevelLoadFade>();
        fps.ScopeZoom = &scope;
        fps.CrosshairGuiObjInstance = &cross;
        fps.hitMarkerObj = &marker;
        fps.painFadeObj = &pain;
    }
    return rig;
}
