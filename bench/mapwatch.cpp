// mapwatch OUT -- COMMAND...: runs COMMAND and writes to OUT the seconds from
// its start until the X server maps the first top-level window; exits with
// COMMAND's status. Map events come straight from the server, so the time
// is not stretched by polling.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: mapwatch OUT -- COMMAND...\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "mapwatch: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double firstMap = -1;
    int status = 0;
    for (;;) {
        if (waitpid(child, &status, WNOHANG) == child) break;
        pollfd wait{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&wait, 1, 50);
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && firstMap < 0) {
                auto map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect)
                    firstMap = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            std::free(event);
        }
    }
    if (FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%.3f\n", firstMap);
        std::fclose(out);
    }
    xcb_disconnect(x);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
