#!/usr/bin/python3
"""A picture of a KWin Wayland session's whole screen, as a binary PPM file:
    kwin_screenshot.py OUT.ppm
KWin writes the raw pixels into a pipe whose write end goes with the D-Bus call; it must run
with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 to serve a caller that is no desktop file of its own."""
import os
import sys
import threading

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

# QImage formats KWin answers with: 32 bits a pixel, the bytes B G R A in memory.
FORMATS_BGRA = {4, 5, 6}  # RGB32, ARGB32, ARGB32 premultiplied (opaque pixels are the same)


def main(out_path):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    read_end, write_end = os.pipe()
    data = []

    def drain():  # the picture is larger than a pipe holds: read while KWin writes
        with os.fdopen(read_end, "rb") as pipe:
            data.append(pipe.read())

    reader = threading.Thread(target=drain)
    reader.start()
    fds = Gio.UnixFDList.new()
    index = fds.append(write_end)
    os.close(write_end)
    try:
        reply, _ = bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
            GLib.Variant("(a{sv}h)", ({}, index)), GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE,
            10000, fds, None)
    except GLib.Error as error:
        print(f"kwin_screenshot: {error.message}", file=sys.stderr)
        return 1
    finally:
        del fds  # our copy of the write end: the pipe ends when KWin closes its own
    reader.join(20)
    meta = reply.unpack()[0]
    width, height, stride, fmt = meta["width"], meta["height"], meta["stride"], meta["format"]
    raw = data[0] if data else b""
    if fmt not in FORMATS_BGRA or len(raw) < stride * height:
        print(f"kwin_screenshot: {len(raw)} bytes of format {fmt}, {width}x{height} stride {stride}",
              file=sys.stderr)
        return 1
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = raw[y * stride:y * stride + width * 4]
        line = memoryview(rgb)[y * width * 3:(y + 1) * width * 3]
        line[0::3], line[1::3], line[2::3] = row[2::4], row[1::4], row[0::4]
    with open(out_path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height))
        out.write(rgb)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
