/*
 * Loads libmpv once, with dlopen, and fills an MpvApi with each function it needs. A shared future
 * holds the single result, so a preload on its own thread and any later caller of libmpv() all
 * share one attempt. A failure is kept as text and thrown as MediaError at each use.
 */
#include "platform/MpvLibrary.h"
#include "platform/MediaPlayer.h"

#include <dlfcn.h>
#include <future>
#include <mutex>
#include <string>

namespace {

struct Loaded {
    MpvApi api{};
    std::string error;   // empty when every function was found
};

Loaded load()
{
    Loaded loaded;
    // RTLD_NOW resolves all of the library's symbols at once, so a broken library fails here and
    // not at some later call; RTLD_LOCAL keeps its symbols out of the global namespace.
    void* library = dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        loaded.error = std::string("libmpv could not be loaded: ") + dlerror();
        return loaded;
    }
    // Casts dlsym's pointer to the member's own function type; only the first missing name is kept
    // as the error, but every later name is still looked up.
    auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        if (!function && loaded.error.empty()) loaded.error = std::string("libmpv lacks ") + name;
    };
    MpvApi& api = loaded.api;
    resolve(api.create, "mpv_create");
    resolve(api.initialize, "mpv_initialize");
    resolve(api.error_string, "mpv_error_string");
    resolve(api.terminate_destroy, "mpv_terminate_destroy");
    resolve(api.set_option_string, "mpv_set_option_string");
    resolve(api.set_property_string, "mpv_set_property_string");
    resolve(api.get_property, "mpv_get_property");
    resolve(api.free_node_contents, "mpv_free_node_contents");
    resolve(api.observe_property, "mpv_observe_property");
    resolve(api.command, "mpv_command");
    resolve(api.command_ret, "mpv_command_ret");
    resolve(api.wait_event, "mpv_wait_event");
    resolve(api.set_wakeup_callback, "mpv_set_wakeup_callback");
    resolve(api.render_context_create, "mpv_render_context_create");
    resolve(api.render_context_free, "mpv_render_context_free");
    resolve(api.render_context_render, "mpv_render_context_render");
    resolve(api.render_context_set_update_callback, "mpv_render_context_set_update_callback");
    resolve(api.render_context_update, "mpv_render_context_update");
    return loaded;   // the library stays loaded for the rest of the run
}

std::mutex startLock;
std::shared_future<Loaded> loading;

// The first caller fixes the launch policy: async, from preloadLibmpv, loads on a new thread;
// deferred, from libmpv(), loads on the first get() in the calling thread. Every later call
// returns that same future.
std::shared_future<Loaded> start(std::launch how)
{
    std::lock_guard guard(startLock);
    if (!loading.valid()) loading = std::async(how, load).share();
    return loading;
}

} // namespace

void preloadLibmpv() { start(std::launch::async); }

const MpvApi& libmpv()
{
    // get() waits for a load under way or runs a deferred one; the Loaded lives in the shared
    // state held by the static future, so the returned reference stays valid for the rest of the
    // run.
    const Loaded& loaded = start(std::launch::deferred).get();
    if (!loaded.error.empty()) throw MediaError(loaded.error);
    return loaded.api;
}
