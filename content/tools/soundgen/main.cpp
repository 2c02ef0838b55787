// soundgen: renders every sound of the game into a folder (default: the
// repository's content/audio) and writes the folder's README table.
//
//   soundgen [OUT_DIR] [NAME...]   NAME limits the run to those files (no README then)
//   soundgen --list                prints the file names
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "dsp/Mixer.h"
#include "OggWriter.h"
#include "sounds/SoundCatalog.h"

namespace {

using soundgen::Buffer;
using soundgen::SoundList;
using soundgen::SoundSpec;

// Every file must leave at least this much headroom.
constexpr double kMaxPeakDb = -1.0;

// "alarm.ogg" gives "alarm". A name without a dot comes back whole, because substr then gets npos
// as its length, so NAME works with or without the extension.
std::string stem(const std::string& file) { return file.substr(0, file.rfind('.')); }

// A rendering fault is a bug in a recipe: name it rather than write a bad file.
void check(const SoundSpec& spec, const Buffer& b) {
    if (b.frames() == 0) throw std::runtime_error(spec.file + ": rendered no samples");
    for (int c = 0; c < b.channels(); ++c)
        for (float s : b.channel(c))
            if (!std::isfinite(s)) throw std::runtime_error(spec.file + ": rendered a non-finite sample");
    // The floor keeps the logarithm finite: pure silence counts as -180 dB and passes. A peak of
    // 0.89 is about -1.01 dB and passes too, while 0.90 is about -0.92 dB and throws.
    const double peakDb = 20.0 * std::log10(std::max(1e-9f, b.peak()));
    if (peakDb > kMaxPeakDb)
        throw std::runtime_error(spec.file + ": peak " + std::to_string(peakDb) + " dBFS is above -1 dBFS");
}

// Pairs list[i] with rendered[i] by index, so rendered must hold one buffer for each catalogue
// entry, in the same order.
void writeReadme(const std::filesystem::path& dir, const SoundList& list, const std::vector<Buffer>& rendered) {
    const std::filesystem::path path = dir / "README.md";
    std::ofstream out(path);
    if (!out) throw std::runtime_error("cannot open " + path.string() + " for writing");
    out << "# Game audio\n\n"
           "Every file here is synthesised by `content/tools/soundgen` (standard C++ and sox, fixed seeds,\n"
           "so the output is the same byte for byte on every run). Nothing is recorded or downloaded.\n\n"
           "- Format: Ogg Vorbis (quality 3, encoded by sox from the 16-bit render), mono unless the table\n"
           "  says stereo. The game decodes effects once as they first play and streams the long files\n"
           "  (music, ambience). One-shots and music are 44100 Hz; the three 20 s ambience beds are\n"
           "  22050 Hz (they hold nothing above 11 kHz worth the bytes).\n"
           "- Levels: every peak is below -1 dBFS (the tool refuses to write one that is not). Peaks are\n"
           "  set per sound so they can be played at unit gain: shots and impacts near the top, suppressed\n"
           "  shots about 5 dB down, interface ticks and beeps well below.\n"
           "- One-shots fade in and out over a few milliseconds, so none starts or ends with a click, and\n"
           "  none carries DC.\n"
           "- Loops (marked below) are seamless: notes and echoes that ring past the end come back in at\n"
           "  the start, and every filter and reverb runs over the loop twice so its state wraps round.\n\n"
           "Regenerate after changing a recipe (from the repository root):\n\n"
           "    cmake --build <build> --target soundgen\n"
           "    <build>/content/tools/soundgen/soundgen content/audio          # everything, and this README\n"
           "    <build>/content/tools/soundgen/soundgen content/audio alarm    # only alarm.ogg\n\n"
           "With no folder given it writes to this folder. The recipes are in\n"
           "`content/tools/soundgen/sounds/`, one function per sound or family of sounds; the signal toolkit\n"
           "they are written in (oscillators, noise, envelopes, filters, reverb, echo, mixing, WAV writer)\n"
           "is in `content/tools/soundgen/dsp/`.\n\n"
           "| file | seconds | rate (Hz) | channels | loop | what it is |\n"
           "|---|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", rendered[i].duration());
        out << "| " << list[i].file << " | " << seconds << " | " << rendered[i].sampleRate() << " | "
            << (rendered[i].channels() == 2 ? "stereo" : "mono") << " | " << (list[i].loop ? "yes" : "") << " | "
            << list[i].description << " |\n";
    }
    // Closing flushes what is still buffered, so a late failure such as a full disk shows in the
    // stream state tested next. Left to the destructor, it would go unnoticed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Works in stages: parse the arguments, reject unknown names, create the folder, then render,
// check and encode one sound at a time. A misspelt name therefore stops the run before anything is
// created or rendered. A failure in a later sound leaves the files already encoded in place.
int run(int argc, char** argv) {
    const SoundList list = soundgen::soundCatalog();
    std::filesystem::path dir = SOUNDGEN_DEFAULT_OUT;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list") {
            for (const SoundSpec& s : list) std::printf("%s\n", s.file.c_str());
            return 0;
        }
        if (arg == "-h" || arg == "--help") {
            std::printf("usage: soundgen [OUT_DIR] [NAME...]\n       soundgen --list\n");
            return 0;
        }
        // The first argument is the folder by position alone, so picking single sounds means
        // naming the folder as well. Repeated names collapse in the set.
        if (i == 1)
            dir = arg;
        else
            only.insert(stem(arg));
    }
    for (const std::string& name : only) {
        bool known = false;
        for (const SoundSpec& s : list) known = known || stem(s.file) == name;
        if (!known) throw std::runtime_error("unknown sound '" + name + "' (see soundgen --list)");
    }

    std::error_code ec;
    // The error_code overload does not throw, which lets the message below name the folder. A
    // folder that already exists is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());

    std::vector<Buffer> rendered;
    std::uint64_t seed = 1;
    for (const SoundSpec& spec : list) {
        // Advanced before the filter, so a sound gets the same dither seed in a partial run as in
        // a full one: the first entry has 2, the second 3. Inserting an entry in the middle of the
        // catalogue shifts the seed, and so the bytes, of those after it.
        ++seed;
        if (!only.empty() && !only.count(stem(spec.file))) continue;
        Buffer b = spec.render();
        // Runs ahead of the encoder, so a rejected sound leaves any earlier file of that name
        // untouched.
        check(spec, b);
        soundgen::writeOgg((dir / spec.file).string(), b, seed);
        std::printf("%-36s %6.2f s  %5d Hz  %s\n", spec.file.c_str(), b.duration(), b.sampleRate(),
                    b.channels() == 2 ? "stereo" : "mono");
        rendered.push_back(std::move(b));
    }
    // After a partial run, rendered is shorter than the list and its indices no longer match, so
    // the table is written for full runs alone.
    if (only.empty()) writeReadme(dir, list, rendered);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Errors thrown anywhere in the run end here as one line on stderr and exit status 1.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
}
