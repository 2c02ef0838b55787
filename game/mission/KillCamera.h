#pragma once
// The kill camera: on the shot that wins a level (and, when the player chose
// it, on a long headshot) the view follows the bullet from the muzzle to the
// target in slow motion while the world stands still, holds on the target a
// moment and cuts back to the player. A tap, a click or a key skips it. It
// replays the path the bullet really flew, once it has landed and killed, so
// it never runs on a shot that misses; never during the tutorial, never when
// the setting is off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

#include <cstdint>
#include <vector>

class GameplayScript;
class SceneManagetScript;

namespace eng {
class Behaviour;
class Camera;
class Canvas;
class ScreenOverlay;
}

class KillCamera : public eng::Behaviour {
    TM_COMPONENT(KillCamera, eng::Behaviour)
public:
    KillCamera();
    ~KillCamera() override;

    eng::Ref<GameplayScript> gameplay;
    eng::Ref<SceneManagetScript> manager;  // its fitted rifle's last hit is what is replayed
    eng::Ref<eng::Camera> view;            // disabled until it plays
    eng::Ref<eng::GameObject> bullet;      // the model that flies, hidden until then
    eng::Ref<eng::GameObject> panel;       // the caption, the bars and the skip button
    eng::Ref<eng::Canvas> hud;             // hidden while it plays

    float longHeadshot = 100.0f;  // metres of flight that make a headshot worth following
    float baseSeconds = 1.2f;     // real seconds of a replay: base plus per metre, within min and max
    float secondsPerMetre = 0.01f;
    float minSeconds = 1.6f;
    float maxSeconds = 3.2f;
    float holdSeconds = 0.6f;     // on the target before the cut back
    float behind = 0.45f;         // metres the view trails the bullet

    // On the winning kill: starts when the settings allow and the kill came
    // from the rifle's bullet this very moment; GameplayScript then waits for
    // KillCameraEnded before its completion sequence.
    bool playWinningShot();
    bool playing() const { return playing_; }
    // Ends it at the end of this frame (the skip button and the keys).
    void Skip();

    // Real seconds a replay of `metres` of flight takes.
    float replaySeconds(float metres) const;
    // The point `distance` metres along a path, and the heading there.
    static eng::Vec3 along(const std::vector<eng::Vec3>& path, float distance, eng::Vec3& heading);
    static float length(const std::vector<eng::Vec3>& path);

    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void reflect(eng::Reflector& r) override;
    void reflectState(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<KillCamera>& m);

private:
    bool allowed() const;
    void begin(const std::vector<eng::Vec3>& path, bool winning);
    void place();
    // Back to the player's view; `finish` hands a winning shot on to the completion.
    void end(bool finish);

    std::vector<eng::Vec3> path_;
    float length_ = 0.0f;
    float elapsed_ = 0.0f;   // real seconds since it began
    float duration_ = 0.0f;  // of the flight, the hold comes after
    bool playing_ = false;
    bool winning_ = false;
    bool skip_ = false;
    std::vector<int> pressed_;  // pointers that went down during the replay
    bool clicked_ = false;      // a mouse button went down during it
    int64_t startFrame_ = -1;
    float savedTimeScale_ = 1.0f;
    bool hudWasEnabled_ = true;
    std::vector<eng::Ref<eng::ScreenOverlay>> hiddenOverlays_;
    eng::Ref<eng::Behaviour> pausedInput_;
    float lastShotSeen_ = -1.0f;  // the rifle hit the headshot check has looked at
};
