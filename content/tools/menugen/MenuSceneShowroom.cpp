// The systems object, the menu's sound and the 3D showroom: a hangar corner
// with the six display rifles on a stand, the camera stations of the
// attachment demo and the spark effect.
#include "MenuAnimations.h"
#include "MenuMaterials.h"
#include "MenuScene.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/math/MathUtil.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/TimeCounterScript.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/LoginPageControllerScript.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/MenuSwitch.h"
#include "game/menus/Music.h"
#include "game/menus/TutorialScript.h"
#include "game/menus/WideViewCamera.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/menus/armory/MobilemaxCamera.h"
#include "game/menus/armory/SpeedUIValScript.h"
#include "game/menus/armory/SpeedValuesScript.h"
#include "game/settings/settingScript.h"
#include "game/weapons/RifleCatalogue.h"
#include "game/weapons/WeaponModels.h"

#include <stdexcept>

using eng::Vec3;

namespace {

// Where the display stand holds the rifles, and how the menu camera sees them.
const Vec3 kFocus{0.0f, 1.1f, 0.0f};
// Shared by the orbit camera and the CameraAngle node, so that the demo returns the camera to the
// distance at which the orbit holds it.
constexpr float kViewDistance = 2.1f;
constexpr float kViewPitch = 7.0f;
// Applied once, on the rack, so every offset inside buildRifle is in unscaled model units: a part
// placed at 0.04 ends up 0.05 from its mount's origin in the world.
constexpr float kRifleScale = 1.25f;
// The start pose uses the same pitch as the orbit but its own distance, and the shift is along
// world x, where negative is left on screen.
constexpr float kStartViewDistance = 2.55f;
constexpr float kStartViewShift = -0.95f;

// Where the mission's model of a rifle ends, read off its meshes so the
// display copy follows any change to them: the muzzle is the front of the
// metal parts (the barrel's crown, where the muzzle device sits), the butt the
// back of the stock.
struct RifleReach {
    // Both ends are measured along the model's own z axis, before the rack's turn and scale.
    float muzzleZ = 0.0f;
    float buttZ = 0.0f;
};

// Registers the weapon meshes first, because the lookups below go by name. A rifle number without
// both a metal and a stock mesh throws, which stops the build instead of leaving a rifle with a
// wrong centre.
RifleReach reachOf(eng::Engine& engine, int rifle)
{
    WeaponModels::registerAssets(engine);
    eng::GraphicsAssets& assets = eng::GraphicsAssets::of(engine);
    const std::string base = "mesh:weapons/rifle" + std::to_string(rifle) + "/";
    const auto metal = assets.mesh(base + "metal");
    const auto stock = assets.mesh(base + "stock");
    if (!metal || !stock) throw std::runtime_error("no mission model of rifle " + std::to_string(rifle));
    return {metal->bounds().max.z, stock->bounds().min.z};
}

// The pose is local to the parent, so a child inherits the parent's turn and scale. The scene
// creates the object, and callers keep only references or pointers to it.
eng::GameObject& child(eng::Scene& s, eng::GameObject& parent, const std::string& name, const Vec3& pos = Vec3(0),
                       const eng::Quat& rot = eng::kIdentity, const Vec3& scale = Vec3(1))
{
    eng::GameObject& o = s.createObject(name, &parent.transform());
    o.transform().setLocalPosition(pos);
    o.transform().setLocalRotation(rot);
    o.transform().setLocalScale(scale);
    return o;
}

// Adds a new filter and renderer on each call, so call it once per object. The material list is
// replaced by a single entry.
eng::MeshRenderer& model(eng::GameObject& o, const std::string& mesh, const std::string& material,
                         bool shadows = true)
{
    o.addComponent<eng::MeshFilter>().setMeshPath(mesh);
    auto& r = o.addComponent<eng::MeshRenderer>();
    r.materials = {eng::AssetPath{material}};
    r.castShadows = shadows;
    return r;
}

// With playOnAwake left false the source stays silent until something plays it. The returned
// reference lets the caller keep a pointer to it.
eng::AudioSource& sound(eng::GameObject& o, const std::string& clip, float volume = 1.0f, bool loop = false,
                        bool playOnAwake = false)
{
    auto& a = o.addComponent<eng::AudioSource>();
    a.clip.path = clip;
    a.volume = volume;
    a.loop = loop;
    a.playOnAwake = playOnAwake;
    return a;
}

} // namespace

