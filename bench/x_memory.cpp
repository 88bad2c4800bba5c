// The X server memory a program's connection holds, from the X-Resource extension:
//
//   x_memory PID
//
// Prints "pixmap_bytes=<bytes> windows=<n> pixmaps=<n>" for the client whose process is PID:
// the bytes of its pixmaps, window pixmaps included (windows of another depth than their parent
// get a pixmap of their own), and how many windows and pixmaps it owns. Exits with 1 when no
// client of that process is connected, 2 when the server has no X-Resource extension.
#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The base of the resource ids of the process's client, 0 when none.
uint32_t clientOf(xcb_connection_t* c, uint32_t pid)
{
    xcb_res_client_id_spec_t all = {0, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_res_query_client_ids_reply_t* r =
        xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &all), nullptr);
    uint32_t base = 0;
    if (r) {
        for (auto it = xcb_res_query_client_ids_ids_iterator(r); it.rem && !base; xcb_res_client_id_value_next(&it)) {
            if (xcb_res_client_id_value_value_length(it.data) >= 1 && *xcb_res_client_id_value_value(it.data) == pid)
                // A value starts with the id it answers for: the client's base, then the mask.
                base = reinterpret_cast<const xcb_res_client_id_spec_t*>(it.data)->client;
        }
    }
    free(r);
    return base;
}

unsigned countOf(xcb_connection_t* c, uint32_t base, const char* typeName)
{
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(typeName)), typeName), nullptr);
    const xcb_atom_t type = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(a);
    xcb_res_query_client_resources_reply_t* r =
        xcb_res_query_client_resources_reply(c, xcb_res_query_client_resources(c, base), nullptr);
    unsigned n = 0;
    if (r) {
        for (auto it = xcb_res_query_client_resources_types_iterator(r); it.rem; xcb_res_type_next(&it))
            if (it.data->resource_type == type)
                n = it.data->count;
    }
    free(r);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: x_memory PID\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x_memory: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_res_id);
    if (!ext || !ext->present) {
        std::fprintf(stderr, "x_memory: the X server has no X-Resource extension\n");
        return 2;
    }
    free(xcb_res_query_version_reply(c, xcb_res_query_version(c, 1, 2), nullptr));
    const uint32_t base = clientOf(c, uint32_t(std::strtoul(argv[1], nullptr, 10)));
    if (!base) {
        std::fprintf(stderr, "x_memory: no X client of process %s\n", argv[1]);
        return 1;
    }
    xcb_res_query_client_pixmap_bytes_reply_t* bytes =
        xcb_res_query_client_pixmap_bytes_reply(c, xcb_res_query_client_pixmap_bytes(c, base), nullptr);
    const unsigned long long total =
        bytes ? (static_cast<unsigned long long>(bytes->bytes_overflow) << 32) + bytes->bytes : 0;
    free(bytes);
    std::printf("pixmap_bytes=%llu windows=%u pixmaps=%u\n", total, countOf(c, base, "WINDOW"),
                countOf(c, base, "PIXMAP"));
    xcb_disconnect(c);
    return 0;
}
