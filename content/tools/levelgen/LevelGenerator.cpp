/*
 * Assembles the Gameplay scene in memory inside a real Game instance, then writes it out with the
 * textures, clips, prefabs and materials that go with it. The constructor prepares the type
 * registry, the writer and the prefab catalogue, build() fills the scene, and write() serialises
 * what the scene holds by then, so build() has to come first. Level and prefabs are kept in two
 * separate scenes that draw on one shared material set. build() appends to what is there, so a
 * second call on the same generator would add a second director and four more environments.
 */
#include "LevelGenerator.h"

#include "Actors.h"
#include "Clips.h"
#include "Environments.h"
#include "HudBuilder.h"
#include "JsonFormat.h"
#include "MissionBuilder.h"
#include "Props.h"
#include "TexturePainter.h"

#include "app/GameSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/kit/KitTypes.h"
#include "game/controls/PlayerRigFactory.h"
#include "game/menus/MenuTypes.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/MissionTypes.h"
#include "game/mission/SceneManagetScript.h"
#include "game/mission/TimeCounterScript.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponModels.h"
#include "game/weapons/WeaponTypes.h"

#include <iostream>

LevelGenerator::LevelGenerator()
{
    // A Game is needed here for its engine; in-memory preferences and disabled analytics keep a
    // content build from acting like a play session.
    GameOptions options;
    options.prefsPath = ":memory:";
    options.writeAnalytics = false;
    game_ = std::make_unique<Game>(std::move(options));
    eng::Engine& engine = game_->engine();
    scene_ = std::make_unique<eng::Scene>(engine, "Gameplay", -1);
    prefabScene_ = std::make_unique<eng::Scene>(engine, "Prefabs", -1);
    // Every type the scene uses, so the writer knows each one's defaults.
    registerAllTypes(types_);
    // One type name stands for its whole group: if registerAllTypes() already brought it in, the
    // group is not registered a second time.
    if (!types_.find("AI")) registerKitTypes(types_);
    if (!types_.find("WeaponBehavior")) registerWeaponTypes(types_);
    if (!types_.find("SceneManagetScript")) registerMissionTypes(types_);
    if (!types_.find("TutorialScript")) registerMenuTypes(types_);
    writer_ = std::make_unique<CompactSceneWriter>(types_);
    geo_ = std::make_unique<Geometry>(*scene_, materials_);
    prefabGeo_ = std::make_unique<Geometry>(*prefabScene_, materials_);
    prefabs_ = std::make_unique<PrefabCatalog>(*prefabGeo_, *writer_);
    registerPropPrefabs(*prefabs_);
    Environments::registerPrefabs(*prefabs_);
    Actors::registerPrefabs(*prefabs_);
}

// Defaulted here because the header only forward-declares Game, and unique_ptr needs the complete
// type to destroy it.
LevelGenerator::~LevelGenerator() = default;

