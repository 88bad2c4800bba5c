// Measures a program's start from outside, the same way for any program: starts it, watches the
// X server for its top-level windows, and reports how long it took from the start to the mapping
// of its first window, to the first frame with a painted pixel at the probe point, and to the
// last damage of the first burst: the picture has settled once the window took no damage for the
// quiet time (a program that paints a first frame and then paints again soon after, as its
// start-up goes on, is on screen for good only with its last frame). The probe is a point of a
// 1200 x 1200 window (a form that is all window); on a smaller window, which is only as large as
// its picture, it is the window's middle.
//
//   first_paint [--probe X,Y] [--timeout SECONDS] [--quiet MS] [--log FILE] [-v] -- PROGRAM [ARGS...]
//   first_paint --attach PID [...] -- COMMAND [ARGS...]
//
// With --attach the windows watched are those of the running program PID, and the time counts
// from the start of COMMAND (xdotool pressing a key, say), which ends on its own: how long the
// program takes to show a window on a request. A window it made earlier and keeps unmapped counts
// once it is mapped.
//
// Prints one line "pid=<pid> map_ms=<ms> first_paint_ms=<ms> settled_ms=<ms>" once the picture
// settled (--quiet, default 300 ms, after its last damage), then stays the program's parent until
// it ends and exits with 0 when it ended by a signal or on its own, 3 when no frame came in time
// (the program is then ended). -v prints every event to stderr.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSide = 1200;

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1.0e6;
}

struct Options {
    int probeX = 75; // the middle of the planet at the default size
    int probeY = 78;
    double timeoutS = 30;
    double quietMs = 300;
    const char* log = "/dev/null";
    bool verbose = false;
    int attach = 0; // the running program whose windows are watched; 0: the one started
    char** program = nullptr;
};

bool parse(int argc, char** argv, Options* o)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--")) {
            if (i + 1 < argc)
                o->program = argv + i + 1;
            return o->program != nullptr;
        }
        if (!std::strcmp(argv[i], "-v"))
            o->verbose = true;
        else if (!std::strcmp(argv[i], "--probe") && i + 1 < argc)
            std::sscanf(argv[++i], "%d,%d", &o->probeX, &o->probeY);
        else if (!std::strcmp(argv[i], "--timeout") && i + 1 < argc)
            o->timeoutS = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--quiet") && i + 1 < argc)
            o->quietMs = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--attach") && i + 1 < argc)
            o->attach = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--log") && i + 1 < argc)
            o->log = argv[++i];
        else
            return false;
    }
    return false;
}

struct Watched {
    xcb_damage_damage_t damage = 0;
    bool mapped = false;
    int pid = -1; // _NET_WM_PID, read once it is mapped
};

class Watcher {
public:
    Watcher(xcb_connection_t* c, const Options& o) : c_(c), o_(o) {}

    bool init()
    {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_damage_id);
        if (!ext || !ext->present) {
            std::fprintf(stderr, "first_paint: the X server has no DAMAGE extension\n");
            return false;
        }
        damageEvent_ = ext->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = atom("_NET_WM_PID");
        // A running program's windows, mapped or kept hidden, are there before the request.
        if (o_.attach > 0) {
            if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr)) {
                const xcb_window_t* children = xcb_query_tree_children(tree);
                // Not its shown windows (the planet, the menu the request was chosen from).
                for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
                    xcb_get_window_attributes_reply_t* a =
                        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr);
                    const bool hidden = a && !a->override_redirect && a->map_state == XCB_MAP_STATE_UNMAPPED;
                    free(a);
                    if (hidden && windowPid(children[i]) == o_.attach)
                        watch(children[i]);
                }
                free(tree);
            }
        }
        // A round trip: the selection is in force before the program starts.
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        return true;
    }

    // Returns true once the first painted frame of the program's window arrived.
    bool handle(xcb_generic_event_t* ev, int childPid, double t)
    {
        const uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto* e = reinterpret_cast<xcb_create_notify_event_t*>(ev);
            log(t, "create 0x%x %ux%u", e->window, e->width, e->height);
            if (e->parent == root_ && !e->override_redirect)
                watch(e->window);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(ev);
            if (e->event == root_ && !windows_.count(e->window) && !e->override_redirect)
                watch(e->window);
        } else if (type == XCB_MAP_NOTIFY) {
            auto* e = reinterpret_cast<xcb_map_notify_event_t*>(ev);
            auto it = windows_.find(e->window);
            if (it != windows_.end() && !it->second.mapped) {
                it->second.mapped = true;
                it->second.pid = windowPid(e->window);
                log(t, "map 0x%x pid %d", e->window, it->second.pid);
                if (it->second.pid == childPid && mapMs_ < 0)
                    mapMs_ = t;
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(ev);
            windows_.erase(e->window);
        } else if (type == damageEvent_) {
            auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(ev);
            auto it = windows_.find(e->drawable);
            if (it == windows_.end())
                return false;
            log(t, "damage 0x%x %dx%d+%d+%d", e->drawable, e->area.width, e->area.height, e->area.x, e->area.y);
            if (!it->second.mapped || it->second.pid != childPid)
                return false;
            lastDamageMs_ = t;
            if (paintMs_ >= 0)
                return true;
            if (painted(e->drawable)) {
                paintMs_ = t;
                return true;
            }
            log(t, "  probe pixel still empty");
        }
        return false;
    }

    double mapMs() const { return mapMs_; }
    double paintMs() const { return paintMs_; }
    // The last damage of the program's window seen so far.
    double lastDamageMs() const { return lastDamageMs_; }

