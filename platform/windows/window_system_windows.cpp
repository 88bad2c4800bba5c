#include "platform/system_services.h"

#include <QWidget>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace platform::system {
namespace {

HWND handleOf(const QWidget* window) { return window ? reinterpret_cast<HWND>(window->winId()) : nullptr; }

void changeExStyle(HWND hwnd, LONG_PTR add, LONG_PTR remove)
{
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    const LONG_PTR changed = (style | add) & ~remove;
    if (changed != style)
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE, changed);
}

// A region of device pixels as one GDI region; nullptr when it is empty.
HRGN toGdiRegion(const QRegion& region)
{
    if (region.isEmpty())
        return nullptr;
    std::vector<char> buffer(sizeof(RGNDATAHEADER) + sizeof(RECT) * size_t(region.rectCount()));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    auto* rects = reinterpret_cast<RECT*>(data->Buffer);
    LONG left = LONG_MAX, top = LONG_MAX, right = LONG_MIN, bottom = LONG_MIN;
    DWORD n = 0;
    for (const QRect& r : region) {
        RECT& out = rects[n++];
        out.left = LONG(r.x());
        out.top = LONG(r.y());
        out.right = LONG(r.x() + r.width());
        out.bottom = LONG(r.y() + r.height());
        left = std::min(left, out.left);
        top = std::min(top, out.top);
        right = std::max(right, out.right);
        bottom = std::max(bottom, out.bottom);
    }
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = n;
    data->rdh.nRgnSize = DWORD(sizeof(RECT) * n);
    data->rdh.rcBound = {left, top, right, bottom};
    return ExtCreateRegion(nullptr, DWORD(buffer.size()), data);
}

class Win32WindowSystem final : public WindowSystem {
public:
    // A tool window has no taskbar button. The taskbar notices the change when the window is
    // shown, so a visible window is hidden and shown again around it.
    void setTaskbarButton(QWidget* window, bool shown) override
    {
        const HWND hwnd = handleOf(window);
        if (!hwnd)
            return;
        const bool visible = IsWindowVisible(hwnd) != FALSE;
        if (visible)
            ShowWindow(hwnd, SW_HIDE);
        if (shown)
            changeExStyle(hwnd, WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
        else
            changeExStyle(hwnd, WS_EX_TOOLWINDOW, WS_EX_APPWINDOW);
        if (visible)
            ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }

    // Only the region takes the mouse. An empty region makes the whole window click-through
    // instead (the widget forms are layered windows, where WS_EX_TRANSPARENT does that), since a
    // window region of nothing would hide it.
    void setInputRegion(QWidget* window, const QRegion& deviceRegion) override
    {
        const HWND hwnd = handleOf(window);
        if (!hwnd)
            return;
        HRGN gdiRegion = toGdiRegion(deviceRegion);
        if (!gdiRegion) {
            SetWindowRgn(hwnd, nullptr, TRUE);
            changeExStyle(hwnd, WS_EX_TRANSPARENT, 0);
            return;
        }
        changeExStyle(hwnd, 0, WS_EX_TRANSPARENT);
        // The window owns the region from here on.
        if (!SetWindowRgn(hwnd, gdiRegion, TRUE))
            DeleteObject(gdiRegion);
    }

    void setWindowLevel(QWidget* window, int level) override
    {
        const HWND hwnd = handleOf(window);
        if (!hwnd)
            return;
        HWND after;
        switch (level) {
        case 0:
            after = HWND_BOTTOM; // also ends a topmost state
            break;
        case 1:
            after = HWND_TOP; // a topmost window stays topmost
            break;
        case 2: after = HWND_TOPMOST; break;
        default: return;
        }
        SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // The frame the window's styles give it, whether it is shown or not.
    std::optional<QMargins> frameMargins(const QWidget* window) override
    {
        const HWND hwnd = handleOf(window);
        if (!hwnd)
            return std::nullopt;
        RECT r = {0, 0, 0, 0};
        const DWORD style = DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE));
        const DWORD exStyle = DWORD(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
        if (!AdjustWindowRectEx(&r, style, FALSE, exStyle))
            return std::nullopt;
        const qreal ratio = window->devicePixelRatioF();
        auto logical = [ratio](LONG v) { return int(std::lround(v / ratio)); };
        return QMargins(logical(-r.left), logical(-r.top), logical(r.right), logical(r.bottom));
    }

    // The top of its own level: a topmost window stays topmost, a normal one stays below those.
    void bringToFront(QWidget* window) override
    {
        if (const HWND hwnd = handleOf(window))
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
};

} // namespace

std::unique_ptr<WindowSystem> makeWindowSystem() { return std::make_unique<Win32WindowSystem>(); }

} // namespace platform::system
