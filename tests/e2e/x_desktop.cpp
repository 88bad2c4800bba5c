// The end-to-end tests' view of the X desktop:
//   x_desktop owner SELECTION   prints the window that owns the selection (decimal, 0 for none):
//                               a compositing manager runs while _NET_WM_CM_S0 is owned
//   x_desktop paint RRGGBB      maps a desktop window of one colour and stays until ended
//   x_desktop window RRGGBB WxH+X+Y
//                               maps an ordinary window "other" of one colour there, and stays
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

int owner(xcb_connection_t* c, const char* selection)
{
    xcb_window_t w = XCB_WINDOW_NONE;
    if (xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, selection)), nullptr)) {
        w = r->owner;
        free(r);
    }
    std::printf("%u\n", unsigned(w));
    return 0;
}

bool viewable(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool mapped = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return mapped;
}

// A window of one colour that stays until ended (the window lives as long as its connection).
// A desktop window is what file managers and desktop tools map below every other window: window
// managers keep it at the bottom and compositing managers paint it as any window, so the desktop
// shows the same colour with and without one (a root background is not painted by all). An
// ordinary window is the other application the widget's level is seen against.
int paint(xcb_connection_t* c, const char* hex, const char* geometry)
{
    const auto rgb = uint32_t(std::strtoul(hex[0] == '#' ? hex + 1 : hex, nullptr, 16));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24) {
        std::fprintf(stderr, "x_desktop: the screen is not 24 bits deep\n");
        return 1;
    }
    unsigned w = screen->width_in_pixels, h = screen->height_in_pixels;
    int x = 0, y = 0;
    if (geometry && std::sscanf(geometry, "%ux%u+%d+%d", &w, &h, &x, &y) != 4) {
        std::fprintf(stderr, "x_desktop: geometry WxH+X+Y expected\n");
        return 2;
    }
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {rgb};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), int16_t(y), uint16_t(w), uint16_t(h),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
    const char* name = geometry ? "other" : "desktop";
    const xcb_atom_t type = atom(c, geometry ? "_NET_WM_WINDOW_TYPE_NORMAL" : "_NET_WM_WINDOW_TYPE_DESKTOP");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(name)), name);
    if (geometry) {
        // Where it is asked to be, not where the window manager would place it.
        const uint32_t hints[18] = {1u | 2u, uint32_t(x), uint32_t(y), w, h}; // user-given position and size
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                            hints);
    }
    // A window manager that is still starting may let the first request pass unanswered.
    for (int i = 0; i < 100 && !viewable(c, window); ++i) {
        xcb_map_window(c, window);
        xcb_flush(c);
        usleep(100 * 1000);
    }
    while (xcb_generic_event_t* ev = xcb_wait_for_event(c))
        free(ev);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool window = argc == 4 && !std::strcmp(argv[1], "window");
    if (!window && (argc != 3 || (std::strcmp(argv[1], "owner") && std::strcmp(argv[1], "paint")))) {
        std::fprintf(stderr, "usage: x_desktop owner SELECTION | paint RRGGBB | window RRGGBB WxH+X+Y\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x_desktop: cannot open the display\n");
        return 2;
    }
    const int result = std::strcmp(argv[1], "owner") ? paint(c, argv[2], window ? argv[3] : nullptr)
                                                     : owner(c, argv[2]);
    xcb_flush(c);
    xcb_disconnect(c);
    return result;
}
