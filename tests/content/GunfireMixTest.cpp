// The shipped gunfire over the mission music, mixed as a fire fight plays it:
// the player's rifle and three enemy rifles within a few milliseconds. The sum
// passes full scale by far; what reaches the device must not be clipped. The
// music streams and the shots decode as they play, as from the shipped files.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/OggReader.h"
#include "engine/content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

std::shared_ptr<eng::AudioClip> shipped(const char* name)
{
    std::string error;
    auto clip = eng::OggReader::readFile(eng::ContentLibrary::defaultRoot() / "audio" / name, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

} // namespace

TEST(GunfireMix, OverlappingShotsOverTheMusicNeverClip)
{
    if (!std::filesystem::exists(eng::ContentLibrary::defaultRoot() / "audio" / "rifle1_shot.ogg"))
        GTEST_SKIP() << "no shipped audio";
    auto music = shipped("mission_music.ogg");
    auto rifle = shipped("rifle1_shot.ogg");
    auto enemy = shipped("enemy_shot.ogg");
    ASSERT_TRUE(music && rifle && enemy);

    constexpr int kRate = 48000;
    eng::AudioMixer mixer(kRate);
    eng::VoiceSettings musicSettings;
    musicSettings.volume = 0.6f;
    musicSettings.loop = true;
    mixer.play(music, musicSettings);
    mixer.play(rifle, {});
    for (int i = 1; i <= 3; ++i) mixer.play(enemy, {}, 0.004 * i);

    std::vector<float> out(2 * kRate);
    mixer.mix(out.data(), kRate);
    int atFullScale = 0;
    float peak = 0.0f;
    for (float x : out) {
        if (std::fabs(x) >= 0.999f) ++atFullScale;
        peak = std::max(peak, std::fabs(x));
    }
    EXPECT_EQ(atFullScale, 0);
    EXPECT_LE(peak, eng::Limiter::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.5f) << "the shots are still loud";
}
