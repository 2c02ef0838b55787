/*
 * Runs audio sources inside a real Engine and checks what they report after a number of frames.
 * The fixture builds the engine, its AudioSystem and one object to hold the source; tests start
 * playback, call runFrames() to move the audio clock, then read the source or the mixer behind it.
 * The expected times rest on a default frame of 1/60 s, so 30 frames are 0.5 s.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace eng;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest()
    {
        registerAudioTypes(types);
        engine = std::make_unique<Engine>(types);
        audio = &engine->emplaceSystem<AudioSystem>(*engine, "/nonexistent-content");
        // Generated clips under content-like paths, as game code may add them.
        audio->clips().add("gen/second", clip(1.0));
        audio->clips().add("gen/short", clip(0.1));
        go = &engine->activeScene().createObject("Speaker");
    }
    static std::shared_ptr<AudioClip> clip(double seconds)
    {
        return std::make_shared<AudioClip>("tone", 1, 48000, std::vector<float>(size_t(seconds * 48000), 0.25f));
    }
    AudioSource& source(const char* path, bool playOnAwake = false)
    {
        // On an active object the component would wake before its clip and playOnAwake are set.
        // Switching the object on last lets it wake with both in place.
        go->setActive(false);  // fields first, as content sets them
        auto& s = go->addComponent<AudioSource>();
        s.clip = AssetPath{path};
        s.playOnAwake = playOnAwake;
        go->setActive(true);
        return s;
    }

    // Declared before engine, so it is destroyed after the engine that was built on it.
    TypeRegistry types;
    std::unique_ptr<Engine> engine;
    AudioSystem* audio = nullptr;
    GameObject* go = nullptr;
};

TEST_F(AudioSourceTest, TheAudioClockFollowsUnscaledTimeHeadless)
{
    // At scale 0 game time stands still, yet 30 frames must still bring the audio clock to 0.5 s.
    // The allowed error is one sample.
    engine->time().setTimeScale(0.0f);
    engine->runFrames(30);
    EXPECT_NEAR(audio->dspTime(), 0.5, 1.0 / 48000);
    engine->time().setTimeScale(1.0f);
    engine->runFrames(7, 0.013);
    EXPECT_NEAR(audio->dspTime(), 0.5 + 7 * 0.013, 1.0 / 48000);
}

TEST_F(AudioSourceTest, ADisabledSourceFallsSilentAndPlayOnAwakeRestartsIt)
{
    AudioSource& s = source("gen/second", true);
    s.loop = true;
    EXPECT_TRUE(s.isPlaying());
    engine->runFrames(5);
    EXPECT_GT(s.time(), 0.0f);

    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // isPlaying() turns false at once; the mixer's voice count is checked after one more frame.
    engine->runFrames(1);
    EXPECT_EQ(audio->mixer().voiceCount(), 0);
    s.play();
    EXPECT_FALSE(s.isPlaying()) << "a disabled source does not play";

    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    // Enabling starts the clip afresh instead of going on from where it was cut off.
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, ScheduledPlayStartsOnTheAudioClock)
{
    AudioSource& s = source("gen/second");
    engine->runFrames(3);
    // Three frames put the clock at 0.05 s, so the start is at 0.15 s. Five frames later it reads
    // 0.133 s, still too early; after ten it reads 0.217 s, so the clip should be 0.067 s in.
    double start = audio->dspTime() + 0.1;
    s.playScheduled(start);
    EXPECT_TRUE(s.isPlaying()) << "waiting for its start counts as playing";
    engine->runFrames(5);  // 0.083 s
    EXPECT_EQ(s.time(), 0.0f);
    engine->runFrames(5);  // 0.167 s
    EXPECT_NEAR(s.time(), audio->dspTime() - start, 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndUnPauseContinues)
{
    AudioSource& s = source("gen/second");
    s.play();
    engine->runFrames(12);
    s.pause();
    // The held time is read one frame after the pause, so both readings compared below are taken
    // while paused.
    engine->runFrames(1);
    float held = s.time();
    engine->runFrames(30);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), held);
    s.unPause();
    // Six frames are 0.1 s. In all about 0.3 s of the 1 s clip is played, so its end cannot
    // disturb the checks.
    engine->runFrames(6);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), held + 0.1f, 1e-3f);

    audio->setPaused(true);
    engine->runFrames(10);
    EXPECT_NEAR(s.time(), held + 0.1f, 1e-3f) << "the global pause holds every voice";
    audio->setPaused(false);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopSilencesThemAll)
{
    AudioSource& s = source("gen/second");
    s.playOneShot(AssetPath{"gen/short"}, 0.5f);
    s.playOneShot(AssetPath{"gen/short"}, 1.0f);
    s.play();
    engine->runFrames(1);
    // Two one-shots and the source's own clip: each has its own voice and none replaces another.
    EXPECT_EQ(audio->mixer().voiceCount(), 3);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio->mixer().voiceCount(), 0);

    s.playOneShot(AssetPath{"gen/short"});
    // Three frames are 0.05 s of the 0.1 s clip; the six after them bring it to 0.15 s.
    engine->runFrames(3);
    EXPECT_TRUE(s.isPlaying()) << "a one-shot alone counts";
    engine->runFrames(6);  // past its 0.1 s
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointPlaysFromATemporaryObject)
{
    audio->playClipAtPoint(AssetPath{"gen/short"}, {3, 0, 0});
    engine->runFrames(1);
    GameObject* temp = engine->find("One shot audio");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->transform().position(), Vec3(3, 0, 0));
    EXPECT_TRUE(temp->getComponent<AudioSource>()->isPlaying());
    // Nine frames in all, 0.15 s, outlast the 0.1 s clip, and the object goes with it. temp must
    // not be used from here on, so the object is looked up again by name.
    engine->runFrames(8);
    EXPECT_EQ(engine->find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, TheNewestListenerIsTheActiveOne)
{
    GameObject& a = engine->activeScene().createObject("CamA");
    GameObject& b = engine->activeScene().createObject("CamB");
    auto& la = a.addComponent<AudioListener>();
    auto& lb = b.addComponent<AudioListener>();
    EXPECT_EQ(audio->activeListener(), &lb);
    // Switching off the newest listener's object hands the role back to the earlier one instead of
    // leaving none.
    b.setActive(false);
    EXPECT_EQ(audio->activeListener(), &la);
}

} // namespace
