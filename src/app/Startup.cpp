/*
 * Checks what a session needs before it starts and opens the sound device. The two Problem
 * functions return a message on failure and nothing on success, and CannotRun prints such a
 * message and supplies the exit code. OpenAudioQuietly points the process's stderr elsewhere for
 * the length of one call.
 */
#include "app/Startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Options.h"
#include "platform/audio/Audio.h"
#include "platform/files/Files.h"
#include "platform/files/Resources.h"
#include "platform/render/GlyphAtlas.h"

namespace app {
namespace fs = std::filesystem;

std::optional<std::string> DataFolderProblem(const std::string& folder) {
    std::error_code ec;
    fs::file_status st = fs::status(folder, ec);
    if (fs::exists(st) && !fs::is_directory(st))
        return "the data folder " + folder + " is a file, not a folder";
    if (!fs::exists(st)) {
        fs::create_directories(folder, ec);
        if (ec) return "the data folder " + folder + " could not be made: " + ec.message();
        // Read again, since st still describes the path before the folder was made.
        st = fs::status(folder, ec);
    }
    if (!fs::is_directory(st)) return "the data folder " + folder + " could not be made";
    // Creating a file in a folder takes search permission as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the data folder " + folder + " is not writable";
    return std::nullopt;
}

std::optional<std::string> FontProblem() {
    // A font asked for by name must be the one used.
    if (const char* env = std::getenv("PELLORA_FONT"); env && *env) {
        if (!platform::Files::Exists(env))
            return std::string("the font PELLORA_FONT names, ") + env + ", is missing";
        return std::nullopt;
    }
    if (!platform::GlyphAtlas::FindFont().empty()) return std::nullopt;
    return "the game's font " + platform::Resources::Locate("fonts/ui.ttf") + " is missing";
}

int CannotRun(const std::string& problem) {
    std::fprintf(stderr, "pellora: %s\n", problem.c_str());
    return kExitCannotRun;
}

void OpenAudioQuietly(bool verbose) {
    if (verbose) {
        platform::Audio::OpenDevice();
        return;
    }
    // The sound libraries write their failures straight to stderr, a dozen
    // lines on a machine without a sound card; the engine's warning says it once.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // The order matters: without a saved copy stderr is not redirected, as it could not be put
    // back.
    const bool quiet = saved >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) >= 0;
    // Descriptor 2 keeps /dev/null open by itself after dup2.
    if (null >= 0) ::close(null);
    platform::Audio::OpenDevice();
    if (quiet) {
        // Flushed before the switch back, so text still buffered goes to /dev/null too.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
    }
    if (saved >= 0) ::close(saved);
}

}  // namespace app