// Must run before buildShowroom, because buildRifle adds its records to guns_. Most systems are
// kept as a pair: the object, which is the kind of target Ui's click bindings take, and the
// component, for filling in its fields.
void MenuScene::buildSystems()
{
    // Set before the helper below is first used, since each system object is created under menu_.
    menu_ = &ui_.root("Menu");
    auto sys = [&](const char* name) -> eng::GameObject& { return ui_.group(*menu_, name); };
    economyObj_ = &sys("Economy");
    economy_ = &economyObj_->addComponent<EconomyControllerScript>();
    levelsObj_ = &sys("Levels");
    levels_ = &levelsObj_->addComponent<LevelSelectionScript>();
    navObj_ = &sys("Navigation");
    nav_ = &navObj_->addComponent<MainMenuHandler>();
    armoryObj_ = &sys("Armory");
    guns_ = &armoryObj_->addComponent<GunSelectionScript>();
    tutorialObj_ = &sys("Tutorial");
    tutorial_ = &tutorialObj_->addComponent<TutorialScript>();
    profileObj_ = &sys("Profile");
    profile_ = &profileObj_->addComponent<LoginPageControllerScript>();
    settingsObj_ = &sys("Settings");
    settings_ = &settingsObj_->addComponent<settingScript>();
    switchObj_ = &sys("Switch");
    switchObj_->addComponent<MenuSwitch>();
    // Kept on an active object so every display rifle finds the bars when it shows.
    statBars_ = &sys("StatBars").addComponent<SpeedValuesScript>();

    // This object and the time counter are scene roots, not children of Menu, so switching Menu
    // off leaves them active. Their tag and name come from the scripts' own constants, which keeps
    // both sides in step.
    eng::GameObject& music = ui_.root("Music");
    music.setTag(Music::kTag);
    music.addComponent<Music>();
    ui_.root(TimeCounterScript::kObjectName).addComponent<TimeCounterScript>();
}

void MenuScene::buildAudio()
{
    eng::GameObject& audio = ui_.root("Audio");
    click_ = &sound(ui_.group(audio, "Click"), "audio/ui_click.ogg", 0.8f);
    count_ = &sound(ui_.group(audio, "Count"), "audio/coin_tick.ogg", 0.6f);
    attach_ = &sound(ui_.group(audio, "Attach"), "audio/unlock.ogg");
    // The returned source is dropped here, so this class holds no pointer to it, unlike the three
    // above.
    sound(ui_.group(audio, "buttonclick"), "audio/ui_click.ogg", 0.8f);
    musicBg_ = &ui_.group(audio, "MusicBg");
    sound(*musicBg_, "audio/menu_music.ogg", 0.55f, true, true);
    // Created inactive: its source is also set to play on awake, and both tracks would otherwise
    // sound together as soon as the menu loads. Activating the object is what starts it.
    musicSelection_ = &ui_.group(audio, "MusicSelection", false);
    sound(*musicSelection_, "audio/mission_music.ogg", 0.6f, true, true);
}

