/*
 * Works out which sound outputs libmpv should try on this machine. Candidates are gathered first,
 * PipeWire's only if its server socket exists; each is then offered to the libmpv handle, and the
 * accepted ones are joined into one option value. In builds with ALSA, a separate hook takes over
 * libasound's error messages.
 */
#include "platform/mpv/audio_outputs.h"

#include "platform/mpv/player_log.h"

#include "platform/mpv/libmpv.h"

#ifdef MUBO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace mubo {

namespace {

// Where libpipewire looks for its server: a socket named by PIPEWIRE_REMOTE
// (default "pipewire-0") in PIPEWIRE_RUNTIME_DIR or XDG_RUNTIME_DIR.
bool pipewireServerRuns()
{
    const char* remote = std::getenv("PIPEWIRE_REMOTE");
    const std::filesystem::path name = remote && *remote ? remote : "pipewire-0";
    // With an error code passed, a missing or unreadable path gives false instead of an exception.
    std::error_code error;
    if (name.is_absolute()) return std::filesystem::is_socket(name, error);
    for (const char* variable : {"PIPEWIRE_RUNTIME_DIR", "XDG_RUNTIME_DIR"}) {
        const char* folder = std::getenv(variable);
        // The first folder variable that is set decides: XDG_RUNTIME_DIR is not consulted when
        // PIPEWIRE_RUNTIME_DIR names a folder without the socket.
        if (folder && *folder) return std::filesystem::is_socket(std::filesystem::path(folder) / name, error);
    }
    return false;
}

#ifdef MUBO_HAVE_ALSA
void logAlsaError(const char* file, int line, const char* function, int error, const char* format, ...)
{
    if (!playerLog().isDebugEnabled()) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qCDebug(playerLog, "[alsa] %s:%d (%s) %s%s%s", file, line, function, text, error ? ": " : "",
            error ? snd_strerror(error) : "");
}
#endif

} // namespace

std::vector<std::string> wantedAudioOutputs()
{
    std::vector<std::string> outputs;
    if (pipewireServerRuns()) outputs.push_back("pipewire");
    for (const char* output : {"pulse", "alsa", "null"}) outputs.push_back(output);
    return outputs;
}

std::string audioOutputOption(mpv_handle* mpv, const std::vector<std::string>& wanted)
{
    // libmpv refuses the whole list for one name it was built without, so each is asked alone first.
    std::string option;
    for (const std::string& output : wanted) {
        // Asking really sets "ao", so the handle keeps the last accepted name until the caller
        // sets the joined list. With pulse refused, the result can be "pipewire,alsa,null".
        if (lib().set_option_string(mpv, "ao", output.c_str()) < 0) continue;
        option += (option.empty() ? "" : ",") + output;
    }
    return option;
}

void quietSoundLibraries()
{
#ifdef MUBO_HAVE_ALSA
    snd_lib_error_set_handler(&logAlsaError);
#endif
}

} // namespace mubo
