// The end-to-end tests' view of the X desktop:
//   x_desktop owner SELECTION   prints the window that owns the selection (decimal, 0 for none):
//                               a compositing manager runs while _NET_WM_CM_S0 is owned
//   x_desktop paint RRGGBB      gives the desktop a picture of one colour, as desktop tools do
//                               (root background and _XROOTPMAP_ID), so that compositing managers,
//                               which paint that picture, show the same colour as the bare server
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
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

int paint(xcb_connection_t* c, const char* hex)
{
    const unsigned long rgb = std::strtoul(hex[0] == '#' ? hex + 1 : hex, nullptr, 16);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24) {
        std::fprintf(stderr, "x_desktop: the screen is not 24 bits deep\n");
        return 1;
    }
    const xcb_pixmap_t picture = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, picture, screen->root, screen->width_in_pixels, screen->height_in_pixels);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t foreground = uint32_t(rgb);
    xcb_create_gc(c, gc, picture, XCB_GC_FOREGROUND, &foreground);
    const xcb_rectangle_t all = {0, 0, screen->width_in_pixels, screen->height_in_pixels};
    xcb_poly_fill_rectangle(c, picture, gc, 1, &all);
    xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXMAP, &picture);
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, atom(c, name), XCB_ATOM_PIXMAP, 32, 1, &picture);
    xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
    // The picture outlives this program, as the desktop's picture does.
    xcb_set_close_down_mode(c, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "owner") && std::strcmp(argv[1], "paint"))) {
        std::fprintf(stderr, "usage: x_desktop owner SELECTION | x_desktop paint RRGGBB\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x_desktop: cannot open the display\n");
        return 2;
    }
    const int result = std::strcmp(argv[1], "owner") ? paint(c, argv[2]) : owner(c, argv[2]);
    xcb_flush(c);
    xcb_disconnect(c);
    return result;
}
