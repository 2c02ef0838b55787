// Ogg Vorbis clips: the reader takes format and length from the headers, and
// the mixer decodes as it plays, once and kept, or streamed through a window.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/OggReader.h"
#include "engine/content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace eng;

namespace {

// A file that cannot be opened gives an empty vector, as the two iterators meet at once. readBytes
// refuses empty input, so a missing sound shows up as a failed assertion in the tests below.
std::vector<uint8_t> shippedBytes(const char* name)
{
    std::ifstream in(ContentLibrary::defaultRoot() / "audio" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An Ogg page: flags, granule position and one packet as its body.
std::vector<uint8_t> page(uint8_t flags, uint64_t granule, const std::vector<uint8_t>& body)
{
    // Byte 4 is the stream version and byte 5 the flags: 2 marks the first page of a stream, 4 the
    // last and 0 one in between.
    std::vector<uint8_t> p = {'O', 'g', 'g', 'S', 0, flags};
    // The granule position goes out low byte first: 12345 (0x3039) becomes 39 30 and six zeros.
    for (int i = 0; i < 8; ++i) p.push_back(uint8_t(granule >> (8 * i)));
    // Sequence and checksum stay zero on every page, so the good stream passes only while the
    // reader verifies neither.
    for (uint8_t b : {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) p.push_back(b);  // serial 7, sequence, checksum
    // One segment, with the body size as its lacing value. This works up to 254 bytes: 255 would
    // say the packet continues in another segment, and larger sizes would wrap in the cast. The
    // largest body used here is 40 bytes.
    p.push_back(1);
    p.push_back(uint8_t(body.size()));
    p.insert(p.end(), body.begin(), body.end());
    return p;
}

// The fields that matter fill 16 bytes, and the padding to 30 gives the packet its standard size.
// Bitrates, block sizes and the framing bit stay zero, so a reader that began to check them would
// need real values here.
std::vector<uint8_t> identification(uint8_t channels, uint32_t rate)
{
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, channels};
    for (int i = 0; i < 4; ++i) id.push_back(uint8_t(rate >> (8 * i)));
    id.resize(30, 0);
    return id;
}

std::vector<uint8_t> join(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The comment header: a vendor string and a list of comments, each led by its 32-bit length.
std::vector<uint8_t> comments(uint32_t vendorLength, const std::string& vendor, uint32_t count)
{
    // The length is written as given, whatever the vendor text holds, so a case can claim more
    // than is there. The honest call comments(4, "test", 0) makes 7 + 4 + 4 + 4 + 1 = 20 bytes.
    std::vector<uint8_t> c = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    for (int i = 0; i < 4; ++i) c.push_back(uint8_t(vendorLength >> (8 * i)));
    c.insert(c.end(), vendor.begin(), vendor.end());
    // No entries are written after the count, so only a count of 0 is true.
    for (int i = 0; i < 4; ++i) c.push_back(uint8_t(count >> (8 * i)));
    c.push_back(1);
    return c;
}

// Enough to be recognised as the setup header, type 5 and the name, but without codebooks. Streams
// built on it can have their headers read, not their audio decoded.
const std::vector<uint8_t> kSetup = {5, 'v', 'o', 'r', 'b', 'i', 's', 0};

// The three header pages of a stream, then its audio.
std::vector<uint8_t> stream(const std::vector<uint8_t>& id, const std::vector<uint8_t>& comment,
                            const std::vector<uint8_t>& audio, uint64_t frames)
{
    // The header pages carry granule 0; the last page carries the frame count, and the reader
    // takes the clip's length from there.
    return join(join(join(page(2, 0, id), page(0, 0, comment)), page(0, 0, kSetup)), page(4, frames, audio));
}

} // namespace

TEST(OggReader, FormatAndLengthComeFromTheHeadersAndBadFilesSayWhy)
{
    // Filler that is not Vorbis audio. The good stream is still accepted, because reading stops at
    // headers and length and leaves decoding to playback.
    const std::vector<uint8_t> audio(40, 0x55);
    const auto fine = comments(4, "test", 0);
    const auto good = stream(identification(2, 22050), fine, audio, 12345);
    std::string error;
    auto clip = OggReader::readBytes(good, "audio/good.ogg", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frames(), 12345);
    EXPECT_EQ(clip->name(), "good");
    EXPECT_TRUE(clip->isEncoded());
    EXPECT_FALSE(clip->isStreamed()) << "half a second is decoded, not streamed";

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Only the name changes, to "xorbis"; the type byte stays 1, so the refusal must come from
    // comparing the name.
    auto otherCodec = identification(1, 44100);
    otherCodec[1] = 'x';
    // Several streams here also lack the comment and setup headers. They get their own reason only
    // because the identification header is checked first. The cut at 40 bytes keeps the 28-byte
    // page header and 12 of the 30 body bytes it promises.
    const Case cases[] = {
        {"empty", {}, "not an Ogg file"},
        {"a WAV file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not an Ogg file"},
        {"no first-page flag", join(page(0, 0, identification(1, 44100)), page(4, 99, audio)), "not an Ogg file"},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 40), "truncated"},
        {"another codec", join(page(2, 0, otherCodec), page(4, 99, audio)), "not Vorbis"},
        {"three channels", join(page(2, 0, identification(3, 44100)), page(4, 99, audio)), "mono or stereo"},
        {"rate of 10 Hz", join(page(2, 0, identification(1, 10)), page(4, 99, audio)), "sample rate"},
        {"no page with a length", join(join(page(2, 0, identification(1, 44100)), page(0, 0, fine)), page(0, 0, kSetup)),
         "length"},
        {"no comment or setup header", join(page(2, 0, identification(1, 44100)), page(4, 99, audio)), "headers end early"},
        // The decoder would allocate and read what these claim: gigabytes.
        {"a vendor string of 4 GB", stream(identification(1, 44100), comments(0xFFFFFFF0u, "x", 0), audio, 99),
         "comment header is damaged"},
        {"a billion comments", stream(identification(1, 44100), comments(4, "test", 1000000000u), audio, 99),
         "comment header is damaged"},
        {"a comment where the setup should be", join(join(join(page(2, 0, identification(1, 44100)), page(0, 0, fine)),
                                                          page(0, 0, fine)), page(4, 99, audio)),
         "no setup header"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_EQ(OggReader::readBytes(c.bytes, "audio/bad.ogg", error), nullptr) << c.what;
        // rfind with position 0 matches at the start only, so this asks that the message begin
        // with the path.
        EXPECT_EQ(error.rfind("audio/bad.ogg: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(OggReader, ShippedSoundsDecodeToTheirLengthAndLongOnesStream)
{
    std::string error;
    auto shot = OggReader::readBytes(shippedBytes("rifle1_shot.ogg"), "rifle1_shot.ogg", error);
    auto music = OggReader::readBytes(shippedBytes("mission_music.ogg"), "mission_music.ogg", error);
    ASSERT_TRUE(shot && music) << error;
    EXPECT_FALSE(shot->isStreamed());
    EXPECT_TRUE(music->isStreamed());
    EXPECT_EQ(music->channels(), 2);
    // The whole shot decodes, and its sound is there, not silence.
    const int16_t* s = shot->decodedTo(shot->frames());
    ASSERT_NE(s, nullptr);
    int peak = 0;
    // Widening to int before abs keeps -32768 in range. The index stops at frames(), which stays
    // inside the samples for mono and stereo alike.
    for (int64_t i = 0; i < shot->frames(); ++i) peak = std::max(peak, std::abs(int(s[i])));
    EXPECT_GT(peak, 16000);
}

// A streamed clip plays exactly what the same clip decoded whole plays: through
// loop wraps, pitch, odd buffer sizes and seeks (the window moves on, starts
// again from the head, and jumps).
TEST(OggReader, AStreamedClipPlaysWhatTheDecodedOnePlays)
{
    for (const char* name : {"alarm.ogg", "win_jingle.ogg"}) {  // mono and stereo
        const std::vector<uint8_t> bytes = shippedBytes(name);
        std::string error;
        auto decoded = OggReader::readBytes(bytes, name, error);
        ASSERT_TRUE(decoded) << error;
        // Built through the constructor because readBytes picks the mode by length. Format and
        // frame count come from the decoded clip, so the two differ only in how samples are
        // fetched.
        auto streamed = std::make_shared<AudioClip>(name, decoded->channels(), decoded->sampleRate(),
                                                    decoded->frames(), bytes, AudioClip::Vorbis::Streamed);
        constexpr int kRate = 48000;
        AudioMixer a(kRate), b(kRate);
        VoiceSettings s;
        s.loop = true;
        s.pitch = 2.3f;
        auto va = a.play(decoded, s);
        auto vb = b.play(streamed, s);
        // One round mixes 7578 frames, so 24 rounds make 181872, about 3.8 seconds of output. The
        // uneven sizes 333 and 77 make buffer edges fall at changing places in the clip.
        const int buffers[] = {1024, 333, 1024, 4096, 77, 1024};
        double worst = 0.0, energy = 0.0;
        for (int round = 0; round < 24; ++round) {
            if (round == 5 || round == 17) {
                a.seek(va, 0.61);
                b.seek(vb, 0.61);
            }
            if (round == 8) {
                a.seek(va, 0.02);
                b.seek(vb, 0.02);
            }
            for (int n : buffers) {
                // Output is interleaved stereo even for the mono clip, hence two floats per frame.
                std::vector<float> oa(2 * size_t(n)), ob(2 * size_t(n));
                a.mix(oa.data(), n);
                b.mix(ob.data(), n);
                for (size_t i = 0; i < oa.size(); ++i) {
                    worst = std::max(worst, double(std::fabs(oa[i] - ob[i])));
                    energy += double(oa[i]) * oa[i];
                }
            }
            // Compared exactly: the position must not depend on how the samples are fetched, only
            // the sound has a tolerance.
            EXPECT_EQ(a.time(va), b.time(vb)) << name << " round " << round;
        }
        EXPECT_LT(worst, 1e-4) << name;
        // Two silent mixers would also agree, so the energy shows there was something to compare.
        EXPECT_GT(energy, 100.0) << name << " played something";
    }
}

TEST(OggReader, ADamagedStreamPlaysSilenceInTimeWithoutFault)
{
    std::vector<uint8_t> bytes = shippedBytes("alarm.ogg");
    ASSERT_GT(bytes.size(), 4000u);
    std::string error;
    auto whole = OggReader::readBytes(bytes, "alarm.ogg", error);
    ASSERT_TRUE(whole) << error;
    // Audio pages overwritten, and the tail cut off: the length is the header's.
    for (size_t i = bytes.size() / 3; i < bytes.size() / 2; ++i) bytes[i] = uint8_t(i * 131);
    bytes.resize(bytes.size() * 2 / 3);
    for (auto how : {AudioClip::Vorbis::Decoded, AudioClip::Vorbis::Streamed}) {
        // The frame count comes from the intact clip, since the cut removed the last page that
        // states it.
        auto clip = std::make_shared<AudioClip>("damaged", whole->channels(), whole->sampleRate(), whole->frames(),
                                                bytes, how);
        AudioMixer m(48000);
        auto v = m.play(clip, {});
        std::vector<float> out(2 * 4096);
        int64_t mixed = 0;
        // The limit of ten seconds of output ends the loop if the voice does not stop; the state
        // check below then fails instead of the test hanging.
        while (m.state(v) == VoiceState::Playing && mixed < 10 * 48000) {
            m.mix(out.data(), 4096);
            mixed += 4096;
            for (float x : out) ASSERT_TRUE(std::isfinite(x));
        }
        EXPECT_EQ(m.state(v), VoiceState::Stopped);
        // It ends when its length says, not earlier because the data ran out.
        EXPECT_GE(mixed, whole->frames() * 48000 / whole->sampleRate());
        // Output is counted in whole buffers, so the end may be overshot by less than one. A clip
        // of one second needs 48000 frames and stops after 12 buffers, at 49152.
        EXPECT_LT(mixed, whole->frames() * 48000 / whole->sampleRate() + 4096);
    }
}