void LevelGenerator::build()
{
    Geometry& geo = *geo_;
    eng::Scene& scene = *scene_;

    // The director comes first: its set-up runs before anything else wakes.
    eng::GameObject& director = scene.createObject("Director");
    auto& manager = director.addComponent<SceneManagetScript>();
    auto& gameplay = director.addComponent<GameplayScript>();
    // The two scripts point at each other, and the HUD step at the end takes both, so they are
    // created and linked first.
    manager.gameplayHandler = &gameplay;
    gameplay.sceneManager = &manager;
    gameplay.LevelTime = 300.0f;

    // Environments 0 to 2 are cloned from under an inactive holder; 3 is shown in place.
    eng::GameObject& templates = geo.group(nullptr, "EnvTemplates");
    templates.setActive(false);
    // The position in MissionEnv is the environment number, so the order of these four calls
    // matters: city block 0, compound 1, harbour 2, fort 3.
    manager.MissionEnv.emplace_back(&prefabs_->place(Environments::kCityBlock, geo, &templates.transform(), eng::Vec3(0)));
    manager.MissionEnv.emplace_back(&prefabs_->place(Environments::kCompound, geo, &templates.transform(), eng::Vec3(0)));
    manager.MissionEnv.emplace_back(&prefabs_->place(Environments::kHarbour, geo, &templates.transform(), eng::Vec3(0)));
    eng::GameObject& fort = prefabs_->place(Environments::kFortCorran, geo, nullptr, eng::Vec3(0));
    fort.setActive(false);
    manager.MissionEnv.emplace_back(&fort);

    MissionBuilder missions(geo, *prefabs_, notes_);
    // The list gets its full size before the loop because buildMission() receives a reference to a
    // slot. Missions count from 1, so mission 1 fills slot 0 and mission 4 fills slot 3.
    manager.MissionLevels.resize(4);
    for (int m = 1; m <= 4; ++m) missions.buildMission(m, manager.MissionLevels[size_t(m - 1)]);
    missions.buildEvents(manager);

    eng::GameObject& characters = geo.group(nullptr, "Templates");
    characters.setActive(false);
    manager.EnemyPrefab = &prefabs_->place(Actors::kEnemy, geo, &characters.transform(), eng::Vec3(0));
    manager.PlayerPrefab = &prefabs_->place(Actors::kTeammate, geo, &characters.transform(), eng::Vec3(0));

    // The player: the kit's rig, the weapon holder and the player's own sound,
    // a slow heartbeat once the briefing is confirmed.
    PlayerRigOptions rigOptions;
    // The rig starts at the vantage of the first campaign level.
    rigOptions.position = LevelTable::campaign()[0].levels[0].vantage.position;
    PlayerRig rig = buildPlayerRig(scene, rigOptions);
    WeaponHolderBuild weapons = WeaponModels::build(scene, *rig.weaponHolder, *rig.player, *rig.camera);
    manager.Player = rig.player;
    auto& breath = rig.player->addComponent<eng::AudioSource>();
    breath.clip.path = "audio/heartbeat.ogg";
    breath.loop = true;
    breath.volume = 0.12f;
    breath.spatialBlend = 0.0f;
    breath.setEnabled(false);
    manager.FPSplayer = &breath;
    manager.playerWeapn = weapons.weapons;
    manager.GunModels = weapons.GunModels;

    HudLinks links;
    links.director = &director;
    links.player = rig.player;
    // The holder may come back without a weapons component, and then the link stays null instead
    // of being dereferenced.
    links.weapons = weapons.weapons ? &weapons.weapons->gameObject() : nullptr;
    links.scope = rig.scope;
    links.crosshair = rig.crosshair;
    HudBuilder(geo).build(links, gameplay, manager);

    // Play time counts in a level started directly too; after the menu the menu's counter runs on.
    scene.createObject(TimeCounterScript::kObjectName).addComponent<TimeCounterScript>();
}

int LevelGenerator::write(const std::filesystem::path& contentRoot)
{
    TexturePainter::writeAll(contentRoot);
    Clips::writeAll(contentRoot);
    prefabs_->writeFiles(contentRoot);
    const nlohmann::json sceneJson = writer_->writeScene(*scene_);
    materials_.writeFiles(contentRoot);

    // The scene goes to disk last, so an exception while writing the other content leaves the
    // previous Gameplay.json in place.
    const std::filesystem::path file = contentRoot / "scenes" / "Gameplay.json";
    writeContentFile(file, formatJson(sceneJson));

    for (const std::string& e : writer_->errors()) std::cerr << "levelgen: " << e << "\n";
    for (const std::string& n : notes_) std::cout << "levelgen: note: " << n << "\n";
    std::cout << "levelgen: wrote " << file.string() << " (" << std::filesystem::file_size(file) / 1024 << " KB), "
              << prefabs_->count() << " prefabs, " << materials_.count() << " materials\n";
    // Notes are printed but not counted: two errors and five notes return 2. The files are on disk
    // by now even when errors were reported.
    return int(writer_->errors().size());
}
