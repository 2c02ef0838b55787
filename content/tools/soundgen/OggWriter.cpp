/*
 * Encodes a buffer by writing a temporary WAV next to the target, running sox on it as a child
 * process and waiting for the exit status.
 */
#include "OggWriter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "dsp/WavWriter.h"

extern char** environ;

namespace soundgen {

void writeOgg(const std::string& path, const Buffer& buffer, std::uint64_t ditherSeed) {
    const std::string wav = path + ".tmp.wav";
    writeWav(wav, buffer, ditherSeed);
    // The paths go to sox as arguments, never through a shell.
    const std::string quality = std::to_string(kOggQuality);
    std::vector<std::string> args = {"sox", "-R", "-q", wav, "-C", quality, path};
    std::vector<char*> argv;
    // These pointers borrow the strings in args, which must stay alive and unchanged until the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawnp(&pid, "sox", nullptr, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid;
    // Deleted before either check below, so a failed encode leaves no WAV behind.
    std::remove(wav.c_str());
    if (!ran) throw std::runtime_error(path + ": cannot run sox (is it installed?)");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(path + ": sox could not encode the sound");
}

} // namespace soundgen
