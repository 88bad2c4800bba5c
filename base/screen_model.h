#pragma once
// The screen as the widget measured it: its size in pixels and twips, the twips per pixel, the
// size at the last placement, the orientation that placement found, and the window manager's
// frame.
#include <QMargins>
#include <cstdint>
#include <optional>

enum class ScreenOrientation { Unknown, Landscape, Portrait };

struct ScreenModel {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The size the widget was last placed for; a different size places it again.
    std::int32_t oldWidth = 0;
    std::int32_t oldHeight = 0;
    std::int32_t widthTwips = 0;
    std::int32_t heightTwips = 0;
    std::int32_t twipsPerPixelX = 0;
    std::int32_t twipsPerPixelY = 0;
    ScreenOrientation orientation = ScreenOrientation::Unknown; // known once placed
    // Window managers give all ordinary windows the same frame; the last one seen stands in
    // where the window manager cannot say.
    std::optional<QMargins> lastWindowFrame;
};

// The screen model of the running program, which its owner hands over with setScreenModel; a
// program part used alone (a test of one window) gets a model of its own.
ScreenModel& screenModel();
void setScreenModel(ScreenModel* model);
