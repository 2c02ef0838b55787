/*
 * Checks how WAV bytes become clips, and how clips are shared and reported once they are asked for
 * by path. A WavSpec describes a file, wav() turns it into bytes, and these go either straight to
 * WavReader or into a temporary content folder. The cache tests read that folder through an
 * AudioClipCache, alone or inside an engine's AudioSystem, and judge it by its read count and the
 * logged errors. Each of them uses a folder of its own and removes it at the end, so they share no
 * files.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace eng;

namespace {

// The defaults describe a valid format, so a test changes just the field it is about. The samples
// start empty and are interleaved for stereo.
struct WavSpec {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    // Affects the header only: wav() writes 16-bit samples whatever this says.
    uint16_t bits = 16;
    std::vector<int16_t> samples;
    bool oddChunkFirst = false;       // a padded chunk before the format
    // A negative value means the true size.
    int64_t claimedDataBytes = -1;    // what the data chunk says it holds
    bool withFormat = true;
    bool withData = true;
};

// WAV numbers are little-endian, so put16 writes the low byte first and put32 the low half first:
// 22050 (0x5622) becomes 22 56 00 00.
void put16(std::vector<uint8_t>& b, uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); }
void put32(std::vector<uint8_t>& b, uint32_t v) { put16(b, uint16_t(v)); put16(b, uint16_t(v >> 16)); }
// Reads exactly four characters, so a shorter name must be padded, as "fmt " is with its space.
void tag(std::vector<uint8_t>& b, const char* t)
{
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

std::vector<uint8_t> wav(const WavSpec& w)
{
    std::vector<uint8_t> b;
    tag(b, "RIFF");
    put32(b, 0);  // readers do not need the RIFF size
    tag(b, "WAVE");
    if (w.oddChunkFirst) {
        tag(b, "LIST");
        // The size says 3 but four bytes follow, because RIFF chunks start at even offsets and the
        // pad byte is not counted. A reader that skipped just 3 would look for the next chunk one
        // byte early and miss the format.
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    if (w.withFormat) {
        tag(b, "fmt ");
        put32(b, 16);
        put16(b, w.format);
        put16(b, w.channels);
        put32(b, w.rate);
        // Bytes per second, then bytes per frame, both derived from the other fields: 22050 Hz
        // mono at 16 bits gives 44100 and 2.
        put32(b, w.rate * w.channels * w.bits / 8);
        put16(b, uint16_t(w.channels * w.bits / 8));
        put16(b, w.bits);
    }
    if (w.withData) {
        tag(b, "data");
        // Only the stated size can be false; the samples that follow are written in full either
        // way.
        put32(b, w.claimedDataBytes >= 0 ? uint32_t(w.claimedDataBytes) : uint32_t(w.samples.size() * 2));
        for (int16_t s : w.samples) put16(b, uint16_t(s));
    }
    return b;
}

TEST(WavReader, ReadsSixteenBitMonoAndStereo)
{
    WavSpec mono;
    // Zero, half scale and both extremes. Samples are scaled by 1/32768, so 16384 reads as 0.5 and
    // -32768 as exactly -1.
    mono.samples = {0, 16384, -32768, 32767};
    mono.oddChunkFirst = true;
    std::string error;
    auto clip = WavReader::readBytes(wav(mono), "audio/click.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 22050);
    ASSERT_EQ(clip->frames(), 4);
    EXPECT_FLOAT_EQ(clip->sample(1), 0.5f);
    EXPECT_FLOAT_EQ(clip->sample(2), -1.0f);

    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 48000;
    // Five samples are 10 bytes, while a stereo frame takes 4, so two frames fit and 2 bytes are
    // left over.
    stereo.samples = {100, -100, 200, -200, 300};  // a half frame at the end is dropped
    clip = WavReader::readBytes(wav(stereo), "stereo.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_NEAR(clip->length(), 2.0 / 48000, 1e-12);
}

TEST(WavReader, BadFilesGiveAClearErrorNamingTheFile)
{
    // Starts from a valid file of four samples and applies one change, so each refusal has a
    // single cause. Those samples are the 8 bytes that the truncation message counts.
    auto spec = [](auto change) {
        WavSpec w;
        w.samples = {1, 2, 3, 4};
        change(w);
        return wav(w);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "not a WAV file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV file"},
        {"8-bit", spec([](WavSpec& w) { w.bits = 8; }), "only 16-bit samples are supported (this file has 8-bit)"},
        {"float", spec([](WavSpec& w) { w.format = 3; }), "only PCM audio is supported (format 3)"},
        {"surround", spec([](WavSpec& w) { w.channels = 6; }), "only mono or stereo"},
        {"cut short", spec([](WavSpec& w) { w.claimedDataBytes = 4000; }), "truncated: the data chunk says 4000 bytes but only 8 follow"},
        {"no format", spec([](WavSpec& w) { w.withFormat = false; }), "no format chunk"},
        {"no data", spec([](WavSpec& w) { w.withData = false; }), "no data chunk"},
        {"silly rate", spec([](WavSpec& w) { w.rate = 3; }), "implausible sample rate 3"},
    };
    // The message must begin with the path as it was passed in, while the reason may stand
    // anywhere after it.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(WavReader::readBytes(c.bytes, "audio/bad.wav", error), nullptr) << c.what;
        EXPECT_EQ(error.rfind("audio/bad.wav: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    // Every cut of a good file is refused or read, never a crash.
    WavSpec good;
    good.samples = std::vector<int16_t>(64, 1000);
    std::vector<uint8_t> whole = wav(good);
    // The whole file is 172 bytes, 44 of header and 128 of samples, so the cuts fall inside each
    // header field as well as inside the data. The test does not fix which cuts are accepted, only
    // that a refusal comes with a message.
    for (size_t n = 0; n < whole.size(); ++n) {
        std::string error;
        std::vector<uint8_t> part(whole.begin(), whole.begin() + std::ptrdiff_t(n));
        if (!WavReader::readBytes(part, "cut.wav", error)) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(AudioClipCache, ReportsMissingAndBadFilesOnceByPath)
{
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "audio-cache-test";
    fs::create_directories(root / "audio");
    // The temporary stream closes at the end of the statement, so the four bytes are on disk
    // before the cache looks.
    std::ofstream(root / "audio/broken.wav") << "RIFF";
    AudioClipCache cache(root);
    LogCapture log;
    // The count may already include errors from earlier, so the test compares against this
    // starting value.
    int before = loggedErrorCount();
    EXPECT_EQ(cache.get(AssetPath{"audio/missing.wav"}), nullptr);
    EXPECT_EQ(cache.get(AssetPath{"audio/broken.wav"}), nullptr);
    EXPECT_EQ(cache.get(AssetPath{"audio/broken.wav"}), nullptr);
    EXPECT_EQ(cache.get(AssetPath{"../secret.wav"}), nullptr);
    // Four requests give three errors: the second one for broken.wav returns null again without
    // another report. The path that leaves the folder is refused with a message of its own.
    EXPECT_EQ(loggedErrorCount(), before + 3);
    EXPECT_NE(log.text().find("missing.wav: cannot open the file"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("broken.wav: not a WAV file"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("'../secret.wav' must be a path relative to the content folder that stays inside it"), std::string::npos) << log.text();
    fs::remove_all(root);
}

// Sources on content clips: one decode per path for every source and every
// load, and a missing file reported once however often it is asked for.
TEST(AudioClipCache, SourcesShareOneDecodedClipAndAMissingOneIsReportedOnce)
{
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "audio-cache-share-test";
    fs::create_directories(root / "audio");
    WavSpec spec;
    // 2205 samples at 22050 Hz last a tenth of a second.
    spec.samples.assign(2205, 1000);
    const auto bytes = wav(spec);
    std::ofstream(root / "audio/shot.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    TypeRegistry types;
    registerAudioTypes(types);
    Engine engine(types);
    auto& audio = engine.emplaceSystem<AudioSystem>(engine, root);
    LogCapture log;
    const int before = loggedErrorCount();
    // Two loads with two sources each make four plays of shot.wav and four of gone.wav. All eight
    // requests must come down to one read per path.
    for (int load = 0; load < 2; ++load) {
        // A fresh scene each time, as a Restart builds it.
        engine.replaceActiveScene(engine.makeScene("Level", 0));
        for (const char* name : {"A", "B"}) {
            auto& go = engine.activeScene().createObject(name);
            auto& s = go.addComponent<AudioSource>();
            s.clip = AssetPath{"audio/shot.wav"};
            s.play();
            EXPECT_TRUE(s.isPlaying());
            s.playOneShot(AssetPath{"audio/gone.wav"});
        }
        engine.runFrames(2);
    }
    // A failed attempt counts as a read too, so the total also shows that gone.wav was not tried
    // again.
    EXPECT_EQ(audio.clips().reads(), 2u);  // shot.wav and gone.wav, once each
    // Compares pointers: both calls must return the same clip object, not equal copies.
    EXPECT_EQ(audio.clips().get(AssetPath{"audio/shot.wav"}), audio.clips().get(AssetPath{"audio/shot.wav"}));
    EXPECT_EQ(loggedErrorCount(), before + 1) << log.text();
    EXPECT_NE(log.text().find("gone.wav: cannot open the file"), std::string::npos) << log.text();
    fs::remove_all(root);
}

// A scene's clips are read as it arrives, inactive objects' too, so the first
// shot of a level does not open a file in the middle of a frame.
TEST(AudioClipCache, ClipsASceneNamesAreReadWhenItArrives)
{
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "audio-cache-preload-test";
    fs::create_directories(root / "audio");
    WavSpec spec;
    spec.samples.assign(100, 1000);
    const auto bytes = wav(spec);
    for (const char* f : {"audio/a.wav", "audio/b.wav"})
        std::ofstream(root / f, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    TypeRegistry types;
    registerAudioTypes(types);
    Engine engine(types);
    auto& audio = engine.emplaceSystem<AudioSystem>(engine, root);
    auto scene = engine.makeScene("Level", 0);
    scene->createObject("Live").addComponent<AudioSource>().clip = AssetPath{"audio/a.wav"};
    GameObject& hidden = scene->createObject("Hidden");
    // Switched off before the source is added, so the source has not been on an active object when
    // the scene arrives.
    hidden.setActive(false);
    hidden.addComponent<AudioSource>().clip = AssetPath{"audio/b.wav"};
    // Naming a clip in a scene that is not yet active reads nothing; the reads below therefore
    // come from the scene's arrival.
    EXPECT_EQ(audio.clips().reads(), 0u);
    // Only the pointer to the scene moves. Its objects stay where they are, so `hidden` can still
    // be used afterwards.
    engine.replaceActiveScene(std::move(scene));
    EXPECT_EQ(audio.clips().reads(), 2u);
    // Playing them later reads nothing more.
    hidden.setActive(true);
    hidden.getComponent<AudioSource>()->play();
    engine.runFrames(1);
    EXPECT_EQ(audio.clips().reads(), 2u);
    fs::remove_all(root);
}

} // namespace
