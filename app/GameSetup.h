#pragma once
// The composition root: every component type, every engine service in frame
// order, the build list and the save data. The windowed game, the headless
// tools and the tests all start the game through here.
#include "engine/core/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/content/ContentError.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AdService;
class AnalyticsService;
enum class AdMode;

namespace eng {
class AudioBackend;
class Input;
class PrefStore;
}

struct GameOptions {
    std::string prefsPath;          // empty: the data folder's store; ":memory:" keeps nothing
    uint64_t seed = 0x5EED;
    bool testAds = false;           // --ads=test
    bool writeAnalytics = true;     // append events.jsonl beside the save data (none for ":memory:")
    std::filesystem::path contentRoot;  // empty: the folder the program finds by itself
    std::unique_ptr<eng::AudioBackend> audioBackend;  // null: silent
};

// The build list: scene 0, 1 and 2, each read from content/scenes/<Name>.json.
inline const std::vector<std::string> kBuildList = {"Boot", "MainMenu", "Gameplay"};
inline constexpr const char* kInputMapFile = "input/InputMap.json";

// Every component type of the engine, the kit and the game.
void registerAllTypes(eng::TypeRegistry& types);
// Puts the game classes' statics (the kill count, the hand-over rewards, the
// tutorial flag, ...) back to the values of a fresh process. Every script,
// every autoplay run and every test game starts from them, as it would in a
// process of its own.
void resetGameStatics();

class Game {
public:
    explicit Game(GameOptions options);
    ~Game();

    eng::Engine& engine() { return *engine_; }
    eng::PrefStore& prefs();
    AdService& ads();
    AnalyticsService& analytics();
    const eng::TypeRegistry& types() const { return types_; }

    // Loads a build-list scene now (at the end of one frame); false when it is not in the build
    // list or its content is broken.
    bool loadScene(const std::string& name);

    // Content the game cannot run on, one problem a line (a build-list scene that loaded with
    // errors, an input map that did not read), or empty. The drivers stop the game with it.
    std::string contentProblem() const;

    // Why this game must not run, or empty: its save data is held by another running game, or
    // the file named by prefsPath is not a save file or cannot be used. The store then works in
    // memory only, and playing on would lose the player's progress.
    const std::string& startProblem() const { return startProblem_; }

private:
    static eng::ContentErrors loadInputMap(eng::Input& input, const std::filesystem::path& content);

    eng::TypeRegistry types_;
    std::string startProblem_;
    std::unique_ptr<eng::Engine> engine_;
};