// The order matters in two places: focus_ must exist before the orbit camera takes it as target,
// and the rifles must be built before the stations, which are aimed at parts of one of them.
void MenuScene::buildShowroom()
{
    eng::Scene& s = ui_.scene();
    eng::GameObject& world = ui_.root("Showroom");
    auto& settings = world.addComponent<eng::RenderSettings>();
    settings.fog = true;
    settings.fogColor = {0.05f, 0.06f, 0.07f, 1};
    settings.fogDensity = 0.02f;
    settings.ambientSkyColor = {0.32f, 0.36f, 0.4f, 1};
    settings.ambientGroundColor = {0.14f, 0.13f, 0.11f, 1};
    settings.ambientIntensity = 0.8f;

    // The hangar corner.
    model(child(s, world, "Floor", {0, -0.05f, 3}, eng::kIdentity, {30, 0.1f, 20}), "mesh:box", MenuMaterials::path("floor"));
    model(child(s, world, "BackWall", {0, 3, 6}, eng::kIdentity, {30, 6.2f, 0.3f}), "mesh:box", MenuMaterials::path("wall"));
    // Hangs just clear of the back wall: the net's rear face is at z 5.825 and the wall's front
    // face at 5.85. Moving it back by more than 0.025 would sink it into the wall.
    model(child(s, world, "CamoNet", {0, 2.1f, 5.8f}, eng::Euler(0, 0, 0), {7, 2.6f, 0.05f}), "mesh:box",
          MenuMaterials::path("camo_net"));
    model(child(s, world, "SideWall", {-6, 3, 2}, eng::kIdentity, {0.3f, 6.2f, 12}), "mesh:box", MenuMaterials::path("wall"));
    // The strip's top lies at y 0.015, above the floor's surface at 0, so the two faces don't
    // flicker against each other.
    model(child(s, world, "Stripe", {0, 0.005f, -0.9f}, eng::kIdentity, {5, 0.02f, 0.12f}), "mesh:box",
          MenuMaterials::path("stripe"), false);
    eng::GameObject& crates = child(s, world, "Crates", {3.0f, 0, 3.2f}, eng::Euler(0, -20, 0));
    // A crate's centre height is half its size, which rests it on the floor. The third, 0.7 high
    // and centred at 1.25, has its underside at 0.9, the top of this one.
    model(child(s, crates, "Crate1", {0, 0.45f, 0}, eng::kIdentity, Vec3(0.9f)), "mesh:box", MenuMaterials::path("crate"));
    model(child(s, crates, "Crate2", {0.95f, 0.4f, 0.1f}, eng::Euler(0, 12, 0), Vec3(0.8f)), "mesh:box",
          MenuMaterials::path("crate"));
    model(child(s, crates, "Crate3", {0.4f, 1.25f, 0.05f}, eng::Euler(0, -8, 0), Vec3(0.7f)), "mesh:box",
          MenuMaterials::path("crate"));
    eng::GameObject& bags = child(s, world, "Sandbags", {-3.4f, 0, 3.4f}, eng::Euler(0, 25, 0));
    // Four bags below and three above, with the upper row shifted by half a step: x runs 0, 0.66,
    // 1.32, 1.98 and then 0.33, 0.99, 1.65. The 90 degree roll lays each capsule on its side,
    // along the row.
    for (int i = 0; i < 7; ++i) {
        const int row = i < 4 ? 0 : 1;
        const float x = row == 0 ? float(i) * 0.66f : 0.33f + float(i - 4) * 0.66f;
        model(child(s, bags, "Bag" + std::to_string(i + 1), {x, 0.12f + float(row) * 0.22f, 0}, eng::Euler(0, 0, 90),
                    {0.22f, 0.32f, 0.26f}),
              "mesh:capsule", MenuMaterials::path("sandbag"));
    }

    // The display stand.
    eng::GameObject& stand = child(s, world, "Stand", {0, 0, 0});
    model(child(s, stand, "Base", {0, 0.03f, 0.12f}, eng::kIdentity, {0.7f, 0.03f, 0.7f}), "mesh:cylinder",
          MenuMaterials::path("steel"));
    model(child(s, stand, "Post", {0, 0.5f, 0.12f}, eng::kIdentity, {0.07f, 0.44f, 0.07f}), "mesh:cylinder",
          MenuMaterials::path("steel"));
    model(child(s, stand, "Cradle", {0, 0.975f, 0.08f}, eng::kIdentity, {0.44f, 0.04f, 0.2f}), "mesh:box",
          MenuMaterials::path("steel"));

    // Lights: a cold key from above left, a warm rim from the right, a lamp over the stand.
    eng::GameObject& lights = child(s, world, "Lights");
    // A directional light shines the same way everywhere, so only the rotation counts here; the
    // position has no effect on the lighting.
    auto& sun = child(s, lights, "Key", {0, 6, -3}, eng::Euler(48, 28, 0)).addComponent<eng::Light>();
    sun.type = eng::LightType::Directional;
    sun.color = {0.78f, 0.84f, 0.92f, 1};
    sun.intensity = 0.85f;
    auto& rim = child(s, lights, "Rim", {2.6f, 2.2f, 0.8f}).addComponent<eng::Light>();
    rim.type = eng::LightType::Point;
    rim.color = {1.0f, 0.72f, 0.38f, 1};
    rim.intensity = 1.6f;
    rim.range = 6;
    auto& lamp = child(s, lights, "Lamp", {0, 3.2f, -0.4f}, eng::Euler(90, 0, 0)).addComponent<eng::Light>();
    lamp.type = eng::LightType::Spot;
    lamp.color = {1.0f, 0.94f, 0.82f, 1};
    lamp.intensity = 2.2f;
    lamp.range = 6;
    lamp.spotAngle = 48;
    // Casts no shadow, so the shade doesn't block the key light above the stand.
    model(child(s, lights, "LampShade", {0, 3.25f, -0.4f}, eng::kIdentity, {0.5f, 0.08f, 0.5f}), "mesh:cylinder",
          MenuMaterials::path("lamp"), false);

    // The rifles, one shown at a time.
    focus_ = &child(s, world, "Focus", kFocus);
    // The quarter turn brings the rifles' z axis onto world x, so the camera, looking along z,
    // sees them side on with the muzzle to the right.
    eng::GameObject& rack = child(s, world, "Rifles", kFocus, eng::Euler(0, 90, 0), Vec3(kRifleScale));
    // Counts from 1, as the catalogue and the mesh names do, while rifles_ is indexed from 0.
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) buildRifle(rack, n);

    // The camera and the demo's stations: the node itself is where the camera
    // returns to, its children where it looks at each attachment kind.
    const eng::Quat viewRot = eng::Euler(kViewPitch, 0, 0);
    // Steps back from the focus against the view direction. With 7 degrees and 2.1 this gives
    // about (0, 1.36, -2.08), a little above the rifle and looking down at it.
    const Vec3 viewPos = kFocus - (viewRot * Vec3(0, 0, 1)) * kViewDistance;
    camera_ = &ui_.root("MenuCamera");
    camera_->setTag("MainCamera");
    // Until the armory's orbit takes over, the camera stands a little further
    // back and to the left, so the whole rifle sits in the open area right of
    // the start screen's column.
    const Vec3 startPos = kFocus - (viewRot * Vec3(0, 0, 1)) * kStartViewDistance + Vec3(kStartViewShift, 0, 0);
    camera_->transform().setPositionAndRotation(startPos, viewRot);
    auto& cam = camera_->addComponent<eng::Camera>();
    cam.fieldOfView = 50;
    cam.nearClip = 0.1f;
    cam.farClip = 100;
    cam.clearFlags = eng::CameraClear::Color;
    cam.backgroundColor = {0.04f, 0.05f, 0.06f, 1};
    // Takes its value from the camera, so it has to come after the field of view is set above.
    camera_->addComponent<WideViewCamera>().fieldOfView = cam.fieldOfView;
    camera_->addComponent<eng::AudioListener>();
    auto& orbit = camera_->addComponent<MobilemaxCamera>();
    // Left off so that the start pose set above holds; once enabled, the orbit works from the
    // distance and limits below.
    orbit.setEnabled(false);
    orbit.target = &focus_->transform();
    orbit.distance = kViewDistance;
    // Equal limits pin both distance and pitch, which leaves only the turn around the rifle free.
    orbit.minDistance = orbit.maxDistance = kViewDistance;
    // The cast drops any fraction: a kViewPitch of 7.5 would pin the orbit at 7 while the
    // CameraAngle node kept 7.5, and the view would jump between them.
    orbit.yMinLimit = orbit.yMaxLimit = int(kViewPitch);

    cameraAngle_ = &child(s, world, "CameraAngle");
    // Sets a world pose. The stations below are children of this node, so moving it later would
    // carry them along.
    cameraAngle_->transform().setPositionAndRotation(viewPos, viewRot);
    // Look at the parts of the middle rifle; the others sit within a few centimetres.
    eng::GameObject& sample = *rifles_[3];
    // The offset is in world axes, not the rifle's, and the eye looks back along it at the part.
    // For the scope, (-0.15, 0.28, -0.75) puts the eye about 0.81 away, above and to the left.
    auto stationAt = [&](const char* name, const char* part, const Vec3& from) {
        // The paths must match the names buildRifle gives its mounts and parts. After a rename the
        // lookup finds nothing and the station quietly aims at the middle of the rifle instead.
        eng::Transform* p = sample.transform().find(part);
        const Vec3 target = p ? p->position() : kFocus;
        const Vec3 eye = target + from;
        child(s, *cameraAngle_, name).transform().setPositionAndRotation(eye, eng::LookRotation(target - eye));
    };
    stationAt("Scope", "Body/ScopeMount/Scope1", {-0.15f, 0.28f, -0.75f});
    stationAt("Supp", "Body/MuzzleMount/Muzzle1", {-0.35f, 0.12f, -0.7f});
    // A negative height places the eye below the part, so the camera looks up at the magazine; the
    // grip station does the same.
    stationAt("Meg", "Body/MagMount/Mag1", {0.1f, -0.12f, -0.72f});
    stationAt("Grip", "Body/GripMount/Grip1", {0.15f, -0.05f, -0.7f});
    child(s, *cameraAngle_, "DemoStart")
        .transform()
        .setPositionAndRotation(kFocus + Vec3(0, 0.55f, -3.1f), eng::LookRotation(kFocus - (kFocus + Vec3(0, 0.55f, -3.1f))));

    sparks_ = &child(s, world, "Sparks");
    // Switched off before the emitter is added, so the burst waits until the object is activated.
    // To repeat the effect, the object has to be turned off and on again.
    sparks_->setActive(false);
    auto& p = sparks_->addComponent<eng::ParticleEmitter>();
    p.maxParticles = 64;
    p.lifetime = 0.6f;
    p.startSpeed = 1.6f;
    p.spreadAngle = 70;
    p.startSize = 0.025f;
    p.endSize = 0.005f;
    p.startColor = {1.0f, 0.8f, 0.4f, 1};
    p.endColor = {1.0f, 0.4f, 0.1f, 0};
    p.gravity = 0.4f;
    // One burst of 40 fits within the limit of 64, but two within the 0.6 second lifetime would
    // need 80 and run into it.
    p.burstOnEnable = 40;
    p.additive = true;
}