private:
    void log(double t, const char* fmt, ...) __attribute__((format(printf, 3, 4)))
    {
        if (!o_.verbose)
            return;
        std::fprintf(stderr, "%9.1f ms  ", t);
        va_list args;
        va_start(args, fmt);
        std::vfprintf(stderr, fmt, args);
        va_end(args);
        std::fputc('\n', stderr);
    }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    void watch(xcb_window_t w)
    {
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
        Watched& watched = windows_[w];
        watched.damage = xcb_generate_id(c_);
        xcb_damage_create(c_, watched.damage, w, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // Mapped before we looked (a slow watcher): count the mapping from now on.
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) {
            watched.mapped = true;
            watched.pid = windowPid(w);
        }
        free(a);
        xcb_flush(c_);
    }

    int windowPid(xcb_window_t w)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        int pid = -1;
        if (r && xcb_get_property_value_length(r) >= 4)
            pid = int(*static_cast<const uint32_t*>(xcb_get_property_value(r)));
        free(r);
        return pid;
    }

    // The probe pixel holds something: the frame shows the picture.
    bool painted(xcb_window_t w)
    {
        int x = o_.probeX, y = o_.probeY;
        if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr)) {
            if (g->width != kSide || g->height != kSide) {
                x = g->width / 2;
                y = g->height / 2;
            }
            free(g);
        }
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(x), int16_t(y), 1, 1, ~0u), nullptr);
        bool any = false;
        if (r) {
            const uint8_t* data = xcb_get_image_data(r);
            const int n = std::min(xcb_get_image_data_length(r), int(r->depth + 7) / 8);
            for (int i = 0; i < n; ++i)
                any = any || data[i] != 0;
        }
        free(r);
        return any;
    }

    xcb_connection_t* c_;
    const Options& o_;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
    uint8_t damageEvent_ = 0;
    std::map<xcb_window_t, Watched> windows_;
    double mapMs_ = -1;
    double paintMs_ = -1;
    double lastDamageMs_ = -1;
};

int waitForChild(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, &o)) {
        std::fprintf(
            stderr,
            "usage: first_paint [--attach PID] [--probe X,Y] [--timeout S] [--log FILE] [-v] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "first_paint: cannot open the display\n");
        return 2;
    }
    Watcher watcher(c, o);
    if (!watcher.init())
        return 2;

    const double t0 = nowMs();
    const pid_t child = fork();
    const int watched = o.attach > 0 ? o.attach : int(child);
    if (child == 0) {
        close(xcb_get_file_descriptor(c));
        const int out = open(o.log, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execvp(o.program[0], o.program);
        _exit(127);
    }

    // A window still taking damage when the time is up settles at its last damage so far.
    bool done = false;
    bool childEnded = false;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        const double now = nowMs() - t0;
        double left = o.timeoutS * 1000 - now;
        if (done) {
            // Waiting for the burst to end: quiet for the quiet time since the last damage.
            left = watcher.lastDamageMs() + o.quietMs - now;
            if (left <= 0)
                break;
        }
        if (left <= 0 || xcb_connection_has_error(c))
            break;
        int status = 0;
        if (!childEnded && waitpid(child, &status, WNOHANG) == child) {
            childEnded = true;
            if (o.attach <= 0) {
                std::fprintf(stderr, "first_paint: %s ended before its picture settled\n", o.program[0]);
                return 3;
            }
        }
        if (poll(&fd, 1, int(std::max(1.0, std::min(left, 100.0)))) < 0 && errno != EINTR)
            break;
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
            done = watcher.handle(ev, watched, nowMs() - t0) || done;
            free(ev);
        }
    }
    xcb_disconnect(c);
    if (!done) {
        std::printf("pid=%d map_ms=NA first_paint_ms=NA settled_ms=NA\n", watched);
        std::fflush(stdout);
        if (!childEnded) {
            kill(child, SIGTERM);
            waitForChild(child);
        }
        return 3;
    }
    std::printf("pid=%d map_ms=%.1f first_paint_ms=%.1f settled_ms=%.1f\n", watched, watcher.mapMs(), watcher.paintMs(),
                watcher.lastDamageMs());
    std::fflush(stdout);
    return childEnded ? 0 : waitForChild(child);
}
