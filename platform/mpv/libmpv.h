#pragma once

// libmpv, loaded when the player first starts rather than with the program:
// linking it would load it and its hundred libraries before the first window
// could show. Every libmpv call of the player goes through lib().

#include <mpv/client.h>

#include <string>

namespace mubo {

struct LibMpv {
    decltype(&::mpv_command) command;
    decltype(&::mpv_create) create;
    decltype(&::mpv_create_client) create_client;
    decltype(&::mpv_destroy) destroy;
    decltype(&::mpv_error_string) error_string;
    decltype(&::mpv_free) free;
    decltype(&::mpv_get_property) get_property;
    decltype(&::mpv_get_property_string) get_property_string;
    decltype(&::mpv_hook_add) hook_add;
    decltype(&::mpv_hook_continue) hook_continue;
    decltype(&::mpv_initialize) initialize;
    decltype(&::mpv_observe_property) observe_property;
    decltype(&::mpv_request_event) request_event;
    decltype(&::mpv_request_log_messages) request_log_messages;
    decltype(&::mpv_set_option_string) set_option_string;
    decltype(&::mpv_set_property) set_property;
    decltype(&::mpv_set_wakeup_callback) set_wakeup_callback;
    decltype(&::mpv_terminate_destroy) terminate_destroy;
    decltype(&::mpv_wait_event) wait_event;
    decltype(&::mpv_wakeup) wakeup;
};

// Loads libmpv the first time, from any thread; throws std::runtime_error
// saying why when it cannot be loaded.
void loadLibMpv();
// Its functions; loadLibMpv() must have succeeded.
const LibMpv& lib();
// A string property of the handle; empty when it has none.
std::string readString(mpv_handle* mpv, const char* name);

} // namespace mubo