// Builds one rifle as Rifle, Body, mounts and parts, and records the parts for guns_. The names
// and nesting are also used by the camera stations in buildShowroom.
void MenuScene::buildRifle(eng::GameObject& rack, int n)
{
    eng::Scene& s = ui_.scene();
    const RifleSpec& spec = RifleCatalogue::rifle(n);
    const RifleReach reach = reachOf(s.engine(), n);
    const float muzzleZ = reach.muzzleZ;
    eng::GameObject& rifle = child(s, rack, "Rifle" + std::to_string(n));
    // Just the first rifle starts visible, since all of them share the same place on the rack.
    rifle.setActive(n == 1);
    auto& stats = rifle.addComponent<SpeedUIValScript>();
    stats.GunNames = spec.name;
    stats.accuracy = spec.accuracyBar;
    stats.damage = spec.damageBar;
    stats.range = spec.rangeBar;
    stats.handling = spec.handlingBar;

    // Centred on the stand.
    eng::GameObject& body = child(s, rifle, "Body", {0, 0, -(reach.buttZ + muzzleZ) * 0.5f});
    // The metal mesh sits on Body itself, so the stock, bolt and mounts below are placed in the
    // mesh's own coordinates. That is why muzzleZ can serve directly as the muzzle mount's
    // position.
    model(body, "mesh:weapons/rifle" + std::to_string(n) + "/metal", "materials/weapons/metal");
    model(child(s, body, "Stock"), "mesh:weapons/rifle" + std::to_string(n) + "/stock", WeaponModels::paintMaterial(n));
    model(child(s, body, "Bolt", {0.026f, 0.018f, -0.05f}), "mesh:weapons/bolt", "materials/weapons/metal");

    GunSkinsClass rec;
    rec.Name = spec.name;
    struct Kind {
        const char* mount;
        const char* mesh;
        const char* part;
        Vec3 at;
        std::vector<eng::Ref<eng::GameObject>>* list;
    };
    // Each row points at one of rec's lists, so rec must stay in place until the loop below has
    // filled them.
    const Kind kinds[] = {
        {"ScopeMount", "scope", "Scope", {0, 0.03f, 0.05f}, &rec.Scopes},
        {"MagMount", "mag", "Mag", {0, -0.03f, 0.08f}, &rec.Meg},
        {"MuzzleMount", "muzzle", "Muzzle", {0, 0.004f, muzzleZ}, &rec.suppressors},
        {"GripMount", "grip", "Grip", {0, -0.04f, -0.07f}, &rec.Grip},
    };
    for (const Kind& k : kinds) {
        eng::GameObject& mount = child(s, body, k.mount, k.at);
        // The demo enables the mount's animator while the new part is shown: the
        // part drops in and the clip's event throws the sparks.
        auto& animator = mount.addComponent<eng::Animator>();
        animator.controller.path = MenuAnimations::attachController();
        animator.setEnabled(false);
        mount.addComponent<AnimationEventCall>();
        // Variants are added in order, so a part's position in its list equals the digit in its
        // name and mesh: Scope2 uses scope2 and is entry 2. Variant 0 is the one shown at first.
        for (int g = 0; g < 4; ++g) {
            eng::GameObject& part = child(s, mount, std::string(k.part) + std::to_string(g));
            model(part, std::string("mesh:weapons/") + k.mesh + std::to_string(g), "materials/weapons/metal");
            part.setActive(g == 0);
            k.list->emplace_back(&part);
        }
    }
    // Pushed only now because push_back copies the record; a copy made before the loop would have
    // empty part lists. Both this list and rifles_ grow by one per call, which keeps their entries
    // in the same order.
    guns_->GunTexturres.push_back(rec);
    rifles_.push_back(&rifle);
}
