/*
 * Opens libmpv at run time and fills a table of its functions for the rest of the player to call
 * through. The first loadLibMpv call does the work; later ones see the same outcome, a filled
 * table or the same error thrown again. lib hands the table out without checking it.
 */
#include "platform/mpv/libmpv.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace mubo {

namespace {

LibMpv functions;
std::once_flag loaded;
std::string failure; // why libmpv could not be loaded; empty once it is

// The library of the client API the player was built for: libmpv.so.2 for version 2.x.
std::string libraryName()
{
    return "libmpv.so." + std::to_string(MPV_CLIENT_API_VERSION >> 16);
}

// F is deduced from the table's field, so dlsym's untyped address gets the signature declared in
// libmpv's header.
template <typename F> void find(void* library, F& function, const char* name)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function) throw std::runtime_error(std::string("libmpv has no ") + name);
}

void loadOnce()
{
    // RTLD_NOW makes unresolved functions fail here and not at a later call; RTLD_LOCAL keeps
    // libmpv's symbols from serving libraries loaded afterwards.
    void* library = dlopen(libraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        failure = "libmpv could not be loaded: " + std::string(why ? why : libraryName());
        return;
    }
    // Kept loaded for the rest of the run: libmpv's threads may outlive any one player.
    try {
        find(library, functions.command, "mpv_command");
        find(library, functions.create, "mpv_create");
        find(library, functions.create_client, "mpv_create_client");
        find(library, functions.destroy, "mpv_destroy");
        find(library, functions.error_string, "mpv_error_string");
        find(library, functions.free, "mpv_free");
        find(library, functions.get_property, "mpv_get_property");
        find(library, functions.get_property_string, "mpv_get_property_string");
        find(library, functions.hook_add, "mpv_hook_add");
        find(library, functions.hook_continue, "mpv_hook_continue");
        find(library, functions.initialize, "mpv_initialize");
        find(library, functions.observe_property, "mpv_observe_property");
        find(library, functions.request_event, "mpv_request_event");
        find(library, functions.request_log_messages, "mpv_request_log_messages");
        find(library, functions.set_option_string, "mpv_set_option_string");
        find(library, functions.set_property, "mpv_set_property");
        find(library, functions.set_wakeup_callback, "mpv_set_wakeup_callback");
        find(library, functions.terminate_destroy, "mpv_terminate_destroy");
        find(library, functions.wait_event, "mpv_wait_event");
        find(library, functions.wakeup, "mpv_wakeup");
    } catch (const std::exception& e) {
        // Kept, not thrown: an exception leaving call_once would not count as done, and the next
        // call would load again.
        failure = e.what();
    }
}

} // namespace

void loadLibMpv()
{
    // Concurrent callers wait here until the load has finished, so failure no longer changes when
    // it is read.
    std::call_once(loaded, loadOnce);
    if (!failure.empty()) throw std::runtime_error(failure);
}

const LibMpv& lib()
{
    return functions;
}

std::string readString(mpv_handle* mpv, const char* name)
{
    char* value = lib().get_property_string(mpv, name);
    if (!value) return {};
    // Copied before the buffer, which libmpv allocated, goes back through mpv_free.
    std::string text = value;
    lib().free(value);
    return text;
}

} // namespace mubo
