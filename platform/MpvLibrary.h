#pragma once
// libmpv, loaded at run time rather than by the program loader: its hundreds
// of codec libraries would otherwise be mapped before main and hold back the
// first window. The program starts the load once its window is shown.

#include <mpv/client.h>
#include <mpv/render.h>

struct MpvApi {
    decltype(&::mpv_create) create;
    decltype(&::mpv_initialize) initialize;
    decltype(&::mpv_terminate_destroy) terminate_destroy;
    decltype(&::mpv_set_option_string) set_option_string;
    decltype(&::mpv_set_property_string) set_property_string;
    decltype(&::mpv_get_property) get_property;
    decltype(&::mpv_free_node_contents) free_node_contents;
    decltype(&::mpv_observe_property) observe_property;
    decltype(&::mpv_command) command;
    decltype(&::mpv_error_string) error_string;
    decltype(&::mpv_command_ret) command_ret;
    decltype(&::mpv_wait_event) wait_event;
    decltype(&::mpv_set_wakeup_callback) set_wakeup_callback;
    decltype(&::mpv_render_context_create) render_context_create;
    decltype(&::mpv_render_context_free) render_context_free;
    decltype(&::mpv_render_context_render) render_context_render;
    decltype(&::mpv_render_context_set_update_callback) render_context_set_update_callback;
    decltype(&::mpv_render_context_update) render_context_update;
};

// Starts loading libmpv on a thread of its own.
void preloadLibmpv();
// The loaded library: waits for a load in progress, or loads it now.
// Throws MediaError when libmpv is missing or incomplete.
const MpvApi& libmpv();
